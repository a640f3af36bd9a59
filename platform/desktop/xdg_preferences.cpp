/*
 * Keeps integer preferences in memory and mirrors them to a JSON file. The constructor loads the
 * file once; get_int() then answers from memory, and each set_int() changes memory first and
 * rewrites the whole file through save(). Saving goes by a temporary file that is flushed and then
 * renamed over the old one, so a reader finds either the old content or the new. Problems go to
 * the report function instead of the caller, and a file that cannot be used leaves the map empty.
 */
#include "platform/desktop/xdg_preferences.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>
#include <vector>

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

// write() may take only part of the data, so the loop goes on from where the last call stopped; an
// interrupted call is repeated.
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

// Appends to `out` until end of file. Exactly `limit` bytes still pass; one more fails, which also
// catches a file that grows after its size was checked.
bool read_all(int fd, std::string& out, size_t limit) {
    char buffer[4096];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) return true;
        out.append(buffer, size_t(n));
        if (out.size() > limit) return false;
    }
}

// Keys come from the file, so control characters are masked and the length is cut at 200 bytes to
// keep a report on one short line.
std::string one_line(const std::string& s) {
    std::string out;
    for (unsigned char c : s) out += c < 0x20 || c == 0x7f ? '?' : char(c);
    return out.size() > 200 ? out.substr(0, 200) + "..." : out;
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

// The new value holds in memory even when the save fails, and the next successful save writes it
// along with the rest.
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
    remove_leftover_temporaries();
    std::string text;
    // Opened without blocking and checked before reading: a FIFO in the file's place would
    // wait forever, a link to a device would read without end.
    int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        // No file yet is the normal first start and is not reported.
        if (errno != ENOENT) report_("cannot read preferences " + path_ + ": " + errno_text() + "; starting empty");
        return;
    }
    struct stat st {};
    // Checked on the open descriptor, not the path, so it is the very file that gets read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        report_("preferences " + path_ + " is not a regular file; starting empty");
        return;
    }
    if (st.st_size > off_t(kMaxFileBytes)) {
        ::close(fd);
        report_("preferences " + path_ + " is larger than " + std::to_string(kMaxFileBytes) + " bytes; starting empty");
        return;
    }
    bool read_ok = read_all(fd, text, kMaxFileBytes);
    ::close(fd);
    if (!read_ok) {
        report_("cannot read preferences " + path_ + "; starting empty");
        return;
    }
    // Without exceptions, broken text gives a discarded value, which is not an object either and
    // so ends in the same message.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!doc.is_object()) {
        report_("preferences " + path_ + " are not a JSON object of integers; starting empty");
        return;
    }
    // A value that is not ours (a text, a fraction, a number beyond an int) is left out alone:
    // the others are kept, so one bad entry does not lose every preference at the next write.
    std::map<std::string, int> loaded;
    std::vector<std::string> bad;
    for (auto& [key, value] : doc.items()) {
        // Unsigned first: 2^64 - 1 read as a signed number would be -1.
        bool fits = value.is_number_unsigned()  ? value.get<uint64_t>() <= uint64_t(std::numeric_limits<int>::max())
                    : value.is_number_integer() ? value.get<int64_t>() >= std::numeric_limits<int>::min() &&
                                                      value.get<int64_t>() <= std::numeric_limits<int>::max()
                                                : false;
        if (fits)
            loaded[key] = value.get<int>();
        else
            bad.push_back(key);
    }
    if (!bad.empty()) {
        std::string names;
        // Names three keys at most: with five bad entries the list ends in "and 2 more".
        for (size_t i = 0; i < bad.size() && i < 3; ++i) names += (i ? ", '" : "'") + one_line(bad[i]) + "'";
        if (bad.size() > 3) names += " and " + std::to_string(bad.size() - 3) + " more";
        report_("preferences " + path_ + " hold " + (bad.size() == 1 ? "a value" : "values") + " for " + names +
                " that " + (bad.size() == 1 ? "is" : "are") + " not an integer of the int range; left out, the " +
                std::to_string(loaded.size()) + " others kept");
    }
    // Entries left out above are gone from the file too once the next save rewrites it.
    values_ = std::move(loaded);
}

// A write killed between creating its temporary file and the rename leaves the temporary
// behind; they are recognised by the name pattern of save() and removed.
void XdgPreferences::remove_leftover_temporaries() const {
    const std::string folder = parent_of(path_);
    const std::string base =
        path_.substr(path_.find_last_of('/') == std::string::npos ? 0 : path_.find_last_of('/') + 1);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    while (dirent* e = ::readdir(dir)) {
        std::string name = e->d_name;
        // A dot and mkostemp's six characters make 7: for preferences.json, 16 characters long, a
        // name must have 23 and begin with "preferences.json." to go on.
        if (name.size() != base.size() + 7 || name.compare(0, base.size() + 1, base + ".") != 0) continue;
        bool pattern = true;
        for (size_t i = base.size() + 1; i < name.size(); ++i)
            pattern = pattern && std::isalnum(static_cast<unsigned char>(name[i]));
        if (!pattern) continue;
        std::string full = folder + "/" + name;
        struct stat st {};
        // lstat does not follow links, so a symbolic link with a fitting name is left alone.
        if (::lstat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(full.c_str());
    }
    ::closedir(dir);
}

// `error` must not be null here, unlike in make_folders().
bool XdgPreferences::save(std::string* error) const {
    const std::string folder = parent_of(path_);
    if (!make_folders(folder, error)) return false;

    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : values_) doc[key] = value;
    const std::string data = doc.dump(2) + "\n";

    // Made in the same folder as the target, because rename() cannot cross file systems.
    std::string temp = path_ + ".XXXXXX";
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        *error = "cannot create a file in " + folder + ": " + errno_text();
        return false;
    }
    // Flushed before the rename, or a power cut could leave the new name on an empty or partial
    // file.
    bool ok = write_all(fd, data) && ::fsync(fd) == 0;
    if (!ok) *error = "cannot write " + temp + ": " + errno_text();
    // close() runs in either case to free the descriptor; its error counts just when nothing
    // failed before, so the first reason is kept.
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
