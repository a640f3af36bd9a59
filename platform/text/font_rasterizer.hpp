// Fonts found by family name through fontconfig, shaped with HarfBuzz and rasterised with
// FreeType. Sizes are in pixels per em. Not thread-safe: the UI uses fonts on the main thread.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// One shaped glyph; advances and offsets in pixels, y up as in the font.
struct PlacedGlyph {
    uint32_t glyph_id = 0;
    uint32_t cluster = 0;  // byte offset of the first character it stands for
    float x_advance = 0, y_advance = 0;
    float x_offset = 0, y_offset = 0;
};

// 8-bit coverage, rows from the top. `left` and `top` place it from the pen position on the
// baseline: its top-left pixel is at (pen_x + left, baseline - top).
struct GlyphBitmap {
    int width = 0, height = 0;
    int left = 0, top = 0;
    std::vector<uint8_t> coverage;
};

struct FontMetrics {
    float ascender = 0;     // above the baseline, positive
    float descender = 0;    // below the baseline, positive
    float line_height = 0;  // baseline to baseline
    // How far the ink of any glyph of the font may reach above and below the baseline, from
    // the font's bounding box; both 0 when the font does not say.
    float ink_above = 0, ink_below = 0;
};

class Font {
public:
    // Nullptr, with the reason in `error`, when FreeType cannot open the file.
    static std::unique_ptr<Font> load(const std::string& file, int face_index = 0, std::string* error = nullptr);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Direction, script and language are guessed from the text.
    std::vector<PlacedGlyph> shape(const std::string& utf8, float pixel_size) const;
    // Cached per glyph and size.
    const GlyphBitmap& glyph_bitmap(uint32_t glyph_id, int pixel_size) const;
    FontMetrics metrics(float pixel_size) const;
    // Sum of the advances of the shaped text.
    float measure(const std::string& utf8, float pixel_size) const;
    // Whether the font has a glyph for the character.
    bool covers(uint32_t codepoint) const;

    const std::string& file() const { return file_; }
    const std::string& family() const { return family_; }
    bool bold() const { return bold_; }

private:
    struct Impl;
    explicit Font(std::unique_ptr<Impl> impl, std::string file, std::string family, bool bold);
    std::unique_ptr<Impl> impl_;
    std::string file_, family_;
    bool bold_ = false;
    mutable std::map<std::pair<uint32_t, int>, GlyphBitmap> bitmaps_;
};

class FontLibrary {
public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // A family such as "DejaVu Sans"; a trailing " Bold" in the name asks for bold as well.
    // An unknown family falls back to the closest font fontconfig offers, then to any font at
    // all; nullptr only when the system has no usable font.
    const Font* get(const std::string& family, bool bold = false);
    // Makes the fonts of a folder (for instance those the content ships or the build makes)
    // known by their family names too; false when the folder is missing or unreadable.
    bool add_font_folder(const std::string& folder);
    // The closest font to `family` that has a glyph for the character, for the characters a
    // text's own font lacks (CJK labels in a Latin font, say); nullptr when none has one.
    const Font* covering(uint32_t codepoint, const std::string& family, bool bold = false);

private:
    void* config_ = nullptr;  // FcConfig
    const Font* open(const std::string& file, int index);
    std::map<std::pair<std::string, bool>, const Font*> by_request_;
    std::map<std::pair<uint32_t, bool>, const Font*> by_codepoint_;
    std::map<std::pair<std::string, int>, std::unique_ptr<Font>> by_file_;
};

}  // namespace platform
