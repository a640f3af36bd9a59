/*
 * Paints a finished layout into an RGBA image in memory. Each glyph's coverage bitmap comes from
 * its font's cache, is placed at a whole pixel and clipped, then its covered pixels are mixed in
 * one by one, in layout order.
 */
#include "platform/text/text_image.hpp"

#include <cmath>

namespace platform {
namespace {

uint8_t to_byte(float v) { return static_cast<uint8_t>(std::lround(engine::clamp01(v) * 255.0f)); }

void blend(uint8_t* dst, const engine::Color& c, float coverage) {
    const float src_a = engine::clamp01(c.a) * coverage;
    // Leaving here also keeps out_a above zero for the division below.
    if (src_a <= 0) return;
    const float dst_a = dst[3] / 255.0f;
    const float out_a = src_a + dst_a * (1 - src_a);
    const float src[3] = {engine::clamp01(c.r), engine::clamp01(c.g), engine::clamp01(c.b)};
    for (int k = 0; k < 3; ++k) {
        const float d = dst[k] / 255.0f;
        // Dividing by out_a keeps colour unpremultiplied: half-covered opaque white over a fully
        // transparent pixel stays 255 with alpha 128, not grey.
        dst[k] = to_byte((src[k] * src_a + d * dst_a * (1 - src_a)) / out_a);
    }
    dst[3] = to_byte(out_a);
}

}  // namespace

void draw_text(engine::Image& target, const Font& font, const TextLayout& layout, float left, float top,
               engine::Color color) {
    if (target.rgba.size() != static_cast<size_t>(target.width) * static_cast<size_t>(target.height) * 4) return;
    // Bitmaps exist only at whole sizes, so a 15.6 layout draws 16-pixel glyphs at positions
    // computed for 15.6.
    const int pixel_size = static_cast<int>(std::lround(layout.pixel_size));
    for (const LaidOutGlyph& g : layout.glyphs) {
        const GlyphBitmap& bm = (g.font ? *g.font : font).glyph_bitmap(g.glyph_id, pixel_size);
        const int x0 = static_cast<int>(std::lround(left + g.x)) + bm.left;
        // Rows run downward but bm.top counts upward: baseline 20 with top 12 starts at row 8.
        const int y0 = static_cast<int>(std::lround(top + g.y)) - bm.top;
        for (int y = 0; y < bm.height; ++y) {
            const int ty = y0 + y;
            if (ty < 0 || ty >= target.height) continue;
            for (int x = 0; x < bm.width; ++x) {
                const int tx = x0 + x;
                if (tx < 0 || tx >= target.width) continue;
                const uint8_t cov =
                    bm.coverage[static_cast<size_t>(y) * static_cast<size_t>(bm.width) + static_cast<size_t>(x)];
                if (cov == 0) continue;
                blend(
                    &target
                         .rgba[(static_cast<size_t>(ty) * static_cast<size_t>(target.width) + static_cast<size_t>(tx)) *
                               4],
                    color, cov / 255.0f);
            }
        }
    }
}

}  // namespace platform
