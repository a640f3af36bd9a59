/*
 * Finds fonts by family or by character through fontconfig, loads them with FreeType, shapes text
 * with HarfBuzz and renders glyphs to 8-bit coverage. Shaping works in font units and scales the
 * result, so FreeType's pixel size is touched only when a bitmap is rendered. FontLibrary keeps
 * loaded fonts in by_file_; its two lookup caches hold plain pointers to them, so a font must not
 * leave by_file_ while those are in use. glyph_bitmap is const yet fills a cache and resizes the
 * shared face without a lock, so calls on one font must not overlap.
 */
#include "platform/text/font_rasterizer.hpp"

#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include <hb-ft.h>
#include <unistd.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cctype>

#include "platform/text/harfbuzz_shape.hpp"

namespace platform {

namespace {

// Font files are read, not mapped: a face reads what it uses into memory of its own. A mapped
// collection of CJK faces stays resident by the megabyte wherever FreeType and HarfBuzz walk
// it, and a file cut short under a mapping kills the program on the next glyph it loads.
unsigned long read_font_file(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count) {
    const int fd = static_cast<int>(stream->descriptor.value);
    if (count == 0) return offset <= stream->size ? 0 : 1;  // a seek: nonzero when out of range
    unsigned long done = 0;
    while (done < count) {
        // pread takes its own offset, so the descriptor's position, left at the end by Font::load,
        // does not matter. It may return fewer bytes than asked, hence the loop.
        const ssize_t n = pread(fd, buffer + done, count - done, static_cast<off_t>(offset + done));
        // The short count returned after this is how FreeType learns that the read failed.
        if (n <= 0) break;
        done += static_cast<unsigned long>(n);
    }
    return done;
}

// Can run twice: FreeType calls it when it closes the face, and ~Impl calls it again for the case
// where no face took the stream over. The -1 keeps the second call from closing a number that may
// belong to another file by then.
void close_font_file(FT_Stream stream) {
    if (stream->descriptor.value >= 0) close(static_cast<int>(stream->descriptor.value));
    stream->descriptor.value = -1;
}

}  // namespace

// FreeType keeps the address of `stream` while the face is open, so an Impl must stay where it was
// allocated.
struct Font::Impl {
    FT_Library library = nullptr;
    FT_StreamRec stream{};  // the open file; FreeType closes it with the face
    FT_Face face = nullptr;
    hb_font_t* shaper = nullptr;
    float units_per_em = 1000;
    int face_size = 0;  // pixel size FreeType is set to

