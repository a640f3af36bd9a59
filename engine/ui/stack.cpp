/*
 * Lays out a run of rectangles so that an item that grows pushes the later ones on. Each item is
 * first fitted, then measured twice, as designed and as grown, and the difference decides its
 * push. Where it ends is recorded for the items after it. Measuring is in pixels, while the
 * results go into `moved` and `grown` in canvas units, so the designed fields stay untouched.
 */
#include "engine/ui/stack.hpp"

#include <algorithm>

#include "engine/object.hpp"
#include "engine/scene.hpp"
#include "engine/ui/text_fit.hpp"

namespace engine {

namespace {

// Positions along the run grow from the first item towards the last.
struct Axis {
    bool vertical;
    float sign;  // +1 where the run goes up or right
    // Coordinates are negated for down and left, so positions always rise along the run. Going
    // down, a rectangle from y 100 to 150 leads at -150 (its top) and trails at -100.
    float lead(const Rect& r) const {
        const float lo = vertical ? r.y : r.x, hi = vertical ? r.y + r.h : r.x + r.w;
        return sign > 0 ? lo : -hi;
    }
    float trail(const Rect& r) const {
        const float lo = vertical ? r.y : r.x, hi = vertical ? r.y + r.h : r.x + r.w;
        return sign > 0 ? hi : -lo;
    }
    float& of(Vec2& v) const { return vertical ? v.y : v.x; }
    // Whether two rectangles share some of the breadth across the run.
    bool face(const Rect& a, const Rect& b) const {
        // Strict comparisons: rectangles that only touch at an edge do not face each other.
        return vertical ? a.x < b.x + b.w && b.x < a.x + a.w : a.y < b.y + b.h && b.y < a.y + a.h;
    }
};

// Any other word, "down" included, runs down.
Axis axis_of(const std::string& direction) {
    if (direction == "up") return {true, 1};
    if (direction == "left") return {false, -1};
    if (direction == "right") return {false, 1};
    return {true, -1};
}

// The rectangle with some of the fitting set aside.
Rect rect_with(RectTransform& r, Vec2 grown, Vec2 moved) {
    // screen_rect reads the component itself, so the fields are swapped for the measurement and
    // then put back. Growth of the ancestors still counts.
    const Vec2 g = r.grown, m = r.moved;
    r.grown = grown;
    r.moved = moved;
    const Rect out = r.screen_rect();
    r.grown = g;
    r.moved = m;
    return out;
}

}  // namespace

void Stack::late_update() {
    // An enclosing stack calls arrange directly, which marks the frame and makes this call skip.
    if (arranged_in_ != scene().time().frame_count) arrange();
}

void Stack::arrange() {
    arranged_in_ = scene().time().frame_count;
    std::vector<RectTransform*> run;
    auto add = [&](GameObject* o) {
        if (!o || !o->active_in_hierarchy()) return;
        if (auto* r = o->get_component<RectTransform>()) run.push_back(r);
    };
    if (items.empty())
        for (GameObject* c : game_object().children()) add(c);
    else
        for (auto& ref : items) add(ref.get());

    const Axis ax = axis_of(direction);
    const Canvas* canvas = canvas_of(game_object());
    const float k = canvas ? canvas->scale_factor() : 1.0f;
    // What each placed item left: where its design ended, where it ends now, and its rectangle.
    struct Placed {
        float design_end, end;
        Rect rect;
    };
    std::vector<Placed> placed;
    float design_start = 0, start = 0, across = 0;
    for (RectTransform* r : run) {
        GameObject& o = r->game_object();
        if (auto* fit = o.get_component<TextFit>()) fit->fit();
        for (Stack* inner : o.get_components<Stack>())
            if (inner != this) inner->arrange();
        // Last frame's push must go before measuring, or it would count as part of the item's
        // place.
        ax.of(r->moved) = 0;
        const Rect design = rect_with(*r, {}, {});
        const Rect grown = r->screen_rect();
        if (placed.empty()) {
            design_start = ax.lead(design);
            start = ax.lead(grown);
        }
        float push = 0;
        if (clear) {
            // On past every earlier item it meets, until it meets none.
            const float length = ax.trail(grown) - ax.lead(grown);
            float lead = ax.lead(grown);
            // A hop past one item can land on another, so the passes repeat. Running right with
            // spacing 10, a 50 long item at 0 with earlier items at 0..40 and 45..80 goes to 50,
            // then to 90.
            for (bool moved_on = true; moved_on;) {
                moved_on = false;
                for (const Placed& p : placed) {
                    if (!ax.face(p.rect, grown)) continue;
                    if (lead < ax.trail(p.rect) && ax.lead(p.rect) < lead + length) {
                        lead = ax.trail(p.rect) + spacing * k;
                        moved_on = true;
                    }
                }
            }
            push = lead - ax.lead(grown);
        } else if (!placed.empty()) {
            // The designed distance from the item before it, or at least the spacing.
            const Placed& p = placed.back();
            const float designed_gap = ax.lead(design) - p.design_end;
            const float gap = spacing > 0 ? std::max(designed_gap, spacing * k) : designed_gap;
            // Items are pushed on but never pulled back. If the item before was designed to end at
            // 100 and now ends at 130, one designed at 110 keeps its gap of 10 and is pushed by
            // 30.
            push = std::max(0.0f, p.end + gap - ax.lead(grown));
        }
        // Back to canvas units and the axis's real direction: 30 pixels down at k 2 is moved.y =
        // -15.
        ax.of(r->moved) = ax.sign * push / k;
        // screen_rect is read after `moved` is set, so the stored rectangle includes the push.
        placed.push_back({ax.trail(design), ax.trail(grown) + push, r->screen_rect()});
        across = std::max(across, ax.vertical ? r->grown.x : r->grown.y);
    }
    // Waits for the whole run, as the largest growth is known only then.
    if (even)
        for (RectTransform* r : run) (ax.vertical ? r->grown.x : r->grown.y) = across;
    if (!hold) return;
    auto* own = game_object().get_component<RectTransform>();
    if (!own) return;
    // The run's length now less its designed length: 0..240 against 0..210 gives 30 pixels.
    const float grew = placed.empty() ? 0.0f : (placed.back().end - start) - (placed.back().design_end - design_start);
    ax.of(own->grown) = std::max(0.0f, grew / k);
    (ax.vertical ? own->grown.x : own->grown.y) = across;
}

}  // namespace engine
