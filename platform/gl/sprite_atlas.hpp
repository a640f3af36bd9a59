// Sprites packed into shared textures, so that an interface of many pictures samples few
// textures and draws in few calls. Each sprite is ringed by a copy of its own edge texels, so
// that filtering at its edges reads what a texture of its own, clamped to the edge, would read.
#pragma once

#include <optional>
#include <vector>

#include "engine/services/services.hpp"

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

// A square texture of sprites. Needs the GL context current.
//
// A page with smaller levels holds sprites drawn smaller than they are, each level of it holding
// each sprite's own smaller level (as smaller_levels makes them): a sprite whose sides divide
// by 2^kLevels sits on that grid, so that its texels in every level line up with its own
// texture's. It serves while a sprite is drawn at no less than 1/2^kLevels of its size. Few
// sprites are drawn smaller, so such a page starts small: a page's size is a power of two, which
// keeps the texels that its coordinates reach exactly those of a page of any other size.
class SpriteAtlasPage {
public:
    static constexpr int kSize = 1024;  // the largest page
    static constexpr int kLevels = 3;   // smaller levels of a page that has them
    explicit SpriteAtlasPage(bool levels = false, int size = kSize);
    ~SpriteAtlasPage();
    SpriteAtlasPage(const SpriteAtlasPage&) = delete;
    SpriteAtlasPage& operator=(const SpriteAtlasPage&) = delete;

    // Where the picture's texels landed (its lower left, past the ring), or nothing when the
    // page has no room for it (or, on a page with levels, its sides do not divide as they must).
    std::optional<ShelfPacker::Spot> add(const engine::Image& image);
    unsigned texture() const { return texture_; }
    int size() const { return size_; }
    // Whether a page with levels can take a picture of this size, and the size of a new one
    // for it: the smallest that holds it, from a quarter of the largest on.
    static bool fits_levels(int width, int height);
    static int levels_page_size(int width, int height);

private:
    bool levels_;
    int size_;
    unsigned texture_ = 0;
    ShelfPacker packer_;
};

// The picture with a ring of `ring` texels around it, each ring texel a copy of the nearest
// edge texel.
engine::Image ringed(const engine::Image& image, int ring = 1);

}  // namespace platform