    // A zeroed stream would name descriptor 0, which is a real one, and the destructor would close
    // it.
    Impl() { stream.descriptor.value = -1; }
    ~Impl() {
        // The order matters: the shaper refers to the face, the face reads through the stream, and
        // the library must outlast its faces.
        if (shaper) hb_font_destroy(shaper);
        if (face) FT_Done_Face(face);
        close_font_file(&stream);
        if (library) FT_Done_FreeType(library);
    }
};

// Each early return destroys `impl`, which releases whatever has been set up so far.
std::unique_ptr<Font> Font::load(const std::string& file, int face_index, std::string* error) {
    auto impl = std::make_unique<Impl>();
    if (FT_Init_FreeType(&impl->library) != 0) {
        if (error) *error = "cannot start FreeType";
        return nullptr;
    }
    const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    const off_t size = fd >= 0 ? lseek(fd, 0, SEEK_END) : -1;
    // Stored before the size check, so that a file that opened but is empty is still closed by
    // ~Impl.
    impl->stream.descriptor.value = fd;
    if (size <= 0) {
        if (error) *error = "cannot open font " + file;
        return nullptr;
    }
    impl->stream.size = static_cast<unsigned long>(size);
    impl->stream.read = read_font_file;
    impl->stream.close = close_font_file;
    FT_Open_Args args{};
    args.flags = FT_OPEN_STREAM;
    args.stream = &impl->stream;
    if (FT_Open_Face(impl->library, &args, face_index, &impl->face) != 0) {
        impl->face = nullptr;
        if (error) *error = "cannot open font " + file;
        return nullptr;
    }
    // Bitmap-only fonts are refused, as shaping and metrics here scale freely from font units.
    if (!FT_IS_SCALABLE(impl->face)) {
        if (error) *error = "font " + file + " has no outlines";
        return nullptr;
    }
    impl->units_per_em = impl->face->units_per_EM > 0 ? impl->face->units_per_EM : 1000;
    // HarfBuzz shapes in font units, so one shaping font serves every pixel size; advances are
    // scaled afterwards and stay free of hinting. It reads the tables it shapes with (a few
    // hundred kilobytes of a CJK face) through the FreeType face, never the outlines.
    hb_face_t* hb_face = hb_ft_face_create_referenced(impl->face);
    impl->shaper = hb_font_create(hb_face);
    // The shaping font keeps its own reference to the face, so this drops only the local one.
    hb_face_destroy(hb_face);
    int upem = static_cast<int>(impl->units_per_em);
    // Makes one HarfBuzz unit one font unit. With 2048 units per em, an advance of 1024 at 16
    // pixels becomes 1024 * 16 / 2048 = 8 pixels.
    hb_font_set_scale(impl->shaper, upem, upem);

    std::string family = impl->face->family_name ? impl->face->family_name : "";
    bool bold = (impl->face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
    return std::unique_ptr<Font>(new Font(std::move(impl), file, family, bold));
}

Font::Font(std::unique_ptr<Impl> impl, std::string file, std::string family, bool bold)
    : impl_(std::move(impl)), file_(std::move(file)), family_(std::move(family)), bold_(bold) {}

// Defined here, where Impl is complete; the unique_ptr could not delete it from the header.
Font::~Font() = default;

// Index 0 is the font's missing-glyph box, so it counts as not covered.
bool Font::covers(uint32_t codepoint) const { return FT_Get_Char_Index(impl_->face, codepoint) != 0; }

std::vector<PlacedGlyph> Font::shape(const std::string& utf8, float pixel_size) const {
    return shape_with_harfbuzz(impl_->shaper, utf8, pixel_size / impl_->units_per_em);
}

// The distance the pen travels, not the extent of the ink: a glyph that leans past its advance is
// not counted in full.
float Font::measure(const std::string& utf8, float pixel_size) const {
    float width = 0;
    for (const PlacedGlyph& g : shape(utf8, pixel_size)) width += g.x_advance;
    return width;
}

FontMetrics Font::metrics(float pixel_size) const {
    const FT_Face face = impl_->face;
    const float scale = pixel_size / impl_->units_per_em;
    FontMetrics m;
    m.ascender = face->ascender * scale;
    // FreeType gives depths below the baseline as negative numbers; the sign is turned so that
    // both values are distances. With 2048 units per em at 16 pixels, 1536 and -512 become 12 and
    // 4, and a font without a height of its own gets a line of 16.
    m.descender = -face->descender * scale;
    m.line_height = face->height > 0 ? face->height * scale : m.ascender + m.descender;
    if (FT_IS_SCALABLE(face)) {
        // The box encloses the outlines of the whole font, so ink may reach beyond the ascender
        // and descender.
        m.ink_above = float(face->bbox.yMax) * scale;
        m.ink_below = -float(face->bbox.yMin) * scale;
    }
    return m;
}

const GlyphBitmap& Font::glyph_bitmap(uint32_t glyph_id, int pixel_size) const {
    auto key = std::make_pair(glyph_id, pixel_size);
    if (auto it = bitmaps_.find(key); it != bitmaps_.end()) return it->second;

    // Entered before rendering, so a glyph that fails below stays cached as an empty bitmap and is
    // not tried again.
    GlyphBitmap& out = bitmaps_[key];
    FT_Face face = impl_->face;
    if (pixel_size <= 0) return out;
    // Sizing the face is skipped while consecutive glyphs share a pixel size.
    if (impl_->face_size != pixel_size) {
        if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixel_size)) != 0) return out;
        impl_->face_size = pixel_size;
    }
    // Light hinting snaps only vertically, which keeps the shaped (unhinted) advances honest.
    if (FT_Load_Glyph(face, glyph_id, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) return out;

    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    out.width = static_cast<int>(bm.width);
    out.height = static_cast<int>(bm.rows);
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    out.coverage.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height), 0);
    for (int y = 0; y < out.height; ++y) {
        // Rows may be padded, and a negative pitch means the bottom row comes first in memory.
        // With 3 rows and a pitch of -4, the top row is at byte 8. The copy is tightly packed and
        // runs from the top either way.
        const unsigned char* row =
            bm.pitch >= 0 ? bm.buffer + y * bm.pitch : bm.buffer + (out.height - 1 - y) * -bm.pitch;
        uint8_t* dst = out.coverage.data() + static_cast<size_t>(y) * static_cast<size_t>(out.width);
        for (int x = 0; x < out.width; ++x) {
            // Mono bitmaps hold 8 pixels a byte, leftmost in the high bit: x = 10 is byte 1, mask
            // 0x20. Colour glyphs keep only their alpha, the fourth byte.
            switch (bm.pixel_mode) {
                case FT_PIXEL_MODE_MONO: dst[x] = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0; break;
                case FT_PIXEL_MODE_BGRA: dst[x] = row[x * 4 + 3]; break;
                default: dst[x] = row[x]; break;
            }
        }
    }
    return out;
}

