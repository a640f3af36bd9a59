// PNG files in the browser's file system, read and written with stb_image (libpng has no
// WebAssembly build among Debian's packages). The same interface and limits as the desktop's:
// RGB for an opaque picture, its notes as iTXt chunks (UTF-8, uncompressed here), files
// written whole or not at all, oversized pictures refused before decoding.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "platform/io/png_io.hpp"

namespace platform {
namespace {

// Returns false so that a bool function can end with `return fail(...)`. The readers below drop
// the result and return nullopt themselves. A null `error` means the caller wants no message.
bool fail(std::string* error, const std::string& message) {
    if (error) *error = message;
    return false;
}

// The CRC-32 that PNG uses, one byte at a time through a table filled on the first call. The
// result is not yet inverted: the caller must XOR it with 0xFFFFFFFF before storing it.
uint32_t crc32(const uint8_t* data, size_t size, uint32_t crc = 0xFFFFFFFFu) {
    static uint32_t table[256];
    static bool ready = false;
    if (!ready) {
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            // One step per bit, lowest bit first. For n = 128, seven shifts leave 1 and the eighth
            // step gives 0xEDB88320.
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[n] = c;
        }
        ready = true;
    }
    for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return crc;
}

// PNG stores its integers with the high byte first: 0x01020304 is appended as 01 02 03 04.
void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}

// An iTXt chunk: keyword, no compression, no language, no translated keyword, UTF-8 text.
std::vector<uint8_t> itxt_chunk(const std::string& key, const std::string& value) {
    std::vector<uint8_t> body{'i', 'T', 'X', 't'};
    // PNG allows a keyword 79 bytes at most, so a longer key is cut.
    body.insert(body.end(), key.begin(), key.begin() + std::min<size_t>(key.size(), 79));
    // In order: the end of the keyword, the compression flag, the compression method, and the ends
    // of the empty language and the empty translated keyword.
    body.insert(body.end(), {0, 0, 0, 0, 0});
    body.insert(body.end(), value.begin(), value.end());
    std::vector<uint8_t> chunk;
    // The length counts the data without the four type letters: key "Title" with value "Hi" makes
    // a body of 16 bytes and a length of 12.
    put32(chunk, static_cast<uint32_t>(body.size() - 4));
    chunk.insert(chunk.end(), body.begin(), body.end());
    // The checksum covers the type and the data but not the length, which is why the body is built
    // apart from the chunk.
    put32(chunk, crc32(body.data(), body.size()) ^ 0xFFFFFFFFu);
    return chunk;
}

// Called by stb_image_write with encoded bytes; `context` is the vector that encode_png passed
// along.
void append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
}

constexpr int kMaxSide = 16384;
// 67,108,864 pixels, so 8192x8192 just fits while 16384x16384 does not, though each of its sides
// is allowed. Decoded to RGBA, the largest picture takes 256 MiB.
constexpr uint64_t kMaxPixels = uint64_t(64) << 20;

}  // namespace

bool encode_png(const engine::Image& image, std::vector<uint8_t>& out, std::string* error) {
    out.clear();
    if (image.width <= 0 || image.height <= 0) return fail(error, "the image is empty");
    // The encoder and the copy below take their extent from width and height alone, so a shorter
    // buffer would be read past its end.
    if (image.rgba.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4)
        return fail(
            error, "the pixel data does not match " + std::to_string(image.width) + "x" + std::to_string(image.height));
    std::vector<uint8_t> png;
    int ok = 0;
    if (image.alpha) {
        ok = stbi_write_png_to_func(append, &png, image.width, image.height, 4, image.rgba.data(), image.width * 4);
    } else {
        std::vector<uint8_t> rgb(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 3);
        // Keeps the first three of every four bytes: pixel 2 moves from offset 8 to offset 6.
        for (size_t i = 0, n = rgb.size() / 3; i < n; ++i) std::memcpy(&rgb[i * 3], &image.rgba[i * 4], 3);
        ok = stbi_write_png_to_func(append, &png, image.width, image.height, 3, rgb.data(), image.width * 3);
    }
    // The size check also protects the split at byte 33 below.
    if (!ok || png.size() < 33) return fail(error, "the picture could not be encoded");
    // The notes go right after the signature (8 bytes) and the header chunk (25 bytes).
    out.assign(png.begin(), png.begin() + 33);
    for (const auto& [key, value] : image.notes) {
        std::vector<uint8_t> chunk = itxt_chunk(key, value);
        out.insert(out.end(), chunk.begin(), chunk.end());
    }
    out.insert(out.end(), png.begin() + 33, png.end());
    return true;
}

// The whole picture is encoded in memory first, so a failed encoding never reaches the file at
// `path`.
bool write_png(const engine::Image& image, const std::string& path, std::string* error, const WriteCall& write_call) {
    std::vector<uint8_t> bytes;
    std::string why;
    if (!encode_png(image, bytes, &why)) return fail(error, "cannot write " + path + ": " + why);
    return write_file_atomically(path, bytes, error, write_call);
}

std::optional<engine::Image> read_png_bytes(const std::string& path, const void* data, size_t size,
                                            std::string* error) {
    // stb_image takes the length as an int; a larger size would not survive the casts below.
    if (size > static_cast<size_t>(INT32_MAX)) {
        fail(error, "cannot read " + path + ": the file is too large");
        return std::nullopt;
    }
    const auto* bytes = static_cast<const stbi_uc*>(data);
    int w = 0, h = 0, channels = 0;
    // Reads the dimensions without decoding the pixels, so the limits apply before memory for the
    // picture is allocated.
    if (!stbi_info_from_memory(bytes, static_cast<int>(size), &w, &h, &channels)) {
        fail(error, "cannot read " + path + ": " + stbi_failure_reason());
        return std::nullopt;
    }
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide || uint64_t(w) * uint64_t(h) > kMaxPixels) {
        fail(error, "cannot read " + path + ": " + std::to_string(w) + "x" + std::to_string(h) +
                        " pixels is larger than a picture may be (" + std::to_string(kMaxSide) + " a side, " +
                        std::to_string(kMaxPixels >> 20) + " million pixels)");
        return std::nullopt;
    }
    // The last argument asks for four channels whatever the file holds, which the size of the copy
    // below relies on.
    unsigned char* pixels = stbi_load_from_memory(bytes, static_cast<int>(size), &w, &h, &channels, 4);
    if (!pixels) {
        fail(error, "cannot read " + path + ": " + stbi_failure_reason());
        return std::nullopt;
    }
    engine::Image image;
    image.width = w;
    image.height = h;
    image.rgba.assign(pixels, pixels + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    // The pixels belong to stb_image's allocator and are released once copied.
    stbi_image_free(pixels);
    return image;
}

std::optional<engine::Image> read_png(const std::string& path, std::string* error) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        fail(error, "cannot read " + path + ": " + std::strerror(errno));
        return std::nullopt;
    }
    std::vector<uint8_t> bytes;
    uint8_t buffer[65536];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) bytes.insert(bytes.end(), buffer, buffer + n);
    std::fclose(f);
    return read_png_bytes(path, bytes.data(), bytes.size(), error);
}

}  // namespace platform
