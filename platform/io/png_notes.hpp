// The text notes of a PNG file (tEXt, zTXt and iTXt chunks before the pixels) and its size,
// read without decoding the pixels.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

struct PngNotes {
    int width = 0, height = 0;
    std::vector<std::pair<std::string, std::string>> notes;
    // The value of the first note named `key`, if there is one.
    std::optional<std::string> find(const std::string& key) const;
};

// nullopt with the reason in `error` when the file is not a readable PNG.
std::optional<PngNotes> read_png_notes(const std::string& path, std::string* error = nullptr);

}  // namespace platform
