// Interface rectangles. A rectangle sits in its parent's rectangle by anchors (fractions of the
// parent), a pivot, an anchored position and a size delta, all in canvas units. The canvas maps
// canvas units to screen pixels (origin lower left) with one scale factor.
#pragma once

#include <string>

#include "engine/component.hpp"

namespace engine {

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;  // lower-left corner and size, in pixels
    bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    Rect intersect(const Rect& o) const;
};

class RectTransform : public Component {
public:
    Vec2 anchor_min{0.5f, 0.5f}, anchor_max{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchored_position;
    Vec2 size_delta{100, 100};
    // What fitting added at run time (TextFit, Stack), in canvas units: the rectangle grows by
    // `grown` about its pivot and moves by `moved`. The designed placing above stays as the
    // scene wrote it, so slides and screen layouts keep working on it.
    Vec2 grown, moved;

    // The rectangle on screen, in pixels.
    Rect screen_rect() const;
    // This rectangle within a parent's, with canvas units of `k` pixels.
    Rect place_in(const Rect& parent, float k) const;
    // The size in canvas units.
    Vec2 size() const;
};

// The root of an interface tree. With a reference resolution, canvas units scale with the
// screen; without one, a canvas unit is a pixel. `scale_mode` "match" blends matching the
// width and the height by `match`; "short_side" scales by the screen's short side over the
// reference's short side, but no further than lets the long side hold the reference's long
// side, so one layout serves a screen either way round.
class Canvas : public Component {
public:
    Vec2 reference_resolution{0, 0};
    float match = 0.5f;  // 0 match width, 1 match height
    std::string scale_mode = "match";
    // Floors in pixels per density-independent pixel: a canvas unit is never smaller than
    // `min_scale` of them (`portrait_min_scale` on a screen taller than wide, when set: a phone
    // held upright needs its fewer units larger), and no text is drawn smaller than
    // `min_text_pixels`.
    float min_scale = 0;
    float portrait_min_scale = 0;
    float min_text_pixels = 0;
    // The canvas is narrow on a screen taller than wide, or when it is fewer than this many
    // canvas units wide: layouts (ScreenLayout) take their narrow form.
    float narrow_width = 0;
    int sort_order = 0;
    float scale_factor() const;
    bool narrow() const;
    // The least text size in pixels.
    float min_text_size() const;
};

// The canvas an interface object belongs to, or null.
const Canvas* canvas_of(const GameObject& o);

// Fades and gates a subtree of the interface.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocks_raycasts = true;
};

// The chain of canvas groups above (and on) an object.
float effective_alpha(const GameObject& obj);
bool effective_interactable(const GameObject& obj);
bool effective_blocks_raycasts(const GameObject& obj);

}  // namespace engine
