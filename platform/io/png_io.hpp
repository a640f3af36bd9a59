// PNG files for engine::Image (RGBA8, rows from the top): screenshots and test comparisons.
#pragma once

#include <optional>
#include <string>

#include "engine/services/services.hpp"

namespace platform {

// False, with the reason in `error`, when the image is malformed or the file cannot be written.
bool write_png(const engine::Image& image, const std::string& path, std::string* error = nullptr);
// Any PNG, converted to RGBA8; nullopt with the reason in `error` when it cannot be read.
// Pictures beyond 16384 pixels a side or 64 million pixels are refused before decoding.
std::optional<engine::Image> read_png(const std::string& path, std::string* error = nullptr);
// The same for a file already in memory; `path` only names it in messages.
std::optional<engine::Image> read_png_bytes(const std::string& path, const void* data, size_t size,
                                            std::string* error = nullptr);

}  // namespace platform
