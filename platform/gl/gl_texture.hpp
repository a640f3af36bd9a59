// Texture uploads shared by the scene and the interface renderers.
#pragma once

#include <cstdint>

#include "engine/services/services.hpp"

namespace platform {

// An RGBA8 texture of the image (rows from the top go to t = 0 upwards), linear filtering,
// mipmapped when asked; 0 for an empty image.
unsigned upload_rgba_texture(const engine::Image& image, bool mipmaps);
// A coverage texture (one byte a texel in `pixels`) that samples as white with the coverage
// as alpha.
unsigned create_coverage_texture(int width, int height, const uint8_t* pixels);
void update_coverage_texture(unsigned texture, int width, int height, const uint8_t* pixels);
void delete_texture(unsigned texture);

}  // namespace platform
