// The applications installed on a desktop, as its menus and launchers know them: the desktop
// entries (*.desktop) under applications/ in each XDG data directory.
//
// An application's id is its entry's path below applications/ with '/' turned into '-' and
// without ".desktop" ("org.example.Viewer", or "vendor-viewer" for vendor/viewer.desktop). The
// first data directory that has an entry of an id decides for that id, so an entry in the
// user's own folder hides or replaces the system's.
#pragma once

#include <string>
#include <vector>

namespace platform {

// $XDG_DATA_HOME (else ~/.local/share), then each of $XDG_DATA_DIRS (else /usr/local/share and
// /usr/share), each followed by "/applications". Relative entries are ignored, as the base
// directory rules ask.
std::vector<std::string> application_folders();

// The ids of the applications installed in `folders`, earlier folders first. An entry counts
// when its [Desktop Entry] group says Type=Application, is not Hidden=true (the user removed
// it) and, when it names a TryExec program, that program exists and is executable.
std::vector<std::string> installed_applications(const std::vector<std::string>& folders);

// The same for the folders the environment names.
inline std::vector<std::string> installed_applications() { return installed_applications(application_folders()); }

}  // namespace platform
