// Fonts in the browser: the font files packed with the page, rasterised with stb_truetype.
//
// The page packs DejaVu Sans and DejaVu Sans Bold under /fonts; a family is matched by name
// and weight, and anything else falls back to DejaVu Sans. Shaping is one glyph per character
// with the font's pair kerning, which serves the left-to-right scripts the interface is
// written in (no ligatures or reordering: Devanagari conjuncts show as their letters).
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <iterator>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include "platform/text/font_rasterizer.hpp"

namespace platform {

struct Font::Impl {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    float units_per_em = 2048;
    int ascent = 0, descent = 0, line_gap = 0;
};

namespace {

// The next code point of UTF-8 text at `i` (advanced past it); U+FFFD for a broken sequence.
uint32_t next_code_point(const std::string& s, size_t& i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0) {
        ++i;
        return 0xFFFD;
    }
    uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    size_t j = i + 1;
    for (int k = 0; k < extra; ++k, ++j) {
        if (j >= s.size() || (static_cast<unsigned char>(s[j]) & 0xC0) != 0x80) {
            i = j;
            return 0xFFFD;
        }
        cp = (cp << 6) | (static_cast<unsigned char>(s[j]) & 0x3F);
    }
    i = j;
    return cp;
}

}  // namespace

std::unique_ptr<Font> Font::load(const std::string& file, int face_index, std::string* error) {
    auto impl = std::make_unique<Impl>();
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot open font " + file;
        return nullptr;
    }
    impl->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    const int offset = stbtt_GetFontOffsetForIndex(impl->data.data(), face_index);
    if (offset < 0 || !stbtt_InitFont(&impl->info, impl->data.data(), offset)) {
        if (error) *error = "font " + file + " cannot be read";
        return nullptr;
    }
    // The em square: the 'head' table's unitsPerEm, which stbtt_ScaleForMappingEmToPixels
    // divides by.
    impl->units_per_em = 1.0f / stbtt_ScaleForMappingEmToPixels(&impl->info, 1.0f);
    stbtt_GetFontVMetrics(&impl->info, &impl->ascent, &impl->descent, &impl->line_gap);
    std::string name = file.substr(file.find_last_of('/') + 1);
    const bool bold = name.find("Bold") != std::string::npos;
    std::string family = name.substr(0, name.find_first_of("-."));
    // "DejaVuSans" -> "DejaVu Sans": the family as people write it.
    if (family == "DejaVuSans") family = "DejaVu Sans";
    return std::unique_ptr<Font>(new Font(std::move(impl), file, family, bold));
}

Font::Font(std::unique_ptr<Impl> impl, std::string file, std::string family, bool bold)
    : impl_(std::move(impl)), file_(std::move(file)), family_(std::move(family)), bold_(bold) {}

Font::~Font() = default;

std::vector<PlacedGlyph> Font::shape(const std::string& utf8, float pixel_size) const {
    std::vector<PlacedGlyph> glyphs;
    const float scale = pixel_size / impl_->units_per_em;
    for (size_t i = 0; i < utf8.size();) {
        const size_t cluster = i;
        const uint32_t cp = next_code_point(utf8, i);
        PlacedGlyph g;
        g.glyph_id = static_cast<uint32_t>(stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(cp)));
        g.cluster = static_cast<uint32_t>(cluster);
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&impl_->info, static_cast<int>(g.glyph_id), &advance, &bearing);
        g.x_advance = advance * scale;
        if (!glyphs.empty()) {
            const int kern = stbtt_GetGlyphKernAdvance(&impl_->info, static_cast<int>(glyphs.back().glyph_id),
                                                       static_cast<int>(g.glyph_id));
            glyphs.back().x_advance += kern * scale;
        }
        glyphs.push_back(g);
    }
    return glyphs;
}

float Font::measure(const std::string& utf8, float pixel_size) const {
    float width = 0;
    for (const PlacedGlyph& g : shape(utf8, pixel_size)) width += g.x_advance;
    return width;
}

FontMetrics Font::metrics(float pixel_size) const {
    const float scale = pixel_size / impl_->units_per_em;
    FontMetrics m;
    m.ascender = impl_->ascent * scale;
    m.descender = -impl_->descent * scale;
    m.line_height = (impl_->ascent - impl_->descent + impl_->line_gap) * scale;
    if (m.line_height <= 0) m.line_height = m.ascender + m.descender;
    return m;
}

const GlyphBitmap& Font::glyph_bitmap(uint32_t glyph_id, int pixel_size) const {
    auto key = std::make_pair(glyph_id, pixel_size);
    if (auto it = bitmaps_.find(key); it != bitmaps_.end()) return it->second;
    GlyphBitmap& out = bitmaps_[key];
    if (pixel_size <= 0) return out;
    const float scale = static_cast<float>(pixel_size) / impl_->units_per_em;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&impl_->info, static_cast<int>(glyph_id), scale, scale, &x0, &y0, &x1, &y1);
    if (x1 <= x0 || y1 <= y0) return out;
    out.width = x1 - x0;
    out.height = y1 - y0;
    out.left = x0;
    out.top = -y0;  // stb's boxes are y down from the baseline
    out.coverage.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height), 0);
    stbtt_MakeGlyphBitmap(&impl_->info, out.coverage.data(), out.width, out.height, out.width, scale, scale,
                          static_cast<int>(glyph_id));
    return out;
}

namespace {

constexpr const char* kRegular = "/fonts/DejaVuSans.ttf";
constexpr const char* kBold = "/fonts/DejaVuSans-Bold.ttf";

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

}  // namespace

FontLibrary::FontLibrary() = default;

FontLibrary::~FontLibrary() {
    by_request_.clear();
    by_file_.clear();
}

const Font* FontLibrary::get(const std::string& requested_family, bool bold) {
    auto request = std::make_pair(requested_family, bold);
    if (auto it = by_request_.find(request); it != by_request_.end()) return it->second;
    const std::string family = lower(requested_family);
    if (family.size() > 5 && family.compare(family.size() - 5, 5, " bold") == 0) bold = true;
    const Font* found = nullptr;
    for (const char* file : {bold ? kBold : kRegular, kRegular}) {
        auto key = std::make_pair(std::string(file), 0);
        auto it = by_file_.find(key);
        if (it == by_file_.end()) {
            auto font = Font::load(file, 0);
            if (!font) continue;
            it = by_file_.emplace(key, std::move(font)).first;
        }
        found = it->second.get();
        break;
    }
    by_request_[request] = found;
    return found;
}

}  // namespace platform