namespace {

FcConfig* fc(void* config) { return static_cast<FcConfig*>(config); }

// "DejaVu Sans Bold" is how people name a bold face; fontconfig wants family and weight apart.
std::string split_bold_suffix(const std::string& family, bool* bold) {
    static const std::string suffix = " bold";
    // Strictly longer, so a name that is nothing but the suffix is kept. `bold` is only ever
    // switched on here: a name without the suffix leaves the caller's choice alone.
    if (family.size() > suffix.size()) {
        std::string tail = family.substr(family.size() - suffix.size());
        std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
        if (tail == suffix) {
            *bold = true;
            return family.substr(0, family.size() - suffix.size());
        }
    }
    return family;
}

}  // namespace

// May come out null when fontconfig cannot start; the lookups then find nothing instead of
// failing.
FontLibrary::FontLibrary() : config_(FcInitLoadConfigAndFonts()) {}

FontLibrary::~FontLibrary() {
    by_request_.clear();
    by_file_.clear();
    if (config_) FcConfigDestroy(fc(config_));
}

bool FontLibrary::add_font_folder(const std::string& folder) {
    if (!config_ || folder.empty()) return false;
    if (!FcConfigAppFontAddDir(fc(config_), reinterpret_cast<const FcChar8*>(folder.c_str()))) return false;
    // by_file_ is kept: its fonts are still good, and callers may hold pointers to them.
    by_request_.clear();  // a family asked for before may be here now
    by_codepoint_.clear();
    return true;
}

// The index is part of the key because one collection file holds several faces. A failed load is
// not remembered, so the next call tries the file again.
const Font* FontLibrary::open(const std::string& file, int index) {
    auto key = std::make_pair(file, index);
    auto it = by_file_.find(key);
    if (it == by_file_.end()) {
        auto font = Font::load(file, index);
        if (!font) return nullptr;
        it = by_file_.emplace(key, std::move(font)).first;
    }
    return it->second.get();
}

