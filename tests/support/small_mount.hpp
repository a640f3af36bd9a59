// A small tmpfs mounted on a scratch folder, for tests of full and read-only disks. Mounting
// needs the right to; where it is missing, `mounted()` is false and the test skips that case.
#pragma once

#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "tests/support/scratch_folder.hpp"

namespace platform_test {

class SmallMount {
public:
    // `options` as mount(8) takes them, e.g. "size=64k" or "ro".
    explicit SmallMount(const std::string& options) {
        path_ = folder_ / "mnt";
        std::filesystem::create_directories(path_);
        unsigned long flags = 0;
        std::string data = options;
        if (options == "ro") {
            flags = MS_RDONLY;
            data = "size=64k";
        }
        if (::mount("fabrica-test", path_.c_str(), "tmpfs", flags, data.c_str()) == 0)
            mounted_ = true;
        else
            why_ = std::strerror(errno);
    }
    ~SmallMount() {
        if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
    }
    SmallMount(const SmallMount&) = delete;
    SmallMount& operator=(const SmallMount&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& why() const { return why_; }
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    ScratchFolder folder_;
    std::string path_, why_;
    bool mounted_ = false;
};

}  // namespace platform_test
