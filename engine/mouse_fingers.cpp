/*
 * Turns mouse events into touches 0 and 1 on the scene's input, passing on the mouse position and
 * wheel too. One drag state says which gesture owns the two touches, so a new one starts only when
 * none is under way. Left drags and pans follow press(), move() and release() directly; a wheel
 * pinch is begun and topped up by wheel(), then played out and ended by update().
 */
#include "engine/mouse_fingers.hpp"

#include <algorithm>
#include <cmath>

#include "engine/scene.hpp"
#include "engine/ui/rect.hpp"
#include "engine/ui/widgets.hpp"

namespace engine {

namespace {

constexpr float kOffset = MouseFingers::kFingerOffset;

int button_index(MouseFingers::Button b) {
    return b == MouseFingers::Button::left ? 0 : b == MouseFingers::Button::right ? 1 : 2;
}

// The scroll view under a point, if the interface there is one or sits in one.
ScrollRect* scroll_view_at(Scene& scene, Vec2 p) {
    auto hits = scene.events().raycast(p);
    if (hits.empty()) return nullptr;
    // Only the first hit is looked at, then its ancestors, so a wheel turn over a label inside a
    // list still finds the list.
    for (GameObject* o = hits.front(); o; o = o->parent())
        if (auto* s = o->get_component<ScrollRect>(); s && s->enabled() && s->vertical) return s;
    return nullptr;
}

}  // namespace

// Lifts no touches, unlike release_all(), which sends the touch_up calls before it comes here.
void MouseFingers::reset() {
    drag_ = Drag::none;
    pinch_left_ = 0;
    pinch_started_ = false;
}

void MouseFingers::release_all(Scene& scene) {
    Input& in = scene.input();
    if (drag_ == Drag::left) in.touch_up(0, pointer_);
    if (drag_ == Drag::pan) {
        in.touch_up(0, pointer_ + Vec2{-kOffset, 0});
        in.touch_up(1, pointer_ + Vec2{kOffset, 0});
        in.mouse_button(button_index(pan_button_), false);
    }
    if (drag_ == Drag::pinch) {
        in.touch_up(0, pinch_center_ + Vec2{-pinch_half_, 0});
        in.touch_up(1, pinch_center_ + Vec2{pinch_half_, 0});
    }
    reset();
}

void MouseFingers::move(Scene& scene, Vec2 p) {
    Input& in = scene.input();
    pointer_ = p;
    in.mouse_move(pointer_);
    if (drag_ == Drag::left) in.touch_move(0, pointer_);
    if (drag_ == Drag::pan) {
        in.touch_move(0, pointer_ + Vec2{-kOffset, 0});
        in.touch_move(1, pointer_ + Vec2{kOffset, 0});
    }
}

void MouseFingers::press(Scene& scene, Button b, Vec2 p) {
    Input& in = scene.input();
    pointer_ = p;
    in.mouse_move(pointer_);
    if (b == Button::left) {
        if (drag_ != Drag::none) return;
        drag_ = Drag::left;
        in.touch_down(0, pointer_);
        return;
    }
    in.mouse_button(button_index(b), true);
    if (drag_ != Drag::none) return;
    drag_ = Drag::pan;
    pan_button_ = b;
    in.touch_down(0, pointer_ + Vec2{-kOffset, 0});
    in.touch_down(1, pointer_ + Vec2{kOffset, 0});
}

void MouseFingers::release(Scene& scene, Button b, Vec2 p) {
    Input& in = scene.input();
    pointer_ = p;
    in.mouse_move(pointer_);
    if (b == Button::left) {
        if (drag_ == Drag::left) {
            in.touch_up(0, pointer_);
            drag_ = Drag::none;
        }
        return;
    }
    in.mouse_button(button_index(b), false);
    // Only the button that began the pan ends it; letting go of the other one meanwhile changes
    // just its mouse state.
    if (drag_ == Drag::pan && b == pan_button_) {
        in.touch_up(0, pointer_ + Vec2{-kOffset, 0});
        in.touch_up(1, pointer_ + Vec2{kOffset, 0});
        drag_ = Drag::none;
    }
}

void MouseFingers::wheel(Scene& scene, float notches) {
    scene.input().mouse_wheel(notches);
    if (drag_ == Drag::left || drag_ == Drag::pan) return;
    if (drag_ == Drag::none) {
        if (ScrollRect* s = scroll_view_at(scene, pointer_)) {
            GameObject* c = s->content.get();
            auto* r = c ? c->get_component<RectTransform>() : nullptr;
            // A scroll view without usable content still swallows the wheel; no pinch starts
            // behind it.
            if (!r) return;
            r->anchored_position.y -= notches * kScrollPerNotch;
            s->set_vertical_normalized_position(s->vertical_normalized_position());
            return;
        }
        if (scene.events().is_pointer_over_ui(pointer_)) return;
        drag_ = Drag::pinch;
        pinch_center_ = pointer_;
        pinch_half_ = kOffset;
        pinch_started_ = false;
        pinch_idle_ = 0;
        scene.input().touch_down(0, pinch_center_ + Vec2{-pinch_half_, 0});
        scene.input().touch_down(1, pinch_center_ + Vec2{pinch_half_, 0});
    }
    // Adds up during a pinch: two quick notches up leave 24 pixels to spread, and a notch down
    // takes 12 back.
    pinch_left_ += notches * kSpreadPerNotch;
}

void MouseFingers::update(Scene& scene) {
    if (drag_ != Drag::pinch) return;
    Input& in = scene.input();
    // The frame the fingers go down shows no movement; spreading starts with the next one.
    if (!pinch_started_) {
        pinch_started_ = true;
        return;
    }
    if (pinch_left_ != 0) {
        const float step_size = kSpreadPerNotch / float(kPinchFrames);
        // One notch up leaves 12 and step_size is 4, so three frames move each finger 2 pixels
        // outwards and the half distance goes from 40 to 46.
        float step = std::clamp(pinch_left_, -step_size, step_size);
        // Fingers never cross: a pinch together stops when they meet.
        if (pinch_half_ + step * 0.5f < 4) step = (4 - pinch_half_) * 2;
        // Tiny float remainders count as finished. A step of 0 means the fingers already stand at
        // the minimum half distance of 4, so the rest is dropped; otherwise the pinch would never
        // end.
        pinch_left_ = std::abs(pinch_left_ - step) < 1e-3f || step == 0 ? 0 : pinch_left_ - step;
        pinch_half_ += step * 0.5f;
        in.touch_move(0, pinch_center_ + Vec2{-pinch_half_, 0});
        in.touch_move(1, pinch_center_ + Vec2{pinch_half_, 0});
        pinch_idle_ = 0;
        return;
    }
    // The first update with nothing left to spread lifts the fingers, one frame after their last
    // move.
    if (++pinch_idle_ >= 1) {
        in.touch_up(0, pinch_center_ + Vec2{-pinch_half_, 0});
        in.touch_up(1, pinch_center_ + Vec2{pinch_half_, 0});
        drag_ = Drag::none;
    }
}

}  // namespace engine
