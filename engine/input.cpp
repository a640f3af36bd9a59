/*
 * Collects raw touch, mouse and key events between frames and turns them into one frame's readable
 * state. The event methods only set flags on fingers, buttons and keys or queue typing. `advance`
 * then consumes those, fills `touches_`, the pointer, the wheel, the keys and `typing_`, and
 * clears the flags for the next frame. Queries made after `advance` see that snapshot, except
 * `key_held`, which follows key events at once. A lifted finger stays in `fingers_` for one more
 * frame, marked `gone`.
 */
#include "engine/input.hpp"

#include <algorithm>

namespace engine {

const char* to_string(TouchPhase p) {
    switch (p) {
        case TouchPhase::began: return "began";
        case TouchPhase::moved: return "moved";
        case TouchPhase::stationary: return "stationary";
        case TouchPhase::ended: return "ended";
        case TouchPhase::cancelled: return "cancelled";
    }
    return "?";
}

void Input::touch_down(int finger, Vec2 pos) {
    // A `gone` finger is passed over, so an id reused right after its end gets a new entry;
    // `advance` drops the old one before it builds touches again.
    for (auto& f : fingers_)
        if (f.id == finger && !f.gone) {  // a second down without an up: treat as a move
            touch_move(finger, pos);
            return;
        }
    Finger f{};
    f.id = finger;
    f.pos = f.frame_start_pos = pos;
    f.down_event = true;
    fingers_.push_back(f);
}

void Input::touch_move(int finger, Vec2 pos) {
    for (auto& f : fingers_)
        if (f.id == finger && !f.gone) {
            // The flag stays set even if a later move brings the finger back, so that frame
            // reports `moved` with a zero delta.
            if (!(f.pos == pos)) f.moved_event = true;
            f.pos = pos;
        }
}

void Input::touch_up(int finger, Vec2 pos) {
    for (auto& f : fingers_)
        if (f.id == finger && !f.gone) {
            if (!(f.pos == pos)) f.moved_event = true;
            f.pos = pos;
            f.up_event = true;
        }
}

void Input::touch_cancel(int finger) {
    for (auto& f : fingers_)
        if (f.id == finger && !f.gone) f.cancel_event = true;
}

void Input::mouse_move(Vec2 pos) {
    mouse_pos_ = pos;
    mouse_seen_ = true;
}

void Input::mouse_button(int button, bool down) {
    if (button < 0 || button >= 3) return;
    (down ? down_ev_ : up_ev_)[button] = true;
    mouse_seen_ = true;
}

void Input::mouse_wheel(float notches) { wheel_acc_ += notches; }

void Input::key(const std::string& k, bool down) {
    // The bits add up, so a key that goes down and up between two frames gives 3 and counts as
    // both pressed and released.
    key_events_[k] |= down ? 1 : 2;
    // Must come before `editing_key`, which reads this map for the shift state.
    keys_held_[k] = down;
    if (down) editing_key(k);
}

void Input::text_input(const std::string& utf8) {
    if (!utf8.empty()) typing_pending_.push_back({TypingEvent::text, utf8, false});
}

void Input::text_composition(const std::string& utf8) {
    // Unlike committed text, an empty composition is queued too.
    typing_pending_.push_back({TypingEvent::composition, utf8, false});
}

void Input::editing_key(const std::string& k) {
    const bool shift = key_held("Left Shift") || key_held("Right Shift") || key_held("Shift");
    typing_pending_.push_back({TypingEvent::key, k, shift});
}

void Input::advance(float now) {
    // The swap publishes what was queued since the last call and hands the old list back to be
    // cleared, so typing lasts exactly one frame.
    typing_.swap(typing_pending_);
    typing_pending_.clear();
    // Fingers that ended or were cancelled last frame are gone now.
    fingers_.erase(std::remove_if(fingers_.begin(), fingers_.end(), [](const Finger& f) { return f.gone; }),
                   fingers_.end());
    touches_.clear();
    for (auto& f : fingers_) {
        Touch t;
        t.finger_id = f.id;
        t.position = f.pos;
        // A new finger has no earlier frame to compare with, so its delta is zero even if it moved
        // after going down.
        t.delta_position = f.down_event ? Vec2{} : f.pos - f.frame_start_pos;
        if (f.down_event) {
            // If the last touch ended at 2.0 s at (100, 100) with one tap, a touch at 2.3 s at
            // (120, 110) is about 22 px away and counts as tap 2. A cancelled touch leaves these
            // records alone.
            bool near = (f.pos - last_end_pos_).length() <= 40.0f;
            f.taps = (now - last_end_time_ <= 0.5f && near) ? last_taps_ + 1 : 1;
            t.phase = TouchPhase::began;
            t.delta_time = 0;
            f.last_change = now;
        } else if (f.cancel_event) {
            t.phase = TouchPhase::cancelled;
            t.delta_time = now - f.last_change;
            f.last_change = now;
            f.gone = true;
        } else if (f.up_event) {
            t.phase = TouchPhase::ended;
            t.delta_time = now - f.last_change;
            f.last_change = now;
            f.gone = true;
            last_end_time_ = now;
            last_end_pos_ = f.pos;
            last_taps_ = f.taps;
        } else if (f.moved_event) {
            t.phase = TouchPhase::moved;
            t.delta_time = now - f.last_change;
            f.last_change = now;
        } else {
            t.phase = TouchPhase::stationary;
            // `last_change` stays put here, so the time grows while the finger rests: after a move
            // at 1.0 s, frames at 1.1 and 1.2 s give 0.1 and 0.2.
            t.delta_time = now - f.last_change;
        }
        // A finger that went down and up within one frame still shows as began this frame and
        // ends in the next one.
        if (f.down_event && f.up_event) {
            // `up_event` is kept, which makes the next call report `ended`.
            f.down_event = false;
            f.moved_event = false;
            f.frame_start_pos = f.pos;
            touches_.push_back(t);
            continue;
        }
        t.tap_count = f.taps;
        f.down_event = f.moved_event = false;
        f.frame_start_pos = f.pos;
        touches_.push_back(t);
    }
    // Gives the tap count also to touches that left the loop above early.
    for (auto& t : touches_)
        for (auto& f : fingers_)
            if (f.id == t.finger_id) t.tap_count = f.taps;

    // The pointer: the first finger when one is down, else the mouse.
    Vec2 prev_pointer = mouse_frame_start_;
    pressed_ = released_ = {};
    if (!touches_.empty()) {
        const Touch& t0 = touches_.front();
        mouse_pos_ = t0.position;
        if (t0.phase == TouchPhase::began) pressed_[0] = held_[0] = true;
        if (t0.phase == TouchPhase::ended || t0.phase == TouchPhase::cancelled) {
            released_[0] = true;
            held_[0] = false;
        }
        // A finger landing far from the old pointer would otherwise show up as a large jump on the
        // mouse axes.
        if (t0.phase == TouchPhase::began) prev_pointer = t0.position;
    }
    // Down is handled before up, so a click within one frame sets both `pressed_` and `released_`
    // and leaves the button not held.
    for (int b = 0; b < 3; ++b) {
        if (down_ev_[b]) pressed_[b] = held_[b] = true;
        if (up_ev_[b]) {
            released_[b] = true;
            held_[b] = false;
        }
    }
    down_ev_ = up_ev_ = {};
    mouse_delta_ = mouse_pos_ - prev_pointer;
    mouse_frame_start_ = mouse_pos_;
    wheel_ = wheel_acc_;
    wheel_acc_ = 0;

    keys_frame_ = key_events_;
    key_events_.clear();
}

// The pointer leads into `touches_` and holds only until the next `advance`.
const Touch* Input::touch_by_finger(int finger) const {
    for (auto& t : touches_)
        if (t.finger_id == finger) return &t;
    return nullptr;
}

float Input::axis(const std::string& name) const {
    if (name == "Mouse X") return mouse_delta_.x * 0.1f;
    if (name == "Mouse Y") return mouse_delta_.y * 0.1f;
    if (name == "Mouse ScrollWheel") return wheel_ * 0.1f;
    return 0;
}

bool Input::key_held(const std::string& k) const {
    auto it = keys_held_.find(k);
    return it != keys_held_.end() && it->second;
}
bool Input::key_pressed(const std::string& k) const {
    auto it = keys_frame_.find(k);
    return it != keys_frame_.end() && (it->second & 1);
}
bool Input::key_released(const std::string& k) const {
    auto it = keys_frame_.find(k);
    return it != keys_frame_.end() && (it->second & 2);
}

}  // namespace engine
