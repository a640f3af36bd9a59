/*
 * Reads a PNG's size and text notes by letting libpng parse the chunks up to the first pixel data
 * and no further. read_png_notes owns the stream, the libpng structs and the result, while
 * read_info holds the calls that may leave by longjmp. The notes are copied out of libpng's memory
 * before the structs are destroyed.
 */
#include "platform/io/png_notes.hpp"

#include "platform/io/regular_file.hpp"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace platform {

namespace {

// A note larger than this is not one this program wrote; it is refused, not decompressed.
constexpr png_alloc_size_t kMaxChunk = 4u << 20;

// The string belongs to read_png_notes, so the reason is still there after the jump into
// read_info.
void on_error(png_structp png, png_const_charp message) {
    auto* why = static_cast<std::string*>(png_get_error_ptr(png));
    *why = message;
    png_longjmp(png, 1);
}

void on_warning(png_structp, png_const_charp) {}

// Nothing here may own memory that needs a destructor: libpng leaves by longjmp.
bool read_info(png_structp png, png_infop info, FILE* file, int* width, int* height, png_textp* text, int* count) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, file);
    png_read_info(png, info);
    *width = static_cast<int>(png_get_image_width(png, info));
    *height = static_cast<int>(png_get_image_height(png, info));
    *count = 0;
    // Hands out an array that `info` still owns; the caller must not free it.
    png_get_text(png, info, text, count);
    return true;
}

}  // namespace

std::optional<std::string> PngNotes::find(const std::string& key) const {
    for (const auto& [k, v] : notes)
        if (k == key) return v;
    return std::nullopt;
}

std::optional<PngNotes> read_png_notes(const std::string& path, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<PngNotes> {
        if (error) *error = "cannot read " + path + ": " + why;
        return std::nullopt;
    };
    std::string opened;
    FILE* file = open_regular_file(path, &opened);
    if (!file) return fail(opened);
    unsigned char signature[8] = {};
    // Checked before libpng starts, so a file of another kind, or one shorter than 8 bytes, gets a
    // plain message.
    if (std::fread(signature, 1, 8, file) != 8 || png_sig_cmp(signature, 0, 8) != 0) {
        std::fclose(file);
        return fail("not a PNG file");
    }
    // png_read_info expects to read the signature itself, so the stream goes back to the start.
    std::rewind(file);
    std::string why;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &why, on_error, on_warning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(file);
        return fail("out of memory");
    }
    png_set_chunk_malloc_max(png, kMaxChunk);
    PngNotes out;
    png_textp text = nullptr;
    int count = 0;
    const bool ok = read_info(png, info, file, &out.width, &out.height, &text, &count);
    // libpng keeps the length of an iTXt note in itxt_length and that of a tEXt or zTXt note in
    // text_length; the compression value tells them apart, with the iTXt kinds numbered from
    // PNG_ITXT_COMPRESSION_NONE up.
    if (ok)
        for (int i = 0; i < count; ++i)
            out.notes.emplace_back(
                text[i].key ? text[i].key : "",
                text[i].text
                    ? std::string(text[i].text, text[i].compression >= PNG_ITXT_COMPRESSION_NONE ? text[i].itxt_length
                                                                                                 : text[i].text_length)
                    : std::string());
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    if (!ok) return fail(why.empty() ? "damaged PNG file" : why);
    return out;
}

}  // namespace platform