const Font* FontLibrary::covering(uint32_t codepoint, const std::string& requested_family, bool bold) {
    auto request = std::make_pair(codepoint, bold);
    if (auto it = by_codepoint_.find(request); it != by_codepoint_.end()) return it->second;
    const std::string family = split_bold_suffix(requested_family, &bold);
    const Font* found = nullptr;
    if (config_) {
        FcPattern* pattern = FcPatternCreate();
        FcCharSet* wanted = FcCharSetCreate();
        FcCharSetAddChar(wanted, codepoint);
        // The character only influences the order of the candidates; it does not filter them,
        // which is why the loop checks each one.
        FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
        if (!family.empty()) FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
        FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
        // fontconfig expects the configured rules first and the defaults second, both before
        // sorting.
        FcConfigSubstitute(fc(config_), pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcFontSet* candidates = FcFontSort(fc(config_), pattern, FcFalse, nullptr, &result);
        for (int i = 0; candidates && i < candidates->nfont && !found; ++i) {
            FcCharSet* has = nullptr;
            // Asks fontconfig's own record of the characters first, which spares opening files
            // that cannot help. The charset belongs to the pattern and is not freed here.
            if (FcPatternGetCharSet(candidates->fonts[i], FC_CHARSET, 0, &has) != FcResultMatch ||
                !FcCharSetHasChar(has, codepoint))
                continue;
            FcChar8* file = nullptr;
            int index = 0;
            if (FcPatternGetString(candidates->fonts[i], FC_FILE, 0, &file) != FcResultMatch) continue;
            FcPatternGetInteger(candidates->fonts[i], FC_INDEX, 0, &index);
            const Font* font = open(reinterpret_cast<const char*>(file), index);
            // The loaded face has the last word; if it lacks the character, the search goes on.
            if (font && font->covers(codepoint)) found = font;
        }
        if (candidates) FcFontSetDestroy(candidates);
        // The pattern holds its own reference to the charset, so both are released.
        FcCharSetDestroy(wanted);
        FcPatternDestroy(pattern);
    }
    // Null is stored too, so a character no font has is not searched for again until a folder is
    // added.
    by_codepoint_[request] = found;
    return found;
}

const Font* FontLibrary::get(const std::string& requested_family, bool bold) {
    // Taken before split_bold_suffix may change `bold`, so the lookup here and the store at the
    // end use the same key.
    auto request = std::make_pair(requested_family, bold);
    if (auto it = by_request_.find(request); it != by_request_.end()) return it->second;

    const std::string family = split_bold_suffix(requested_family, &bold);
    const Font* found = nullptr;
    if (config_) {
        FcPattern* pattern = FcPatternCreate();
        if (!family.empty()) FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
        FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
        FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
        FcConfigSubstitute(fc(config_), pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        // Every font, closest first: the best match unless its file will not open.
        FcResult result = FcResultNoMatch;
        // FcFalse turns trimming off: fonts that add no new characters stay in the list as
        // fallbacks.
        FcFontSet* candidates = FcFontSort(fc(config_), pattern, FcFalse, nullptr, &result);
        for (int i = 0; candidates && i < candidates->nfont && !found; ++i) {
            FcChar8* file = nullptr;
            int index = 0;
            if (FcPatternGetString(candidates->fonts[i], FC_FILE, 0, &file) != FcResultMatch) continue;
            FcPatternGetInteger(candidates->fonts[i], FC_INDEX, 0, &index);
            // `file` points into the candidate's pattern, so the key takes a copy that outlives
            // the font set.
            auto key = std::make_pair(std::string(reinterpret_cast<const char*>(file)), index);
            auto it = by_file_.find(key);
            if (it == by_file_.end()) {
                auto font = Font::load(key.first, index);
                if (!font) continue;
                it = by_file_.emplace(key, std::move(font)).first;
            }
            found = it->second.get();
        }
        if (candidates) FcFontSetDestroy(candidates);
        FcPatternDestroy(pattern);
    }
    // A failed search is remembered as null as well; add_font_folder clears it.
    by_request_[request] = found;
    return found;
}

}  // namespace platform
