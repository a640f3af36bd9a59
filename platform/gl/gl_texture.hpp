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
// A coverage texture (one byte a texel in `pixels`) that samples as white with the coverage
// as alpha.
unsigned create_coverage_texture(int width, int height, const uint8_t* pixels);
void update_coverage_texture(unsigned texture, int width, int height, const uint8_t* pixels);
void delete_texture(unsigned texture);

}  // namespace platform
