#include "platform/gl/ui_text.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <tuple>

#include "engine/object.hpp"

namespace platform {

float canvas_scale(const engine::GameObject& obj) {
    for (const engine::GameObject* p = &obj; p; p = p->parent())
        if (auto* c = p->get_component<engine::Canvas>()) return c->scale_factor();
    return 1;
}

int text_pixel_size(const engine::Text& text, float scale) {
    return text_pixel_size(text, scale, engine::canvas_of(text.game_object()));
}

int text_pixel_size(const engine::Text& text, float scale, const engine::Canvas* canvas) {
    int px = std::max(1, static_cast<int>(std::lround(static_cast<float>(text.font_size) * scale)));
    if (canvas) px = std::max(px, static_cast<int>(std::ceil(canvas->min_text_size())));
    return px;
}

TextLayoutOptions text_layout_options(const engine::Text& text, float scale, float box_width_px) {
    return text_layout_options(text, scale, box_width_px, engine::canvas_of(text.game_object()));
}

TextLayoutOptions text_layout_options(const engine::Text& text, float scale, float box_width_px,
                                      const engine::Canvas* canvas) {
    TextLayoutOptions o;
    o.pixel_size = static_cast<float>(text_pixel_size(text, scale, canvas));
    o.box_width = box_width_px;
    o.wrap = true;
    o.line_spacing = text.line_spacing;
    switch (text.alignment) {
        case engine::TextAlign::upper_left:
        case engine::TextAlign::middle_left:
        case engine::TextAlign::lower_left: o.align = TextAlign::left; break;
        case engine::TextAlign::upper_center:
        case engine::TextAlign::middle_center:
        case engine::TextAlign::lower_center: o.align = TextAlign::center; break;
        default: o.align = TextAlign::right; break;
    }
    return o;
}

const Font* TextLayoutCache::font(const engine::Text& text) { return fonts_.get(text.font); }

const TextLayout* TextLayoutCache::layout(const engine::Text& text, float scale, float box_width_px) {
    return layout(text, scale, box_width_px, engine::canvas_of(text.game_object()));
}

const TextLayout* TextLayoutCache::layout(const engine::Text& text, float scale, float box_width_px,
                                          const engine::Canvas* canvas) {
    const Font* f = font(text);
    if (!f) return nullptr;
    TextLayoutOptions o = text_layout_options(text, scale, box_width_px, canvas);
    // Looked up without copying the text: most texts were laid out in an earlier frame.
    const Probe wanted{
        f, text.text, static_cast<int>(o.pixel_size), o.box_width, static_cast<int>(o.align), o.line_spacing};
    auto it = cache_.find(wanted);
    if (it == cache_.end()) {
        const std::string family = text.font;
        o.fallback = [this, family](uint32_t cp) { return fonts_.covering(cp, family); };
        Key key{f, text.text, static_cast<int>(o.pixel_size), o.box_width, static_cast<int>(o.align), o.line_spacing};
        it = cache_.emplace(key, Entry{layout_text(*f, text.text, o), true}).first;
    }
    it->second.used = true;
    return &it->second.layout;
}

bool TextLayoutCache::may_show(const engine::Text& text, float scale, const engine::Rect& box,
                               const engine::Canvas* canvas, const engine::Rect& area) {
    const Font* f = font(text);
    if (!f) return true;
    const float px = static_cast<float>(text_pixel_size(text, scale, canvas));
    const FontMetrics m = f->metrics(px);
    const float ink = std::max(std::fabs(m.ink_above), std::fabs(m.ink_below));
    const float step = std::fabs(m.line_height * text.line_spacing);
    if (!(ink > 0) || !std::isfinite(step)) return true;
    // Every line holds a glyph or ends at a line break, and shaping gives a character a few
    // glyphs at most (an accent taken apart, a vowel sign split in two): fewer lines than four
    // for each byte, and one. The layout's top edge lies within the box or as far above it as
    // the layout is tall, and each glyph's ink within its font's box around its place on the
    // line, moved further by marks stacked on it (an em each at most) or drawn from a fallback
    // font (given two boxes of this font's).
    const float bytes = static_cast<float>(text.text.size());
    const float reach = (4 * bytes + 1) * step + (bytes + 2) * (px + 2 * ink) +
                        2 * (std::fabs(m.ascender) + std::fabs(m.descender)) + 4;
    const float low = box.y + std::min(box.h, 0.0f) - reach;
    const float high = box.y + std::max(box.h, 0.0f) + reach;
    return low < area.y + area.h && area.y < high;
}

void TextLayoutCache::end_frame() {
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (!it->second.used)
            it = cache_.erase(it);
        else {
            it->second.used = false;
            ++it;
        }
    }
}

float FontTextMeasure::preferred_height(const engine::Text& text, float width) const {
    const float k = canvas_scale(text.game_object());
    const TextLayout* l = layouts_.layout(text, k, width * k);
    if (!l) return 0;
    return l->height / k;
}

float FontTextMeasure::preferred_width(const engine::Text& text) const {
    const float k = canvas_scale(text.game_object());
    // A box wider than any line: nothing wraps.
    const TextLayout* l = layouts_.layout(text, k, 1e6f);
    if (!l) return 0;
    return l->width / k;
}

size_t FontTextMeasure::index_at(const engine::Text& text, float width, float x) const {
    const float k = canvas_scale(text.game_object());
    const TextLayout* l = layouts_.layout(text, k, width * k);
    if (!l) return 0;
    return platform::index_at(*l, x * k, text.text.size());
}

}  // namespace platform
