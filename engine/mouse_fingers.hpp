// A mouse standing in for fingers, the same way in a window and in a scripted run: the left
// button is finger 0 (a drag orbits, a click taps); the right or middle button drags two
// fingers side by side that move together (a pan); the wheel spreads two fingers apart (up) or
// together (down) around the pointer over a few frames (a pinch), or scrolls the scroll view
// under the pointer. The mouse's own state (position, buttons, wheel) is kept too.
#pragma once

#include "engine/math.hpp"

namespace engine {

class Scene;

class MouseFingers {
public:
    // Half the distance between the two fingers of a pan or pinch, in pixels.
    static constexpr float kFingerOffset = 40;
    // How far one wheel notch spreads the fingers of a pinch, and in how many frames.
    static constexpr float kSpreadPerNotch = 12;
    static constexpr int kPinchFrames = 3;
    // How far one wheel notch scrolls a scroll view, in canvas units.
    static constexpr float kScrollPerNotch = 60;

    enum class Button { left, right, middle };

    void move(Scene& scene, Vec2 p);
    void press(Scene& scene, Button b, Vec2 p);
    void release(Scene& scene, Button b, Vec2 p);
    // At the pointer.
    void wheel(Scene& scene, float notches);
    // Once a frame before the scene's frame begins: moves a wheel pinch on.
    void update(Scene& scene);
    // The window lost the focus: fingers and buttons held down are let go.
    void release_all(Scene& scene);
    // The scene changed: fingers held in the old one are forgotten.
    void reset();

    Vec2 pointer() const { return pointer_; }

private:
    enum class Drag { none, left, pan, pinch };
    Drag drag_ = Drag::none;
    Button pan_button_ = Button::right;
    Vec2 pointer_;
    // The pinch: its centre, the fingers' half distance now, what is left to spread, and
    // whether its fingers have been down a whole frame.
    Vec2 pinch_center_;
    float pinch_half_ = 0, pinch_left_ = 0;
    int pinch_idle_ = 0;
    bool pinch_started_ = false;
};

}  // namespace engine
