#include "platform/desktop/xdg_preferences.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/desktop/xdg_folders.hpp"

namespace platform {
namespace {

std::string parent_of(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string errno_text() { return std::strerror(errno); }

bool write_all(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// A rename is only durable once the folder that holds the name is flushed too.
void sync_folder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::string XdgPreferences::default_path() { return config_folder() + "/preferences.json"; }

XdgPreferences::XdgPreferences(std::optional<std::string> path, ReportFn report)
    : path_(path ? *path : default_path()), report_(report ? std::move(report) : ReportFn(report_to_stderr)) {
    load();
}

std::optional<int> XdgPreferences::get_int(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void XdgPreferences::set_int(const std::string& key, int value) {
    values_[key] = value;
    std::string error;
    if (save(&error)) {
        write_failure_reported_ = false;
    } else if (!write_failure_reported_) {
        // A full or read-only disk fails every write; one message says it.
        report_("preferences not saved: " + error);
        write_failure_reported_ = true;
    }
}

void XdgPreferences::load() {
    std::ifstream in(path_, std::ios::binary);
    if (!in) {
        if (errno != ENOENT) report_("cannot read preferences " + path_ + ": " + errno_text() + "; starting empty");
        return;
    }
    std::stringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        report_("cannot read preferences " + path_ + "; starting empty");
        return;
    }
    nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
    std::map<std::string, int> loaded;
    bool valid = doc.is_object();
    if (valid) {
        for (auto& [key, value] : doc.items()) {
            if (!value.is_number_integer() || value.get<long long>() < std::numeric_limits<int>::min() ||
                value.get<long long>() > std::numeric_limits<int>::max()) {
                valid = false;
                break;
            }
            loaded[key] = value.get<int>();
        }
    }
    if (!valid) {
        report_("preferences " + path_ + " are not a JSON object of integers; starting empty");
        return;
    }
    values_ = std::move(loaded);
}

bool XdgPreferences::save(std::string* error) const {
    const std::string folder = parent_of(path_);
    if (!make_folders(folder, error)) return false;

    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : values_) doc[key] = value;
    const std::string data = doc.dump(2) + "\n";

    std::string temp = path_ + ".XXXXXX";
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        *error = "cannot create a file in " + folder + ": " + errno_text();
        return false;
    }
    bool ok = write_all(fd, data) && ::fsync(fd) == 0;
    if (!ok) *error = "cannot write " + temp + ": " + errno_text();
    if (::close(fd) != 0 && ok) {
        ok = false;
        *error = "cannot write " + temp + ": " + errno_text();
    }
    if (ok && ::rename(temp.c_str(), path_.c_str()) != 0) {
        ok = false;
        *error = "cannot replace " + path_ + ": " + errno_text();
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    sync_folder(folder);
    return true;
}

}  // namespace platform
