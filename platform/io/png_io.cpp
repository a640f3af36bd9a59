#include "platform/io/png_io.hpp"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <memory>

namespace platform {
namespace {

struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;

bool fail(std::string* error, const std::string& message) {
    if (error) *error = message;
    return false;
}

}  // namespace

bool write_png(const engine::Image& image, const std::string& path, std::string* error) {
    if (image.width <= 0 || image.height <= 0)
        return fail(error, "cannot write " + path + ": the image is empty");
    if (image.rgba.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4)
        return fail(error, "cannot write " + path + ": the pixel data does not match " +
                               std::to_string(image.width) + "x" + std::to_string(image.height));

    // Opening the file ourselves gives the system's reason when the path is unwritable.
    File file(std::fopen(path.c_str(), "wb"));
    if (!file) return fail(error, "cannot write " + path + ": " + std::strerror(errno));

    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    bool ok = png_image_write_to_stdio(&png, file.get(), 0, image.rgba.data(), 0, nullptr) != 0;
    std::string message = png.message;
    png_image_free(&png);
    if (ok && std::fflush(file.get()) != 0) {
        ok = false;
        message = std::strerror(errno);
    }
    if (std::fclose(file.release()) != 0 && ok) {
        ok = false;
        message = std::strerror(errno);
    }
    if (!ok) {
        std::remove(path.c_str());
        return fail(error, "cannot write " + path + ": " + message);
    }
    return true;
}

namespace {

// Pictures larger than this are refused before any pixel is allocated: a file of a few hundred
// bytes can declare 30,000 x 30,000 pixels.
constexpr png_uint_32 kMaxSide = 16384;
constexpr uint64_t kMaxPixels = uint64_t(64) << 20;

std::optional<engine::Image> finish_read(png_image& png, const std::string& path, std::string* error) {
    if (png.width == 0 || png.height == 0 || png.width > kMaxSide || png.height > kMaxSide ||
        uint64_t(png.width) * png.height > kMaxPixels) {
        fail(error, "cannot read " + path + ": " + std::to_string(png.width) + "x" + std::to_string(png.height) +
                        " pixels is larger than a picture may be (" + std::to_string(kMaxSide) + " a side, " +
                        std::to_string(kMaxPixels >> 20) + " million pixels)");
        png_image_free(&png);
        return std::nullopt;
    }
    png.format = PNG_FORMAT_RGBA;
    engine::Image image;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.rgba.resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr)) {
        fail(error, "cannot read " + path + ": " + png.message);
        png_image_free(&png);
        return std::nullopt;
    }
    return image;
}

}  // namespace

std::optional<engine::Image> read_png(const std::string& path, std::string* error) {
    File file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        fail(error, "cannot read " + path + ": " + std::strerror(errno));
        return std::nullopt;
    }
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_stdio(&png, file.get())) {
        fail(error, "cannot read " + path + ": " + png.message);
        png_image_free(&png);
        return std::nullopt;
    }
    return finish_read(png, path, error);
}

std::optional<engine::Image> read_png_bytes(const std::string& path, const void* data, size_t size,
                                            std::string* error) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, data, size)) {
        fail(error, "cannot read " + path + ": " + png.message);
        png_image_free(&png);
        return std::nullopt;
    }
    return finish_read(png, path, error);
}

}  // namespace platform
