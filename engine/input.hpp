// Input state of one frame. The platform (or the scripted runner) reports raw events as they
// arrive; `advance` turns them into the touches, buttons and axes that components read during
// the frame.
//
// Touches: a finger that went down this frame is `began`, one that moved is `moved`, one that
// neither moved nor lifted is `stationary`, one that lifted is `ended` (and is gone the next
// frame). `delta_position` is the movement since the previous frame; `delta_time` the seconds
// since that finger's previous reported change. A touch that begins within 0.5 s and 40 px of
// the end of the previous touch counts one more tap.
//
// The first finger also drives the pointer (mouse position and button 0), so that presses on
// colliders and on the interface work alike for touch and mouse.
//
// Axes: "Mouse X" and "Mouse Y" are the pointer's movement this frame in pixels times 0.1;
// "Mouse ScrollWheel" is the wheel's movement in notches times 0.1.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/math.hpp"

namespace engine {

enum class TouchPhase { began, moved, stationary, ended, cancelled };

// Typing for the focused input field: text committed (a key, an input method, a paste), the
// text an input method is composing, or an editing key ("Backspace", "Delete", "Left",
// "Right", "Home", "End", "Return", "Escape"), auto-repeats included.
struct TypingEvent {
    enum Kind { text, composition, key } kind = text;
    std::string value;
    bool shift = false;
};

struct Touch {
    int finger_id = 0;
    Vec2 position;
    Vec2 delta_position;
    float delta_time = 0;
    int tap_count = 1;
    TouchPhase phase = TouchPhase::began;
};

const char* to_string(TouchPhase p);

class Input {
public:
    // Raw events, in screen pixels with the origin at the lower left.
    void touch_down(int finger, Vec2 pos);
    void touch_move(int finger, Vec2 pos);
    void touch_up(int finger, Vec2 pos);
    void touch_cancel(int finger);
    void mouse_move(Vec2 pos);
    void mouse_button(int button, bool down);
    void mouse_wheel(float notches);
    // A key press also counts as an editing key for the focused input field.
    void key(const std::string& key, bool down);
    void text_input(const std::string& utf8);
    void text_composition(const std::string& utf8);
    // An editing key without a change of key state (an auto-repeat).
    void editing_key(const std::string& key);

    // Turns the events since the last call into this frame's state; `now` in seconds.
    void advance(float now);

    // Touches of this frame, in the order the fingers went down.
    const std::vector<Touch>& touches() const { return touches_; }
    int touch_count() const { return static_cast<int>(touches_.size()); }
    const Touch& touch(int i) const { return touches_.at(i); }
    const Touch* touch_by_finger(int finger) const;

    Vec2 mouse_position() const { return mouse_pos_; }
    bool mouse_present() const { return mouse_seen_; }
    bool mouse_held(int b) const { return b >= 0 && b < 3 && held_[b]; }
    bool mouse_pressed(int b) const { return b >= 0 && b < 3 && pressed_[b]; }
    bool mouse_released(int b) const { return b >= 0 && b < 3 && released_[b]; }
    float axis(const std::string& name) const;

    // This frame's typing, in the order it came.
    const std::vector<TypingEvent>& typing() const { return typing_; }

    bool key_held(const std::string& k) const;
    bool key_pressed(const std::string& k) const;
    bool key_released(const std::string& k) const;

private:
    struct Finger {
        int id;
        Vec2 pos, frame_start_pos;
        bool down_event = false, moved_event = false, up_event = false, cancel_event = false;
        float last_change = 0;
        int taps = 1;
        bool gone = false;
    };
    std::vector<Finger> fingers_;
    std::vector<Touch> touches_;
    float last_end_time_ = -10;
    Vec2 last_end_pos_;
    int last_taps_ = 0;

    Vec2 mouse_pos_, mouse_frame_start_;
    Vec2 mouse_delta_;
    bool mouse_seen_ = false;
    std::array<bool, 3> held_{}, pressed_{}, released_{}, down_ev_{}, up_ev_{};
    float wheel_acc_ = 0, wheel_ = 0;

    std::vector<TypingEvent> typing_pending_, typing_;
    std::map<std::string, bool> keys_held_;
    std::map<std::string, int> key_events_;  // bit 1 pressed, bit 2 released
    std::map<std::string, int> keys_frame_;
};

}  // namespace engine
