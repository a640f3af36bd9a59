/*
 * Packs boxes onto shelves and writes pictures, ringed by their own edge texels, at the spots a
 * page hands out. A page asks its packer for room for the picture and its ring and returns the
 * corner past the ring; write_sprite steps back by the same ring, so the two must agree on its
 * width. No spot is given back, so a page only fills up.
 */
#include "platform/gl/sprite_atlas.hpp"

#include <algorithm>
#include <cstring>

namespace platform {

std::optional<ShelfPacker::Spot> ShelfPacker::place(int w, int h) {
    if (w <= 0 || h <= 0 || w > size_ || h > size_) return std::nullopt;
    // The shelf that wastes the least height, among those with room.
    Shelf* best = nullptr;
    for (Shelf& s : shelves_)
        if (s.height >= h && size_ - s.used >= w && (!best || s.height < best->height)) best = &s;
    if (!best) {
        if (size_ - top_ < h) return std::nullopt;
        // A shelf keeps the height of the box that opened it: one opened by a box 10 high takes no
        // box of 11 later.
        shelves_.push_back({top_, h, 0});
        top_ += h;
        best = &shelves_.back();
    }
    const Spot spot{best->used, best->y};
    best->used += w;
    return spot;
}

namespace {
constexpr int kGrid = 1 << SpriteAtlasPage::kLevels;  // texels of a cell side, on a page with levels
}

// A page with levels packs cells of kGrid texels, with a ring of kGrid texels (one in its
// smallest level).
SpriteAtlasPage::SpriteAtlasPage(bool levels, int layer)
    : levels_(levels), layer_(layer), packer_(levels ? kLevelsSize / kGrid : kSize) {}

bool SpriteAtlasPage::fits(bool levels, int width, int height) {
    if (width <= 0 || height <= 0) return false;
    if (!levels) return width + 2 <= kSize && height + 2 <= kSize;
    return width % kGrid == 0 && height % kGrid == 0 && width + 2 * kGrid <= kLevelsSize &&
           height + 2 * kGrid <= kLevelsSize;
}

std::optional<ShelfPacker::Spot> SpriteAtlasPage::place(int width, int height) {
    if (!fits(levels_, width, height)) return std::nullopt;
    if (levels_) {
        // Counted in cells of 8 texels: a 16 by 24 picture takes 4 by 5 cells with its ring, and
        // cell (0, 0) puts its corner at texel (8, 8).
        const auto cell = packer_.place(width / kGrid + 2, height / kGrid + 2);
        if (!cell) return std::nullopt;
        return ShelfPacker::Spot{(cell->x + 1) * kGrid, (cell->y + 1) * kGrid};
    }
    const auto spot = packer_.place(width + 2, height + 2);
    if (!spot) return std::nullopt;
    return ShelfPacker::Spot{spot->x + 1, spot->y + 1};
}

void write_sprite(LayeredTexture& texture, const SpriteAtlasPage& page, ShelfPacker::Spot spot,
                  const engine::Image& image) {
    if (!page.levels()) {
        const engine::Image r = ringed(image);
        texture.write(page.layer(), 0, spot.x - 1, spot.y - 1, r.width, r.height, r.rgba.data());
        return;
    }
    const std::vector<engine::Image> smaller = smaller_levels(image);
    for (int l = 0; l <= SpriteAtlasPage::kLevels; ++l) {
        // The ring shrinks with the level, 8, 4, 2, then 1 texel. Spots on such a page are
        // multiples of kGrid, so the shifts below lose nothing.
        const int ring = kGrid >> l;
        const engine::Image r = ringed(l == 0 ? image : smaller[size_t(l - 1)], ring);
        texture.write(page.layer(), l, (spot.x >> l) - ring, (spot.y >> l) - ring, r.width, r.height, r.rgba.data());
    }
}

engine::Image ringed(const engine::Image& image, int ring) {
    engine::Image r;
    r.width = image.width + 2 * ring;
    r.height = image.height + 2 * ring;
    r.rgba.resize(size_t(r.width) * size_t(r.height) * 4);
    for (int y = 0; y < r.height; ++y) {
        // Rows outside the picture repeat its first or last row, which also fills the corners. The
        // picture must have at least one texel.
        const int sy = std::clamp(y - ring, 0, image.height - 1);
        const uint8_t* row = &image.rgba[size_t(sy) * size_t(image.width) * 4];
        uint8_t* out = &r.rgba[size_t(y) * size_t(r.width) * 4];
        for (int k = 0; k < ring; ++k) {
            std::memcpy(out + size_t(k) * 4, row, 4);
            std::memcpy(out + size_t(ring + image.width + k) * 4, row + size_t(image.width - 1) * 4, 4);
        }
        std::memcpy(out + size_t(ring) * 4, row, size_t(image.width) * 4);
    }
    return r;
}

}  // namespace platform
