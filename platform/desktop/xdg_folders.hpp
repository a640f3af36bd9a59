// Where a desktop keeps an app's settings and files (the XDG base directories).
#pragma once

#include <string>

namespace platform {

// $XDG_CONFIG_HOME/fabrica, else ~/.config/fabrica. Not created.
std::string config_folder();
// $XDG_DATA_HOME, else ~/.local/share: where the user's own data of every app lives.
std::string data_home();
// $XDG_DATA_HOME/fabrica, else ~/.local/share/fabrica. Not created.
std::string data_folder_path();
// Creates `path` and its missing parents; false (with the reason in `error`) when it cannot.
bool make_folders(const std::string& path, std::string* error = nullptr);

}  // namespace platform
