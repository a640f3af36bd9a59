/*
 * Decodes the bytes as a PNG and traps when the result contradicts itself.
 */
#include "fuzz/targets/targets.hpp"
#include "platform/io/png_io.hpp"

namespace fuzz {

int png(const uint8_t* data, size_t size) {
    std::string error;
    auto image = platform::read_png_bytes("fuzz.png", data, size, &error);
    if (!image) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    // Sides are widened to size_t before multiplying; 2 by 3 pixels need 24 bytes.
    if (image->width <= 0 || image->height <= 0 ||
        image->rgba.size() != size_t(image->width) * size_t(image->height) * 4)
        __builtin_trap();
    return 0;
}

}  // namespace fuzz
