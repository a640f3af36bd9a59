// Shaping a run of text with HarfBuzz, as both font back ends do: the glyphs of the font the
// shaper is made over, with advances and offsets from font units into pixels by `scale`.
#pragma once

#include <hb.h>

#include <string>
#include <vector>

#include "platform/text/font_rasterizer.hpp"

namespace platform {

inline std::vector<PlacedGlyph> shape_with_harfbuzz(hb_font_t* shaper, const std::string& utf8, float scale) {
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf8(buffer, utf8.data(), static_cast<int>(utf8.size()), 0, static_cast<int>(utf8.size()));
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(shaper, buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
    std::vector<PlacedGlyph> glyphs(count);
    for (unsigned i = 0; i < count; ++i) {
        glyphs[i].glyph_id = info[i].codepoint;
        glyphs[i].cluster = info[i].cluster;
        glyphs[i].x_advance = pos[i].x_advance * scale;
        glyphs[i].y_advance = pos[i].y_advance * scale;
        glyphs[i].x_offset = pos[i].x_offset * scale;
        glyphs[i].y_offset = pos[i].y_offset * scale;
    }
    hb_buffer_destroy(buffer);
    return glyphs;
}

}  // namespace platform
