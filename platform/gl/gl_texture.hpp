// Texture uploads shared by the scene and the interface renderers.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/services/services.hpp"

namespace platform {

// An RGBA8 texture of the image (rows from the top go to t = 0 upwards), linear filtering,
// mipmapped when asked; 0 for an empty image.
unsigned upload_rgba_texture(const engine::Image& image, bool mipmaps);
// Gives a texture made from `image` its smaller levels, and trilinear filtering.
void add_mipmaps(unsigned texture, const engine::Image& image);
// The levels below an RGBA image, each half the one above (rounded down, at least 1), its texels
// sampled bilinearly from the level above at their centres: what a GL's own mipmap generation
// makes, without the shader a software renderer compiles for it first (tens of milliseconds,
// at start-up).
std::vector<engine::Image> smaller_levels(const engine::Image& image);
// Coverage (one byte a texel) as RGBA texels of white with the coverage as alpha. WebGL 2 has
// no texture swizzle, so a one-channel texture cannot be read as alpha everywhere; four
// channels read the same on every GL.
std::vector<uint8_t> coverage_as_rgba(int width, int height, const uint8_t* coverage);
void delete_texture(unsigned texture);

// Square RGBA8 layers of one size in one array texture, with `levels` smaller levels below each
// (trilinear filtering then, else linear), so that one sampler reaches pictures of many pages.
// Needs the GL context current.
class LayeredTexture {
public:
    LayeredTexture(int size, int levels) : size_(size), levels_(levels) {}
    ~LayeredTexture();
    LayeredTexture(const LayeredTexture&) = delete;
    LayeredTexture& operator=(const LayeredTexture&) = delete;

    // Makes room for `layers` layers. What the layers there hold is kept: they are copied on the
    // GL into a texture with room for all, and the old one let go.
    void reserve(int layers);
    // Texels of level `level` of a layer there, rows in GL order (the first is t = 0).
    void write(int layer, int level, int x, int y, int width, int height, const uint8_t* rgba);
    unsigned texture() const { return texture_; }
    int size() const { return size_; }
    int levels() const { return levels_; }
    int layers() const { return layers_; }

private:
    int size_, levels_;
    int layers_ = 0;
    unsigned texture_ = 0;
};

}  // namespace platform
