// Laid-out text drawn on the CPU into an engine::Image: for tests, and for building glyph
// atlases without a GL context.
#pragma once

#include "engine/math.hpp"
#include "engine/services/services.hpp"
#include "platform/text/text_layout.hpp"

namespace platform {

// Blends the glyphs over `target` ("over" with straight alpha), the layout's top-left at
// (left, top); what falls outside the image is clipped.
void draw_text(engine::Image& target, const Font& font, const TextLayout& layout, float left, float top,
               engine::Color color);

}  // namespace platform
