/*
 * Works out the base folders from the environment, with the home folder as fallback, and creates
 * folders on request. The path functions read the environment anew at each call and create
 * nothing.
 */
#include "platform/desktop/xdg_folders.hpp"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace platform {
namespace {

// An unset or empty HOME falls back to the password database, then to the current folder.
std::string home_folder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return ".";
}

// The base directory rules ignore a relative value: it would depend on where the app was started.
std::string base_folder(const char* variable, const char* fallback_below_home) {
    const char* value = std::getenv(variable);
    if (value && value[0] == '/') return value;
    return home_folder() + "/" + fallback_below_home;
}

}  // namespace

std::string config_folder() { return base_folder("XDG_CONFIG_HOME", ".config") + "/fabrica"; }

std::string data_home() { return base_folder("XDG_DATA_HOME", ".local/share"); }

std::string data_folder_path() { return data_home() + "/fabrica"; }

bool make_folders(const std::string& path, std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // A folder that already exists counts as success. If no error was given but the path is still
    // not a folder, the message says so in place of an empty code.
    if (!ec && std::filesystem::is_directory(path, ec)) return true;
    if (error) *error = "cannot create folder " + path + ": " + (ec ? ec.message() : "not a folder");
    return false;
}

}  // namespace platform
