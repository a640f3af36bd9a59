// SDL events into the engine's input, in pixels with the origin at the lower left.
//
// Touch screens give real touches (finger ids are the lowest free numbers, as phones number
// them). A mouse stands in for fingers as engine::MouseFingers says (the scripted runner's
// mouse commands do the same). Escape, and a phone's back button, are the key "Escape".
// Typing goes to the focused input field.
#pragma once

#include <map>

#include <SDL_events.h>

#include "engine/mouse_fingers.hpp"
#include "engine/scene.hpp"

namespace platform {

// The window in SDL's coordinates (points, y down) and its drawable size in pixels.
struct ViewSize {
    int window_width = 0, window_height = 0;
    int pixel_width = 0, pixel_height = 0;
};

class SdlInput {
public:
    static constexpr float kFingerOffset = engine::MouseFingers::kFingerOffset;
    static constexpr float kSpreadPerNotch = engine::MouseFingers::kSpreadPerNotch;
    static constexpr int kPinchFrames = engine::MouseFingers::kPinchFrames;
    static constexpr float kScrollPerNotch = engine::MouseFingers::kScrollPerNotch;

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
    static engine::MouseFingers::Button button_of(int sdl_button);
    void key(SDL_Keycode sym, bool down, bool repeat, engine::Scene& scene);
    // Turns SDL's text input (and the on-screen keyboard, where there is one) on while an input
    // field takes typing, with the field's place for the input method's window.
    void follow_focus(engine::Scene& scene);

    ViewSize view_;
    engine::MouseFingers mouse_;
    std::map<SDL_FingerID, int> fingers_;
    const void* typing_into_ = nullptr;
    bool text_input_on_ = true;  // SDL starts with text input on
};

}  // namespace platform
