// Writing a file whole or not at all: the bytes go to a temporary file in the same folder,
// which is flushed to the disk and then renamed over the final name. A crash or a full disk
// leaves the final name as it was (absent, or the previous file) and never half a file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace platform {

// write(2) as the writer calls it; tests pass one that fails like a full disk.
using WriteCall = std::function<ssize_t(int fd, const void* data, size_t size)>;

// False with the reason in `error` when the file could not be written; the temporary file is
// removed then. A name that holds something other than a file or a link (a folder, a device, a
// FIFO, a socket) is refused and left as it is.
bool write_file_atomically(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error = nullptr,
                           const WriteCall& write_call = {});

}  // namespace platform
