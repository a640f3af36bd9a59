// PNG files in the browser's file system, read and written with stb_image (libpng has no
// WebAssembly build among Debian's packages).
#include <cerrno>
#include <cstdio>
#include <cstring>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "platform/io/png_io.hpp"

namespace platform {

bool write_png(const engine::Image& image, const std::string& path, std::string* error) {
    auto fail = [&](const std::string& message) {
        if (error) *error = message;
        return false;
    };
    if (image.width <= 0 || image.height <= 0) return fail("cannot write " + path + ": the image is empty");
    if (image.rgba.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4)
        return fail("cannot write " + path + ": the pixel data does not match " + std::to_string(image.width) +
                    "x" + std::to_string(image.height));
    errno = 0;
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4))
        return fail("cannot write " + path + (errno ? std::string(": ") + std::strerror(errno) : std::string()));
    return true;
}

std::optional<engine::Image> read_png(const std::string& path, std::string* error) {
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!pixels) {
        if (error) *error = "cannot read " + path + ": " + stbi_failure_reason();
        return std::nullopt;
    }
    engine::Image image;
    image.width = w;
    image.height = h;
    image.rgba.assign(pixels, pixels + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(pixels);
    return image;
}

}  // namespace platform
