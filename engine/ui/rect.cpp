/*
 * Resolves interface rectangles to screen pixels and works out what an object takes from its
 * ancestors. A canvas turns the screen size into one scale factor; a rectangle climbs to that
 * canvas, then each level is placed inside the one above with the factor. Nothing is cached, so a
 * changed field or screen size shows at the next query. The group queries climb the parent chain
 * in the same way.
 */
#include "engine/ui/rect.hpp"

#include <algorithm>
#include <vector>

#include "engine/scene.hpp"

namespace engine {

// Rectangles that do not meet give a zero size, not a negative one: x spans 0..10 and 20..30 give
// w = max(0, 10 - 20) = 0.
Rect Rect::intersect(const Rect& o) const {
    float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    float x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

float Canvas::scale_factor() const {
    const Scene& s = scene();
    // Returns before the floors below, so they do not apply without a reference resolution.
    if (reference_resolution.x <= 0 || reference_resolution.y <= 0) return 1;
    const float w = float(std::max(s.screen_width(), 1)), h = float(std::max(s.screen_height(), 1));
    float k;
    if (scale_mode == "short_side") {
        const float ref_short = std::min(reference_resolution.x, reference_resolution.y);
        const float ref_long = std::max(reference_resolution.x, reference_resolution.y);
        // For a 1920x1080 reference, a 1080x1350 screen gives min(1080/1080, 1350/1920), about
        // 0.70: the long side limits it.
        k = std::min(std::min(w, h) / ref_short, std::max(w, h) / ref_long);
    } else {
        // Logarithmic blend between matching width and height, as interface scalers do.
        float lw = std::log2(w / reference_resolution.x);
        float lh = std::log2(h / reference_resolution.y);
        // Blending logarithms lets opposite ratios cancel: width ratio 2 and height ratio 0.5 at
        // match 0.5 give 1, where a plain mean gives 1.25.
        k = std::pow(2.0f, lw + (lh - lw) * clamp01(match));
    }
    const float floor = h > w && portrait_min_scale > 0 ? portrait_min_scale : min_scale;
    return std::max(k, floor * s.screen_density());
}

bool Canvas::narrow() const {
    const Scene& s = scene();
    if (s.screen_height() > s.screen_width()) return true;
    return narrow_width > 0 && float(s.screen_width()) / scale_factor() < narrow_width;
}

float Canvas::min_text_size() const { return min_text_pixels * scene().screen_density(); }

const Canvas* canvas_of(const GameObject& o) {
    for (const GameObject* p = &o; p; p = p->parent())
        if (auto* c = p->get_component<Canvas>()) return c;
    return nullptr;
}

Rect RectTransform::screen_rect() const {
    // Each rectangle is placed in its parent's, up to a canvas (which fills the screen) or to an
    // object with no parent rectangle (placed in the screen). Every level below that top has the
    // same nearest canvas, so its scale is looked up once.
    std::vector<const RectTransform*> chain;
    const Canvas* canvas = nullptr;
    for (const RectTransform* rt = this; rt;) {
        const GameObject& o = rt->game_object();
        // The assignment keeps the canvas that ended the climb. It is null when the climb ended
        // for want of a parent rectangle.
        if ((canvas = o.get_component<Canvas>())) break;
        chain.push_back(rt);
        const GameObject* p = o.parent();
        rt = p ? p->get_component<RectTransform>() : nullptr;
    }
    const Scene& s = game_object().scene();
    Rect r{0, 0, float(s.screen_width()), float(s.screen_height())};
    if (chain.empty()) return r;
    // A canvas may still stand above a parent that has no rectangle; it sets the scale, though the
    // placing starts from the whole screen.
    if (!canvas) canvas = canvas_of(chain.back()->game_object());
    const float k = canvas ? canvas->scale_factor() : 1.0f;
    // Outermost first, since each level needs its parent's finished pixels.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) r = (*it)->place_in(r, k);
    return r;
}

// The anchor span is already in pixels, so only the size and position fields are multiplied by k.
// With a parent 1000 wide, anchors and pivot at 0.5, size 100 and k 2, w is 200 and x is 500 - 100
// = 400.
Rect RectTransform::place_in(const Rect& parent, float k) const {
    float ax0 = parent.x + parent.w * anchor_min.x, ay0 = parent.y + parent.h * anchor_min.y;
    float ax1 = parent.x + parent.w * anchor_max.x, ay1 = parent.y + parent.h * anchor_max.y;
    float w = (ax1 - ax0) + (size_delta.x + grown.x) * k, h = (ay1 - ay0) + (size_delta.y + grown.y) * k;
    // The pivot sits at the anchors' reference point plus the anchored position.
    float rx = ax0 + (ax1 - ax0) * pivot.x + (anchored_position.x + moved.x) * k;
    float ry = ay0 + (ay1 - ay0) * pivot.y + (anchored_position.y + moved.y) * k;
    return {rx - w * pivot.x, ry - h * pivot.y, w, h};
}

Vec2 RectTransform::size() const {
    const Canvas* canvas = canvas_of(game_object());
    float k = canvas ? canvas->scale_factor() : 1.0f;
    Rect r = screen_rect();
    return {r.w / k, r.h / k};
}

// Alphas multiply: 0.5 inside 0.5 gives 0.25.
float effective_alpha(const GameObject& obj) {
    float a = 1;
    for (const GameObject* p = &obj; p; p = p->parent())
        if (auto* g = p->get_component<CanvasGroup>()) a *= g->alpha;
    return a;
}

// One group that is off decides it; a group nested inside cannot switch it back on.
bool effective_interactable(const GameObject& obj) {
    for (const GameObject* p = &obj; p; p = p->parent())
        if (auto* g = p->get_component<CanvasGroup>(); g && !g->interactable) return false;
    return true;
}

bool effective_blocks_raycasts(const GameObject& obj) {
    for (const GameObject* p = &obj; p; p = p->parent())
        if (auto* g = p->get_component<CanvasGroup>(); g && !g->blocks_raycasts) return false;
    return true;
}

}  // namespace engine
