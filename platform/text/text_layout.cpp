#include "platform/text/text_layout.hpp"

#include <algorithm>

namespace platform {
namespace {

bool is_space(char c) { return c == ' ' || c == '\t'; }

// Tolerance for advances that add up to exactly the box width.
constexpr float kFitSlack = 0.01f;

struct Range {
    size_t begin, end;  // glyph indices
};

// Greedy line breaking of one shaped hard line: break after the last space that still fits,
// and cut inside a word only when the word alone is wider than the box.
std::vector<Range> break_lines(const std::string& text, const std::vector<PlacedGlyph>& glyphs, float max_width) {
    auto space_at = [&](size_t i) { return glyphs[i].cluster < text.size() && is_space(text[glyphs[i].cluster]); };
    std::vector<Range> lines;
    const size_t n = glyphs.size();
    size_t start = 0;
    for (;;) {
        float x = 0;
        size_t i = start;
        size_t after_space = 0;  // 0: no space seen on this line yet
        for (; i < n; ++i) {
            bool space = space_at(i);
            if (!space && max_width > 0 && i > start && x + glyphs[i].x_advance > max_width + kFitSlack) break;
            if (space) after_space = i + 1;
            x += glyphs[i].x_advance;
        }
        if (i == n) {
            lines.push_back({start, n});
            return lines;
        }
        size_t end = after_space > start ? after_space : i;
        lines.push_back({start, end});
        start = end;
        while (start < n && space_at(start)) ++start;
        if (start == n) return lines;
    }
}

}  // namespace

TextLayout layout_text(const Font& font, const std::string& utf8, const TextLayoutOptions& options) {
    TextLayout layout;
    layout.pixel_size = options.pixel_size;
    if (utf8.empty()) return layout;

    const FontMetrics metrics = font.metrics(options.pixel_size);
    const float step = metrics.line_height * options.line_spacing;
    const float wrap_width = options.wrap ? options.box_width : 0;
    const float align_factor = options.align == TextAlign::left ? 0.0f : (options.align == TextAlign::center ? 0.5f : 1.0f);

    size_t paragraph_begin = 0;
    for (;;) {
        size_t newline = utf8.find('\n', paragraph_begin);
        size_t paragraph_end = newline == std::string::npos ? utf8.size() : newline;
        std::string text = utf8.substr(paragraph_begin, paragraph_end - paragraph_begin);
        if (!text.empty() && text.back() == '\r') text.pop_back();

        const std::vector<PlacedGlyph> glyphs = font.shape(text, options.pixel_size);
        std::vector<Range> ranges = glyphs.empty() ? std::vector<Range>{{0, 0}} : break_lines(text, glyphs, wrap_width);
        for (const Range& r : ranges) {
            TextLine line;
            line.baseline = metrics.ascender + step * static_cast<float>(layout.lines.size());
            line.first_glyph = layout.glyphs.size();
            line.byte_begin = paragraph_begin + (r.begin < glyphs.size() ? glyphs[r.begin].cluster : text.size());
            line.byte_end = paragraph_begin + (r.end < glyphs.size() ? glyphs[r.end].cluster : text.size());

            size_t last_ink = r.end;
            while (last_ink > r.begin && is_space(text[glyphs[last_ink - 1].cluster])) --last_ink;
            for (size_t i = r.begin; i < last_ink; ++i) line.width += glyphs[i].x_advance;
            line.left = (options.box_width - line.width) * align_factor;

            float pen = line.left;
            for (size_t i = r.begin; i < r.end; ++i) {
                layout.glyphs.push_back({glyphs[i].glyph_id, pen + glyphs[i].x_offset, line.baseline - glyphs[i].y_offset,
                                         paragraph_begin + glyphs[i].cluster, glyphs[i].x_advance});
                pen += glyphs[i].x_advance;
            }
            line.glyph_count = layout.glyphs.size() - line.first_glyph;
            layout.width = std::max(layout.width, line.width);
            layout.lines.push_back(line);
        }
        if (newline == std::string::npos) break;
        paragraph_begin = newline + 1;
    }
    layout.height = step * static_cast<float>(layout.lines.size() - 1) + metrics.ascender + metrics.descender;
    return layout;
}

float preferred_height(const Font& font, const std::string& utf8, const TextLayoutOptions& options) {
    return layout_text(font, utf8, options).height;
}

}  // namespace platform

namespace platform {

float caret_x(const TextLayout& layout, size_t byte, size_t text_size) {
    if (layout.lines.empty()) return 0;
    const TextLine& line = layout.lines.front();
    float end = line.left;
    for (size_t i = line.first_glyph; i < line.first_glyph + line.glyph_count && i < layout.glyphs.size(); ++i) {
        const LaidOutGlyph& g = layout.glyphs[i];
        // Glyphs of one cluster share its start; a caret inside a cluster sits at its start.
        if (g.byte >= byte) return g.x;
        end = g.x + g.advance;
    }
    (void)text_size;
    return end;
}

size_t index_at(const TextLayout& layout, float x, size_t text_size) {
    if (layout.lines.empty()) return 0;
    const TextLine& line = layout.lines.front();
    for (size_t i = line.first_glyph; i < line.first_glyph + line.glyph_count && i < layout.glyphs.size(); ++i) {
        const LaidOutGlyph& g = layout.glyphs[i];
        if (x < g.x + g.advance * 0.5f) return g.byte;
    }
    return std::min(line.byte_end, text_size);
}

}  // namespace platform
