#include "platform/desktop/xdg_applications.hpp"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <system_error>
#include <utility>

#include "platform/desktop/xdg_folders.hpp"

namespace fs = std::filesystem;

namespace platform {

std::vector<std::string> application_folders() {
    std::vector<std::string> folders = {data_home() + "/applications"};
    const char* dirs = std::getenv("XDG_DATA_DIRS");
    std::string list = dirs && *dirs ? dirs : "/usr/local/share/:/usr/share/";
    std::stringstream in(list);
    for (std::string dir; std::getline(in, dir, ':');) {
        if (dir.empty() || dir[0] != '/') continue;
        while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
        folders.push_back(dir + "/applications");
    }
    return folders;
}

namespace {

std::string trim(const std::string& s) {
    const size_t begin = s.find_first_not_of(" \t\r");
    if (begin == std::string::npos) return {};
    return s.substr(begin, s.find_last_not_of(" \t\r") - begin + 1);
}

// The value escapes of desktop entries: \s \n \t \r \\.
std::string unescape(const std::string& value) {
    std::string out;
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\' || i + 1 == value.size()) {
            out += value[i];
            continue;
        }
        switch (value[++i]) {
            case 's': out += ' '; break;
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case 'r': out += '\r'; break;
            default: out += value[i]; break;
        }
    }
    return out;
}

bool is_executable(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec) && access(p.c_str(), X_OK) == 0;
}

// An absolute path is taken as it is; any other name is looked for on PATH.
bool program_exists(const std::string& program) {
    if (program.empty()) return false;
    if (program[0] == '/') return is_executable(program);
    const char* path = std::getenv("PATH");
    std::stringstream in(path ? path : "");
    for (std::string dir; std::getline(in, dir, ':');)
        if (!dir.empty() && is_executable(fs::path(dir) / program)) return true;
    return false;
}

// Whether the entry at `file` stands for an application that can be started.
bool usable_application(const fs::path& file) {
    std::ifstream in(file);
    if (!in) return false;
    bool in_main_group = false, seen_main_group = false;
    std::string type, hidden, try_exec;
    for (std::string line; std::getline(in, line);) {
        line = trim(line);
        if (line.empty() || line[0] == '#') continue;
        if (line[0] == '[') {
            // Only the main group says what the entry is; actions and other groups follow it.
            if (seen_main_group) break;
            in_main_group = seen_main_group = line == "[Desktop Entry]";
            if (!in_main_group) return false;  // the main group must come first
            continue;
        }
        if (!in_main_group) continue;
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = trim(line.substr(0, eq));
        const std::string value = unescape(trim(line.substr(eq + 1)));
        if (key == "Type")
            type = value;
        else if (key == "Hidden")
            hidden = value;
        else if (key == "TryExec")
            try_exec = value;
    }
    if (!seen_main_group || type != "Application" || hidden == "true") return false;
    return try_exec.empty() || program_exists(try_exec);
}

// Every entry below `folder` by id, in the order of their ids.
std::vector<std::pair<std::string, fs::path>> entries_in(const std::string& folder) {
    std::vector<std::pair<std::string, fs::path>> entries;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return entries;
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        std::error_code fec;
        if (p.extension() != ".desktop" || !fs::is_regular_file(p, fec)) continue;
        std::string id = fs::relative(p, folder, fec).replace_extension().string();
        if (fec || id.empty()) continue;
        std::replace(id.begin(), id.end(), '/', '-');
        entries.emplace_back(std::move(id), p);
    }
    std::sort(entries.begin(), entries.end());
    return entries;
}

}  // namespace

std::vector<std::string> installed_applications(const std::vector<std::string>& folders) {
    std::vector<std::string> ids;
    std::set<std::string> decided;
    for (const std::string& folder : folders) {
        for (const auto& [id, file] : entries_in(folder)) {
            // An id is decided by the first folder that has it, even when that entry hides it.
            if (!decided.insert(id).second) continue;
            if (usable_application(file)) ids.push_back(id);
        }
    }
    return ids;
}

}  // namespace platform
