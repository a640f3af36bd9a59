// Reading back what a framebuffer holds, the same way on every GL host.
#pragma once

#include "engine/services/services.hpp"

namespace platform {

// The framebuffer bound for reading, `width` by `height` from its lower left, as RGBA8 with
// rows from the top; empty for a size of zero.
engine::Image read_framebuffer_pixels(int width, int height);

}  // namespace platform
