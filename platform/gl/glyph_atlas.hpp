// Glyph bitmaps packed into shared coverage pages, so that a whole interface of text draws from
// a few textures. Pages are CPU images; the interface renderer uploads those that changed.
#pragma once

#include <cstdint>
#include <map>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/text/font_rasterizer.hpp"

namespace platform {

// One 8-bit coverage page, rows from the top.
struct CoveragePage {
    int size = 0;
    std::vector<uint8_t> pixels;
    int version = 0;  // raised whenever pixels change
};

struct AtlasGlyph {
    int page = -1;     // -1: nothing to draw (a space)
    int x = 0, y = 0;  // top-left texel in the page
    int width = 0, height = 0;
    int left = 0, top = 0;  // as in GlyphBitmap
};

class GlyphAtlas {
public:
    explicit GlyphAtlas(int page_size = 1024) : page_size_(page_size) {}

    // Rasterises and packs on first use.
    const AtlasGlyph& glyph(const Font& font, uint32_t glyph_id, int pixel_size);
    const std::vector<CoveragePage>& pages() const { return pages_; }
    int page_size() const { return page_size_; }

private:
    struct Shelf {
        int y, height, x;
    };
    bool place(int w, int h, int& page, int& x, int& y);
    int page_size_;
    std::vector<CoveragePage> pages_;
    std::vector<std::vector<Shelf>> shelves_;
    struct KeyHash {
        size_t operator()(const std::tuple<const Font*, uint32_t, int>& k) const {
            const size_t a = std::hash<const Font*>()(std::get<0>(k));
            return a ^ (size_t(std::get<1>(k)) * 0x9E3779B97F4A7C15ull) ^ (size_t(std::get<2>(k)) << 40);
        }
    };
    std::unordered_map<std::tuple<const Font*, uint32_t, int>, AtlasGlyph, KeyHash> glyphs_;
};

}  // namespace platform
