// PNG files for engine::Image (RGBA8, rows from the top): screenshots and test comparisons.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/services.hpp"
#include "platform/io/atomic_file.hpp"

namespace platform {

// The PNG of an image: RGBA, or RGB when the image has no alpha; its notes as text chunks.
bool encode_png(const engine::Image& image, std::vector<uint8_t>& out, std::string* error = nullptr);
// Encodes and writes the file whole or not at all (platform/io/atomic_file.hpp). False, with
// the reason in `error`, when the image is malformed or the file cannot be written.
bool write_png(const engine::Image& image, const std::string& path, std::string* error = nullptr,
               const WriteCall& write_call = {});
// Any PNG, converted to RGBA8; nullopt with the reason in `error` when it cannot be read.
// Pictures beyond 16384 pixels a side or 64 million pixels are refused before decoding.
std::optional<engine::Image> read_png(const std::string& path, std::string* error = nullptr);
// The same for a file already in memory; `path` only names it in messages.
std::optional<engine::Image> read_png_bytes(const std::string& path, const void* data, size_t size,
                                            std::string* error = nullptr);

}  // namespace platform
