// Sprites packed into shared textures, so that an interface of many pictures samples few
// textures and draws in few calls. Each sprite is ringed by a copy of its own edge texels, so
// that filtering at its edges reads what a texture of its own, clamped to the edge, would read.
#pragma once

#include <optional>
#include <vector>

#include "engine/services/services.hpp"
#include "platform/gl/gl_texture.hpp"

namespace platform {

// Places boxes on shelves across a square page: each box on the lowest shelf it fits, else on
// a new shelf above.
class ShelfPacker {
public:
    explicit ShelfPacker(int size) : size_(size) {}
    struct Spot {
        int x, y;
    };
    // Where a box of w by h goes, or nothing when the page has no room for it.
    std::optional<Spot> place(int w, int h);

private:
    struct Shelf {
        int y, height, used;
    };
    int size_;
    int top_ = 0;  // the first row above every shelf
    std::vector<Shelf> shelves_;
};

// A square page of sprites: one layer of a LayeredTexture, where its sprites are written.
//
// A page with smaller levels holds sprites drawn smaller than they are, each level of it holding
// each sprite's own smaller level (as smaller_levels makes them): a sprite whose sides divide
// by 2^kLevels sits on that grid, so that its texels in every level line up with its own
// texture's. It serves while a sprite is drawn at no less than 1/2^kLevels of its size. Few
// sprites are drawn smaller, so such pages are small: a page's size is a power of two, which
// keeps the texels that its coordinates reach exactly those of a page of any other size.
class SpriteAtlasPage {
public:
    static constexpr int kSize = 1024;       // a page without levels
    static constexpr int kLevelsSize = 256;  // a page with levels
    static constexpr int kLevels = 3;        // smaller levels of a page that has them
    SpriteAtlasPage(bool levels, int layer);

    // Where a picture of that size goes (its lower left, past the ring), or nothing when the
    // page has no room for it (or, on a page with levels, its sides do not divide as they must).
    std::optional<ShelfPacker::Spot> place(int width, int height);
    int layer() const { return layer_; }
    bool levels() const { return levels_; }
    int size() const { return levels_ ? kLevelsSize : kSize; }
    // Whether a page with (or without) levels can take a picture of this size at all.
    static bool fits(bool levels, int width, int height);

private:
    bool levels_;
    int layer_;
    ShelfPacker packer_;
};

// Writes a picture to where a page placed it, with its ring (and its smaller levels, on a page
// with levels), into the page's layer of `texture`.
void write_sprite(LayeredTexture& texture, const SpriteAtlasPage& page, ShelfPacker::Spot spot,
                  const engine::Image& image);

// The picture with a ring of `ring` texels around it, each ring texel a copy of the nearest
// edge texel.
engine::Image ringed(const engine::Image& image, int ring = 1);

}  // namespace platform
