// A paragraph laid out into lines for a box width: greedy word wrapping at spaces, hard breaks
// at '\n', each line aligned in the box. Coordinates are pixels from the box's top-left, y down.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/text/font_rasterizer.hpp"

namespace platform {

enum class TextAlign { left, center, right };

struct TextLayoutOptions {
    float pixel_size = 16;
    // Lines wrap to this width when `wrap` is on and the width is positive; a word wider than
    // the box is cut between characters. Alignment is within this width.
    float box_width = 0;
    bool wrap = true;
    TextAlign align = TextAlign::left;
    float line_spacing = 1;  // times the font's line height
    // A font for a character the text's font has no glyph for, or nullptr; without one such
    // characters show the font's missing-glyph box.
    std::function<const Font*(uint32_t codepoint)> fallback;
};

struct LaidOutGlyph {
    uint32_t glyph_id = 0;
    float x = 0, y = 0;  // where the glyph's origin sits: x on the pen, y on the baseline
    size_t byte = 0;     // offset in the text of the first character it stands for
    float advance = 0;
    const Font* font = nullptr;  // the font it comes from, when not the text's own
};

struct TextLine {
    size_t first_glyph = 0, glyph_count = 0;
    size_t byte_begin = 0, byte_end = 0;  // the part of the text on this line
    float left = 0;                       // x where the line starts after alignment
    float width = 0;                      // without trailing spaces
    float baseline = 0;
};

struct TextLayout {
    std::vector<LaidOutGlyph> glyphs;
    std::vector<TextLine> lines;
    float pixel_size = 0;
    float width = 0;   // of the widest line
    float height = 0;  // top of the first line to the bottom of the last; 0 for no text
};

TextLayout layout_text(const Font& font, const std::string& utf8, const TextLayoutOptions& options);
// The height the text needs in a box of options.box_width.
float preferred_height(const Font& font, const std::string& utf8, const TextLayoutOptions& options);
// The x of the caret before the character at byte offset `byte`, on the first line.
float caret_x(const TextLayout& layout, size_t byte, size_t text_size);
// The byte offset of the character boundary nearest to `x`, on the first line.
size_t index_at(const TextLayout& layout, float x, size_t text_size);

}  // namespace platform
