#include "platform/text/text_layout.hpp"

#include <algorithm>

namespace platform {
namespace {

bool is_space(char c) { return c == ' ' || c == '\t'; }

bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Places inside a word where a line may break when the word does not fit: after a slash, a
// hyphen, an underscore or the signs of a query in an address, and after a full stop between
// letters (a host name), never between two slashes or at the word's end.
bool break_after(const std::string& text, size_t byte) {
    if (byte + 1 >= text.size()) return false;
    const char c = text[byte], next = text[byte + 1];
    if (is_space(next)) return false;
    switch (c) {
        case '/': return next != '/';
        case '-':
        case '_':
        case '?':
        case '&':
        case '=': return true;
        case '.': return byte > 0 && is_letter(text[byte - 1]) && is_letter(next);
        default: return false;
    }
}

// Tolerance for advances that add up to exactly the box width.
constexpr float kFitSlack = 0.01f;

struct Range {
    size_t begin, end;  // glyph indices
};

// Greedy line breaking of one shaped hard line: break after the last space, or the last break
// mark inside a word, that still fits, and cut between characters only when no such place is
// left on the line.
std::vector<Range> break_lines(const std::string& text, const std::vector<PlacedGlyph>& glyphs, float max_width) {
    auto space_at = [&](size_t i) { return glyphs[i].cluster < text.size() && is_space(text[glyphs[i].cluster]); };
    std::vector<Range> lines;
    const size_t n = glyphs.size();
    size_t start = 0;
    for (;;) {
        float x = 0;
        size_t i = start;
        size_t after_space = 0;  // 0: no break place seen on this line yet
        for (; i < n; ++i) {
            bool space = space_at(i);
            if (!space && max_width > 0 && i > start && x + glyphs[i].x_advance > max_width + kFitSlack) break;
            if (space || (glyphs[i].cluster < text.size() && break_after(text, glyphs[i].cluster) &&
                          (i + 1 == n || glyphs[i + 1].cluster != glyphs[i].cluster)))
                after_space = i + 1;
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

// One decoded character of UTF-8 text; malformed bytes count as one character each.
uint32_t decode(const std::string& s, size_t& i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    uint32_t cp = extra == 3 ? c & 0x07 : extra == 2 ? c & 0x0F : extra == 1 ? c & 0x1F : c;
    size_t j = i + 1;
    for (int k = 0; k < extra && j < s.size() && (static_cast<unsigned char>(s[j]) & 0xC0) == 0x80; ++k, ++j)
        cp = (cp << 6) | (static_cast<unsigned char>(s[j]) & 0x3F);
    i = j;
    return cp;
}

// Characters that go with whatever font the run around them uses.
bool neutral(uint32_t cp) {
    return cp <= 0x20 || (cp >= 0x300 && cp < 0x370) || cp == 0x200C || cp == 0x200D || (cp >= 0xFE00 && cp < 0xFE10);
}

struct Shaped {
    std::vector<PlacedGlyph> glyphs;
    std::vector<const Font*> fonts;  // of each glyph; nullptr for the text's own font
};

// Shapes the text in runs: each run in the text's own font, or in the fallback font of the
// characters it lacks.
Shaped shape_runs(const Font& font, const std::string& text, const TextLayoutOptions& options) {
    Shaped out;
    auto add = [&](const Font* run_font, size_t begin, size_t end) {
        if (end <= begin) return;
        const Font& f = run_font ? *run_font : font;
        for (PlacedGlyph g : f.shape(text.substr(begin, end - begin), options.pixel_size)) {
            g.cluster += static_cast<uint32_t>(begin);
            out.glyphs.push_back(g);
            out.fonts.push_back(run_font);
        }
    };
    if (!options.fallback) {
        add(nullptr, 0, text.size());
        return out;
    }
    const Font* current = nullptr;
    size_t run_begin = 0;
    for (size_t i = 0; i < text.size();) {
        const size_t at = i;
        const uint32_t cp = decode(text, i);
        if (neutral(cp)) continue;
        const Font* want = nullptr;
        if (!font.covers(cp)) {
            want = options.fallback(cp);
            if (want == &font) want = nullptr;
        }
        if (want != current) {
            add(current, run_begin, at);
            run_begin = at;
            current = want;
        }
    }
    add(current, run_begin, text.size());
    return out;
}

}  // namespace

TextLayout layout_text(const Font& font, const std::string& utf8, const TextLayoutOptions& options) {
    TextLayout layout;
    layout.pixel_size = options.pixel_size;
    if (utf8.empty()) return layout;

    const FontMetrics metrics = font.metrics(options.pixel_size);
    const float step = metrics.line_height * options.line_spacing;
    const float wrap_width = options.wrap ? options.box_width : 0;
    const float align_factor =
        options.align == TextAlign::left ? 0.0f : (options.align == TextAlign::center ? 0.5f : 1.0f);

    size_t paragraph_begin = 0;
    for (;;) {
        size_t newline = utf8.find('\n', paragraph_begin);
        size_t paragraph_end = newline == std::string::npos ? utf8.size() : newline;
        std::string text = utf8.substr(paragraph_begin, paragraph_end - paragraph_begin);
        if (!text.empty() && text.back() == '\r') text.pop_back();

        const Shaped shaped = shape_runs(font, text, options);
        const std::vector<PlacedGlyph>& glyphs = shaped.glyphs;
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
                layout.glyphs.push_back({glyphs[i].glyph_id, pen + glyphs[i].x_offset,
                                         line.baseline - glyphs[i].y_offset, paragraph_begin + glyphs[i].cluster,
                                         glyphs[i].x_advance, shaped.fonts[i]});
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
