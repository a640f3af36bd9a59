// SDL events into the engine's input, in pixels with the origin at the lower left.
//
// Touch screens give real touches (finger ids are the lowest free numbers, as phones number
// them). A mouse stands in for fingers: the left button is finger 0 (drag orbits, a click
// taps); the right or middle button drags two fingers side by side that move together (a pan);
// the wheel spreads two fingers apart (up) or together (down) around the pointer over a few
// frames (a pinch), or scrolls the scroll view under the pointer. Escape, and a phone's back
// button, are the key "Escape". Typing goes to the focused input field.
#pragma once

#include <map>

#include <SDL_events.h>

#include "engine/scene.hpp"

namespace platform {

// The window in SDL's coordinates (points, y down) and its drawable size in pixels.
struct ViewSize {
    int window_width = 0, window_height = 0;
    int pixel_width = 0, pixel_height = 0;
};

class SdlInput {
public:
    // Half the distance between the two fingers of a mouse pan or pinch, in pixels.
    static constexpr float kFingerOffset = 40;
    // How far one wheel notch spreads the fingers of a pinch, and in how many frames.
    static constexpr float kSpreadPerNotch = 12;
    static constexpr int kPinchFrames = 3;
    // How far one wheel notch scrolls a scroll view, in canvas units.
    static constexpr float kScrollPerNotch = 60;

    void set_view(const ViewSize& v) { view_ = v; }
    // Feeds one event to the scene's input.
    void handle(const SDL_Event& e, engine::Scene& scene);
    // Once a frame before the scene's frame begins: moves a wheel pinch on.
    void update(engine::Scene& scene);
    // The scene changed: fingers held in the old one are forgotten.
    void reset();
    // The window lost the focus: fingers and buttons held down are let go.
    void release_all(engine::Scene& scene);

    engine::Vec2 to_pixels(int x, int y) const;
    engine::Vec2 touch_to_pixels(float x, float y) const;

private:
    enum class Drag { none, left, pan, pinch };
    void wheel(float notches, engine::Scene& scene);
    void key(SDL_Keycode sym, bool down, bool repeat, engine::Scene& scene);
    // Turns SDL's text input (and the on-screen keyboard, where there is one) on while an input
    // field takes typing, with the field's place for the input method's window.
    void follow_focus(engine::Scene& scene);

    ViewSize view_;
    Drag drag_ = Drag::none;
    int pan_button_ = 0;
    engine::Vec2 pointer_;
    // The pinch: its centre, the fingers' half distance now, what is left to spread, and
    // whether its fingers have been down a whole frame.
    engine::Vec2 pinch_center_;
    float pinch_half_ = 0, pinch_left_ = 0;
    int pinch_idle_ = 0;
    bool pinch_started_ = false;
    std::map<SDL_FingerID, int> fingers_;
    const void* typing_into_ = nullptr;
    bool text_input_on_ = true;  // SDL starts with text input on
};

}  // namespace platform
