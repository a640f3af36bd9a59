// Opening a file the program was given by name (a picture to open, a texture) for reading,
// only when it is a plain file: a FIFO in its place would wait forever for a writer, a device
// would read without end, a folder cannot be read at all.
#pragma once

#include <cstdio>
#include <string>

namespace platform {

// The file opened for reading in binary, or nullptr with the reason in `why` (the system's
// message, or "not a file" for anything other than a plain file). The caller closes it.
std::FILE* open_regular_file(const std::string& path, std::string* why);

}  // namespace platform
