#include "platform/gl/sprite_atlas.hpp"

#include <algorithm>
#include <cstring>

#include "platform/gl/gl.hpp"
#include "platform/gl/gl_texture.hpp"

namespace platform {

using namespace platform::gl;

std::optional<ShelfPacker::Spot> ShelfPacker::place(int w, int h) {
    if (w <= 0 || h <= 0 || w > size_ || h > size_) return std::nullopt;
    // The shelf that wastes the least height, among those with room.
    Shelf* best = nullptr;
    for (Shelf& s : shelves_)
        if (s.height >= h && size_ - s.used >= w && (!best || s.height < best->height)) best = &s;
    if (!best) {
        if (size_ - top_ < h) return std::nullopt;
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
SpriteAtlasPage::SpriteAtlasPage(bool levels, int size)
    : levels_(levels), size_(size), packer_(levels ? size / kGrid : size) {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    const int last = levels ? kLevels : 0;
    for (int l = 0; l <= last; ++l)
        glTexImage2D(GL_TEXTURE_2D, l, GL_RGBA8, size >> l, size >> l, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, last);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, levels ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glBindTexture(GL_TEXTURE_2D, 0);
}

bool SpriteAtlasPage::fits_levels(int width, int height) {
    return width > 0 && height > 0 && width % kGrid == 0 && height % kGrid == 0 && width + 2 * kGrid <= kSize &&
           height + 2 * kGrid <= kSize;
}

int SpriteAtlasPage::levels_page_size(int width, int height) {
    int size = kSize / 4;
    while (size < kSize && (width + 2 * kGrid > size || height + 2 * kGrid > size)) size *= 2;
    return size;
}

SpriteAtlasPage::~SpriteAtlasPage() {
    if (texture_) glDeleteTextures(1, &texture_);
}

std::optional<ShelfPacker::Spot> SpriteAtlasPage::add(const engine::Image& image) {
    if (levels_) {
        if (!fits_levels(image.width, image.height)) return std::nullopt;
        const auto cell = packer_.place(image.width / kGrid + 2, image.height / kGrid + 2);
        if (!cell) return std::nullopt;
        const int x = (cell->x + 1) * kGrid, y = (cell->y + 1) * kGrid;  // the sprite's corner, level 0
        const std::vector<engine::Image> smaller = smaller_levels(image);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        for (int l = 0; l <= kLevels; ++l) {
            const int ring = kGrid >> l;
            const engine::Image r = ringed(l == 0 ? image : smaller[size_t(l - 1)], ring);
            glTexSubImage2D(GL_TEXTURE_2D, l, (x >> l) - ring, (y >> l) - ring, r.width, r.height, GL_RGBA,
                            GL_UNSIGNED_BYTE, r.rgba.data());
        }
        glBindTexture(GL_TEXTURE_2D, 0);
        return ShelfPacker::Spot{x, y};
    }
    const std::optional<ShelfPacker::Spot> spot = packer_.place(image.width + 2, image.height + 2);
    if (!spot) return std::nullopt;
    const engine::Image r = ringed(image);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, spot->x, spot->y, r.width, r.height, GL_RGBA, GL_UNSIGNED_BYTE, r.rgba.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return ShelfPacker::Spot{spot->x + 1, spot->y + 1};
}

engine::Image ringed(const engine::Image& image, int ring) {
    engine::Image r;
    r.width = image.width + 2 * ring;
    r.height = image.height + 2 * ring;
    r.rgba.resize(size_t(r.width) * size_t(r.height) * 4);
    for (int y = 0; y < r.height; ++y) {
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
