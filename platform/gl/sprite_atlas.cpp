#include "platform/gl/sprite_atlas.hpp"

#include <algorithm>
#include <cstring>

#include "platform/gl/gl.hpp"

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

SpriteAtlasPage::SpriteAtlasPage() {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glBindTexture(GL_TEXTURE_2D, 0);
}

SpriteAtlasPage::~SpriteAtlasPage() {
    if (texture_) glDeleteTextures(1, &texture_);
}

std::optional<ShelfPacker::Spot> SpriteAtlasPage::add(const engine::Image& image) {
    const std::optional<ShelfPacker::Spot> spot = packer_.place(image.width + 2, image.height + 2);
    if (!spot) return std::nullopt;
    const engine::Image r = ringed(image);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, spot->x, spot->y, r.width, r.height, GL_RGBA, GL_UNSIGNED_BYTE, r.rgba.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return ShelfPacker::Spot{spot->x + 1, spot->y + 1};
}

engine::Image ringed(const engine::Image& image) {
    engine::Image r;
    r.width = image.width + 2;
    r.height = image.height + 2;
    r.rgba.resize(size_t(r.width) * size_t(r.height) * 4);
    for (int y = 0; y < r.height; ++y) {
        const int sy = std::clamp(y - 1, 0, image.height - 1);
        const uint8_t* row = &image.rgba[size_t(sy) * size_t(image.width) * 4];
        uint8_t* out = &r.rgba[size_t(y) * size_t(r.width) * 4];
        std::memcpy(out, row, 4);
        std::memcpy(out + 4, row, size_t(image.width) * 4);
        std::memcpy(out + size_t(r.width - 1) * 4, row + size_t(image.width - 1) * 4, 4);
    }
    return r;
}

}  // namespace platform
