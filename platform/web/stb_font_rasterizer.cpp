// Fonts in the browser: the font files packed with the page, rasterised with stb_truetype.
//
// The page packs its fonts under /fonts (DejaVu Sans and its bold, Lohit Devanagari, and Noto
// Sans CJK SC cut down to the characters the content uses); folders added later (the content's
// own fonts) join them. A family is matched by the name in the font's name table and by
// weight; anything else falls back to DejaVu Sans. Text is shaped with HarfBuzz where the build
// has it (compiled from Debian's source package, as ./fabrica.sh fetches it), as on the desktop;
// without it, one glyph per character with the font's pair kerning, which serves the
// left-to-right scripts of the interface but leaves Devanagari conjuncts as their letters.
#include <dirent.h>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <iterator>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include "platform/text/font_rasterizer.hpp"

#ifdef FABRICA_WEB_HARFBUZZ
#include "platform/text/harfbuzz_shape.hpp"
#endif

namespace platform {

struct Font::Impl {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    float units_per_em = 2048;
    int ascent = 0, descent = 0, line_gap = 0;
#ifdef FABRICA_WEB_HARFBUZZ
    hb_font_t* shaper = nullptr;  // over `data`, in font units
    ~Impl() {
        if (shaper) hb_font_destroy(shaper);
    }
#endif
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

// A string of the font's name table (Windows Unicode, US English first, then any language),
// as UTF-8; empty when missing.
std::string name_string(const stbtt_fontinfo& info, int name_id) {
    int length = 0;
    const char* raw = stbtt_GetFontNameString(&info, &length, STBTT_PLATFORM_ID_MICROSOFT, STBTT_MS_EID_UNICODE_BMP,
                                              STBTT_MS_LANG_ENGLISH, name_id);
    if (!raw) return "";
    std::string out;
    for (int i = 0; i + 1 < length; i += 2) {
        const uint32_t c = (static_cast<unsigned char>(raw[i]) << 8) | static_cast<unsigned char>(raw[i + 1]);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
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
    std::string family = name_string(impl->info, 16);  // the typographic family, when given
    if (family.empty()) family = name_string(impl->info, 1);
    std::string style = name_string(impl->info, 17);
    if (style.empty()) style = name_string(impl->info, 2);
    const bool bold = style.find("Bold") != std::string::npos;
#ifdef FABRICA_WEB_HARFBUZZ
    // HarfBuzz shapes in font units, so one shaping font serves every pixel size.
    hb_blob_t* blob =
        hb_blob_create(reinterpret_cast<const char*>(impl->data.data()), static_cast<unsigned>(impl->data.size()),
                       HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    hb_face_t* face = hb_face_create(blob, static_cast<unsigned>(face_index));
    hb_blob_destroy(blob);
    impl->shaper = hb_font_create(face);
    hb_face_destroy(face);
    const int upem = static_cast<int>(impl->units_per_em + 0.5f);
    hb_font_set_scale(impl->shaper, upem, upem);
#endif
    return std::unique_ptr<Font>(new Font(std::move(impl), file, family, bold));
}

Font::Font(std::unique_ptr<Impl> impl, std::string file, std::string family, bool bold)
    : impl_(std::move(impl)), file_(std::move(file)), family_(std::move(family)), bold_(bold) {}

Font::~Font() = default;

std::vector<PlacedGlyph> Font::shape(const std::string& utf8, float pixel_size) const {
    const float scale = pixel_size / impl_->units_per_em;
#ifdef FABRICA_WEB_HARFBUZZ
    return shape_with_harfbuzz(impl_->shaper, utf8, scale);
#else
    std::vector<PlacedGlyph> glyphs;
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
#endif
}

bool Font::covers(uint32_t codepoint) const {
    return stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(codepoint)) != 0;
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
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetFontBoundingBox(&impl_->info, &x0, &y0, &x1, &y1);
    m.ink_above = float(y1) * scale;
    m.ink_below = -float(y0) * scale;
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

constexpr const char* kPackedFonts = "/fonts";
constexpr const char* kFallback = "dejavu sans";

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

bool font_file(const std::string& name) {
    if (name.size() < 5) return false;
    const std::string ext = lower(name.substr(name.size() - 4));
    return ext == ".ttf" || ext == ".otf" || ext == ".ttc";
}

}  // namespace

// The faces known by family: (lower-case family, bold) -> (file, face index). Kept behind
// `config_`, which on the desktop holds fontconfig's state.
struct WebFaces {
    std::map<std::pair<std::string, bool>, std::pair<std::string, int>> by_family;
};

FontLibrary::FontLibrary() : config_(new WebFaces) { add_font_folder(kPackedFonts); }

FontLibrary::~FontLibrary() {
    by_request_.clear();
    by_codepoint_.clear();
    by_file_.clear();
    delete static_cast<WebFaces*>(config_);
}

bool FontLibrary::add_font_folder(const std::string& folder) {
    auto* faces = static_cast<WebFaces*>(config_);
    DIR* dir = opendir(folder.c_str());
    if (!dir) return false;
    std::vector<std::string> files;
    while (dirent* e = readdir(dir))
        if (font_file(e->d_name)) files.push_back(folder + "/" + e->d_name);
    closedir(dir);
    std::sort(files.begin(), files.end());
    for (const std::string& file : files) {
        // Every face of a collection, each under its own family.
        for (int index = 0; index < 16; ++index) {
            auto font = Font::load(file, index);
            if (!font) break;
            auto key = std::make_pair(lower(font->family()), font->bold());
            faces->by_family.emplace(key, std::make_pair(file, index));
            by_file_.emplace(std::make_pair(file, index), std::move(font));
            if (lower(file.substr(file.size() - 4)) != ".ttc") break;
        }
    }
    by_request_.clear();  // a family asked for before may be here now
    by_codepoint_.clear();
    return true;
}

const Font* FontLibrary::covering(uint32_t codepoint, const std::string& requested_family, bool bold) {
    auto request = std::make_pair(codepoint, bold);
    if (auto it = by_codepoint_.find(request); it != by_codepoint_.end()) return it->second;
    // The family asked for first, then every packed face in file order.
    const Font* found = nullptr;
    if (const Font* own = get(requested_family, bold); own && own->covers(codepoint)) found = own;
    for (auto it = by_file_.begin(); !found && it != by_file_.end(); ++it)
        if (it->second->bold() == bold && it->second->covers(codepoint)) found = it->second.get();
    for (auto it = by_file_.begin(); !found && it != by_file_.end(); ++it)
        if (it->second->covers(codepoint)) found = it->second.get();
    by_codepoint_[request] = found;
    return found;
}

const Font* FontLibrary::get(const std::string& requested_family, bool bold) {
    auto request = std::make_pair(requested_family, bold);
    if (auto it = by_request_.find(request); it != by_request_.end()) return it->second;
    auto* faces = static_cast<WebFaces*>(config_);
    std::string family = lower(requested_family);
    if (family.size() > 5 && family.compare(family.size() - 5, 5, " bold") == 0) {
        family.resize(family.size() - 5);
        bold = true;
    }
    const Font* found = nullptr;
    // The family in the weight asked for, in the other weight, then the fallback.
    for (auto key : {std::make_pair(family, bold), std::make_pair(family, !bold),
                     std::make_pair(std::string(kFallback), bold), std::make_pair(std::string(kFallback), !bold)}) {
        auto face = faces->by_family.find(key);
        if (face == faces->by_family.end()) continue;
        auto it = by_file_.find(face->second);
        if (it != by_file_.end()) {
            found = it->second.get();
            break;
        }
    }
    if (!found && !by_file_.empty()) found = by_file_.begin()->second.get();
    by_request_[request] = found;
    return found;
}

}  // namespace platform
