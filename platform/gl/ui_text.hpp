// Interface texts laid out the way they are drawn: in screen pixels, at the font size times the
// canvas scale, so that the measured height and the drawn one agree to the pixel.
#pragma once

#include <map>
#include <string>
#include <string_view>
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
    // Whether any of the text's ink can fall inside `area` (screen pixels, y up) when it is laid
    // out in `box` and drawn there: a bound that needs no shaping, so that a text far above or
    // below what is seen (a row deep in a list) is laid out only once it comes near.
    bool may_show(const engine::Text& text, float scale, const engine::Rect& box, const engine::Canvas* canvas,
                  const engine::Rect& area);
    // Drops layouts not asked for since the previous call.
    void end_frame();
    FontLibrary& fonts() { return fonts_; }

private:
    using Key = std::tuple<const Font*, std::string, int, float, int, float>;
    // The same key with its text borrowed, for lookups that copy nothing.
    using Probe = std::tuple<const Font*, std::string_view, int, float, int, float>;
    // Orders keys and probes alike, each seen as a probe (tuples of different element types do
    // not compare with one another on every compiler).
    struct KeyLess {
        using is_transparent = void;
        static Probe probe(const Key& k) {
            return {std::get<0>(k), std::get<1>(k), std::get<2>(k), std::get<3>(k), std::get<4>(k), std::get<5>(k)};
        }
        static const Probe& probe(const Probe& p) { return p; }
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return probe(a) < probe(b);
        }
    };
    struct Entry {
        TextLayout layout;
        bool used = true;
    };
    FontLibrary& fonts_;
    std::map<Key, Entry, KeyLess> cache_;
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
