/*
 * Turns an engine::Image into PNG bytes and reads PNG files or buffers back as RGBA8. Writing goes
 * through libpng's low-level interface: encode_png checks the picture and builds the tables libpng
 * needs, then encode_rows makes the calls that may leave by longjmp while the callbacks collect
 * the output in a vector. write_png hands that vector to write_file_atomically. Reading uses the
 * simpler png_image interface; the two readers differ in where the bytes come from and share
 * finish_read, which checks the declared size before it allocates pixels.
 */
#include "platform/io/png_io.hpp"

#include <png.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/io/regular_file.hpp"

namespace platform {
namespace {

struct FileCloser {
    // unique_ptr calls this only for a non-null pointer, so a file that did not open never reaches
    // fclose.
    void operator()(FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;

bool fail(std::string* error, const std::string& message) {
    if (error) *error = message;
    return false;
}

}  // namespace

namespace {

// The callbacks reach this through libpng's error and io pointers. It lives in encode_png's frame,
// so the message survives the jump out of libpng.
struct Encoder {
    std::vector<uint8_t>* out;
    std::string message;
};

void on_png_error(png_structp png, png_const_charp message) {
    // Copied before the jump, as libpng may have built the text in a stack buffer that the jump
    // abandons.
    static_cast<Encoder*>(png_get_error_ptr(png))->message = message;
    png_longjmp(png, 1);
}

// Having a handler at all keeps libpng from printing its warnings to stderr.
void on_png_warning(png_structp, png_const_charp) {}

void on_png_write(png_structp png, png_bytep data, size_t size) {
    auto* e = static_cast<Encoder*>(png_get_io_ptr(png));
    e->out->insert(e->out->end(), data, data + size);
}

// Must exist though it has nothing to do: given null, libpng would use its stdio flush and take
// the Encoder for a FILE.
void on_png_flush(png_structp) {}

// libpng reports errors by longjmp: nothing in here may own memory that needs a destructor.
bool encode_rows(png_structp png, png_infop info, const engine::Image& image, const std::vector<png_text>& text,
                 const std::vector<png_bytep>& rows) {
    // Zero on the first pass; when on_png_error jumps, control comes back here with a nonzero
    // value.
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 image.alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Set before png_write_info, which puts the notes ahead of the pixels, where read_png_notes
    // looks for them.
    if (!text.empty()) png_set_text(png, info, const_cast<png_textp>(text.data()), static_cast<int>(text.size()));
    png_write_info(png, info);
    // The pixels stay RGBA in memory; an opaque picture leaves out every fourth byte.
    if (!image.alpha) png_set_filler(png, 0, PNG_FILLER_AFTER);
    png_write_image(png, const_cast<png_bytepp>(rows.data()));
    png_write_end(png, info);
    return true;
}

}  // namespace

bool encode_png(const engine::Image& image, std::vector<uint8_t>& out, std::string* error) {
    out.clear();
    if (image.width <= 0 || image.height <= 0) return fail(error, "the image is empty");
    // A 2x3 picture must hold 2 * 3 * 4 = 24 bytes. The row pointers below rely on this to stay
    // within the buffer.
    if (image.rgba.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4)
        return fail(
            error, "the pixel data does not match " + std::to_string(image.width) + "x" + std::to_string(image.height));
    Encoder encoder{&out, {}};
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &encoder, on_png_error, on_png_warning);
    if (!png) return fail(error, "out of memory");
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return fail(error, "out of memory");
    }
    png_set_write_fn(png, &encoder, on_png_write, on_png_flush);

    // Notes as compressed international text: keys in Latin-1, values in UTF-8.
    std::vector<png_text> text;
    for (const auto& [key, value] : image.notes) {
        // The entry borrows the strings' own memory, so image.notes must stay unchanged until
        // encode_rows returns.
        png_text t{};
        t.compression = PNG_ITXT_COMPRESSION_zTXt;
        t.key = const_cast<char*>(key.c_str());
        t.text = const_cast<char*>(value.c_str());
        t.itxt_length = value.size();
        text.push_back(t);
    }
    // Built here because a longjmp out of encode_rows would skip the vector's destructor. In a
    // picture 3 pixels wide the rows start at bytes 0, 12, 24 and so on.
    std::vector<png_bytep> rows(static_cast<size_t>(image.height));
    for (size_t y = 0; y < rows.size(); ++y)
        rows[y] = const_cast<png_bytep>(image.rgba.data() + y * static_cast<size_t>(image.width) * 4);

    const bool ok = encode_rows(png, info, image, text, rows);
    png_destroy_write_struct(&png, &info);
    if (!ok) {
        // Chunks written before the error may already be in `out`; the caller gets nothing rather
        // than half a PNG.
        out.clear();
        return fail(error, encoder.message.empty() ? "the picture could not be encoded" : encoder.message);
    }
    return true;
}

bool write_png(const engine::Image& image, const std::string& path, std::string* error, const WriteCall& write_call) {
    std::vector<uint8_t> bytes;
    std::string why;
    // encode_png gives the bare reason, so the path is added here; write_file_atomically already
    // names it in its own messages.
    if (!encode_png(image, bytes, &why)) return fail(error, "cannot write " + path + ": " + why);
    return write_file_atomically(path, bytes, error, write_call);
}

namespace {

// Pictures larger than this are refused before any pixel is allocated: a file of a few hundred
// bytes can declare 30,000 x 30,000 pixels.
constexpr png_uint_32 kMaxSide = 16384;
// 67,108,864 pixels, or 256 MiB as RGBA. The side limit alone would let 16384x16384 through, four
// times as many; 8192x8192 is exactly at the limit and passes.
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
    // Must be set before PNG_IMAGE_SIZE, which works out the byte count from it: width * height *
    // 4 here.
    png.format = PNG_FORMAT_RGBA;
    engine::Image image;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.rgba.resize(PNG_IMAGE_SIZE(png));
    // A row stride of 0 means rows packed without gaps, from the top.
    if (!png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr)) {
        fail(error, "cannot read " + path + ": " + png.message);
        png_image_free(&png);
        return std::nullopt;
    }
    return image;
}

}  // namespace

std::optional<engine::Image> read_png(const std::string& path, std::string* error) {
    std::string why;
    // Held until finish_read returns, since the pixels are still read from this stream then.
    File file(open_regular_file(path, &why));
    if (!file) {
        fail(error, "cannot read " + path + ": " + why);
        return std::nullopt;
    }
    png_image png;
    // libpng requires a zeroed struct with its version set before the begin call.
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
