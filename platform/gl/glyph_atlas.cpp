/*
 * Packs glyph bitmaps into square pages, in rows called shelves that fill from left to right and
 * stack downwards. glyph() looks in its cache first; on a miss it asks the font for the bitmap,
 * has place() find a spot, copies the coverage there and raises the page's version. Nothing is
 * ever evicted, so a placed glyph keeps its spot.
 */
#include "platform/gl/glyph_atlas.hpp"

#include <algorithm>
#include <cstring>

namespace platform {

namespace {
// Empty texels between glyphs, so that filtering never reads a neighbour.
constexpr int kPad = 1;
}  // namespace

bool GlyphAtlas::place(int w, int h, int& page, int& x, int& y) {
    if (w + kPad > page_size_ || h + kPad > page_size_) return false;
    for (size_t p = 0; p <= pages_.size(); ++p) {
        if (p == pages_.size()) {
            CoveragePage fresh;
            fresh.size = page_size_;
            fresh.pixels.assign(static_cast<size_t>(page_size_) * static_cast<size_t>(page_size_), 0);
            pages_.push_back(std::move(fresh));
            shelves_.emplace_back();
        }
        auto& shelves = shelves_[p];
        // The lowest shelf that is tall enough and has room; shelves are no more than a third
        // taller than the glyph, so that small glyphs do not waste tall shelves.
        for (Shelf& s : shelves) {
            // A glyph 12 high accepts shelves from 12 to 12 + 4 + 2 = 18 high. The extra 2 matters
            // for tiny glyphs, where a third rounds down to 0.
            if (s.height >= h && s.height <= h + h / 3 + 2 && s.x + w + kPad <= page_size_) {
                page = static_cast<int>(p);
                x = s.x;
                y = s.y;
                s.x += w + kPad;
                return true;
            }
        }
        int top = shelves.empty() ? kPad : shelves.back().y + shelves.back().height + kPad;
        if (top + h + kPad <= page_size_) {
            // On a fresh page a 10x12 glyph goes to (1, 1); the next on its shelf starts at x =
            // 12, and the next shelf at y = 14.
            shelves.push_back({top, h, kPad + w + kPad});
            page = static_cast<int>(p);
            x = kPad;
            y = top;
            return true;
        }
    }
    return false;
}

const AtlasGlyph& GlyphAtlas::glyph(const Font& font, uint32_t glyph_id, int pixel_size) {
    // The key holds the font's address, so a font must stay in place while the atlas is in use.
    auto key = std::make_tuple(&font, glyph_id, pixel_size);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    // Stored before the bitmap is examined, so blank glyphs are cached too. References into the
    // map survive later insertions.
    AtlasGlyph& g = glyphs_[key];
    const GlyphBitmap& bm = font.glyph_bitmap(glyph_id, pixel_size);
    g.left = bm.left;
    g.top = bm.top;
    if (bm.width <= 0 || bm.height <= 0) return g;
    if (!place(bm.width, bm.height, g.page, g.x, g.y)) return g;
    g.width = bm.width;
    g.height = bm.height;
    // Taken only after place(), which may add a page and so move the others.
    CoveragePage& page = pages_[static_cast<size_t>(g.page)];
    for (int row = 0; row < bm.height; ++row)
        std::memcpy(
            &page.pixels[static_cast<size_t>(g.y + row) * static_cast<size_t>(page_size_) + static_cast<size_t>(g.x)],
            &bm.coverage[static_cast<size_t>(row) * static_cast<size_t>(bm.width)], static_cast<size_t>(bm.width));
    ++page.version;
    return g;
}

}  // namespace platform
