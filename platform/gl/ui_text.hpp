// Interface texts laid out the way they are drawn: in screen pixels, at the font size times the
// canvas scale, so that the measured height and the drawn one agree to the pixel.
#pragma once

#include <map>
#include <string>
#include <tuple>

#include "engine/ui/widgets.hpp"
#include "platform/text/font_rasterizer.hpp"
#include "platform/text/text_layout.hpp"

namespace platform {

// Canvas units to pixels for an interface element (1 outside a canvas).
float canvas_scale(const engine::GameObject& obj);
// The pixel size the text is rasterised at: its size on the canvas, never under the canvas's
// least text size.
int text_pixel_size(const engine::Text& text, float scale);
TextLayoutOptions text_layout_options(const engine::Text& text, float scale, float box_width_px);
// The same, with the canvas nearest the text already found (null when there is none).
int text_pixel_size(const engine::Text& text, float scale, const engine::Canvas* canvas);
TextLayoutOptions text_layout_options(const engine::Text& text, float scale, float box_width_px,
                                      const engine::Canvas* canvas);

// Layouts of the texts on screen, kept while they are in use: shaping every text every frame
// would cost more than drawing it.
class TextLayoutCache {
public:
    explicit TextLayoutCache(FontLibrary& fonts) : fonts_(fonts) {}
    const Font* font(const engine::Text& text);
    // Nullptr when no font is available.
    const TextLayout* layout(const engine::Text& text, float scale, float box_width_px);
    // The same, with the canvas nearest the text already found (null when there is none).
    const TextLayout* layout(const engine::Text& text, float scale, float box_width_px, const engine::Canvas* canvas);
    // Drops layouts not asked for since the previous call.
    void end_frame();
    FontLibrary& fonts() { return fonts_; }

private:
    using Key = std::tuple<const Font*, std::string, int, float, int, float>;
    struct Entry {
        TextLayout layout;
        bool used = true;
    };
    FontLibrary& fonts_;
    std::map<Key, Entry, std::less<>> cache_;
};

// Text::preferred_height through the real layout.
class FontTextMeasure : public engine::TextMeasure {
public:
    explicit FontTextMeasure(TextLayoutCache& layouts) : layouts_(layouts) {}
    float preferred_height(const engine::Text& text, float width) const override;
    float preferred_width(const engine::Text& text) const override;
    size_t index_at(const engine::Text& text, float width, float x) const override;

private:
    TextLayoutCache& layouts_;
};

}  // namespace platform
