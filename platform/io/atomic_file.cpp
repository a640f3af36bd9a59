#include "platform/io/atomic_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace platform {

namespace {

bool fail(std::string* error, const std::string& message) {
    if (error) *error = message;
    return false;
}

}  // namespace

bool write_file_atomically(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error,
                           const WriteCall& write_call) {
    namespace fs = std::filesystem;
    const fs::path final_path(path);
    fs::path folder = final_path.parent_path();
    if (folder.empty()) folder = ".";
    // The rename replaces whatever has the name. Only a file (or a link, which is replaced
    // itself) may be replaced: a screenshot asked for at /dev/null or at a FIFO must not put a
    // picture in a device's place, which any process running with the rights to do it would.
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode))
        return fail(error, "cannot write " + path + ": " +
                               (S_ISDIR(st.st_mode) ? "it is a folder" : "it is a device, FIFO or socket, not a file"));
    // Hidden, so a folder view never offers the unfinished file.
    std::string temp = (folder / ("." + final_path.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return fail(error, "cannot write " + path + ": " + std::strerror(errno));
    // mkostemp makes the file readable by its owner only; a picture is as readable as any file.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);

    auto give_up = [&](int e) {
        ::close(fd);
        ::unlink(temp.c_str());
        return fail(error, "cannot write " + path + ": " + std::strerror(e));
    };
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write_call ? write_call(fd, bytes.data() + done, bytes.size() - done)
                                     : ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return give_up(n < 0 ? errno : ENOSPC);
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0) return give_up(errno);
    if (::close(fd) != 0) {
        const int e = errno;
        ::unlink(temp.c_str());
        return fail(error, "cannot write " + path + ": " + std::strerror(e));
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int e = errno;
        ::unlink(temp.c_str());
        return fail(error, "cannot write " + path + ": " + std::strerror(e));
    }
    return true;
}

}  // namespace platform
