/*
 * Copies the bound read framebuffer into memory and turns it upside down in place, using one spare
 * row.
 */
#include "platform/gl/framebuffer_pixels.hpp"

#include <cstring>
#include <vector>

#include "platform/gl/gl.hpp"

namespace platform {

engine::Image read_framebuffer_pixels(int width, int height) {
    engine::Image image;
    if (width <= 0 || height <= 0) return image;
    image.width = width;
    image.height = height;
    const size_t row = static_cast<size_t>(width) * 4;
    image.rgba.resize(row * static_cast<size_t>(height));
    // Rows are packed without padding, matching the row size computed above.
    gl::glPixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // GL counts rows from the bottom.
    std::vector<uint8_t> swap(row);
    // Rows are exchanged from both ends inwards: with 5 rows, 0 and 4 trade, then 1 and 3, and row
    // 2 stays.
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        uint8_t* a = image.rgba.data() + static_cast<size_t>(top) * row;
        uint8_t* b = image.rgba.data() + static_cast<size_t>(bottom) * row;
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
    return image;
}

}  // namespace platform
