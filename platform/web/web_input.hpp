// Browser input into the engine's input, in canvas pixels with the origin at the lower left.
//
// Touches keep their own fingers: each browser touch identifier gets the lowest free finger
// number, as phones number them, so two fingers pinch and pan as they do in the app. A mouse
// stands in for fingers as on the desktop: the left button is finger 0, the right or middle
// button drags two fingers side by side (a pan), the wheel spreads two fingers around the
// pointer over a few frames (a pinch) or scrolls the scroll view under it. Escape, and the
// browser's back, are the key "Escape". Typing goes to the focused input field.
#pragma once

#include <map>
#include <string>

#include "engine/scene.hpp"

namespace platform {

class WebInput {
public:
    static constexpr float kFingerOffset = 40;
    static constexpr float kSpreadPerNotch = 12;
    static constexpr int kPinchFrames = 3;
    static constexpr float kScrollPerNotch = 60;

    // Canvas pixels per CSS pixel (the device pixel ratio, or what the canvas was sized to).
    void set_view(float pixels_per_css_x, float pixels_per_css_y, int pixel_height) {
        sx_ = pixels_per_css_x;
        sy_ = pixels_per_css_y;
        pixel_height_ = pixel_height;
    }
    engine::Vec2 to_pixels(double css_x, double css_y) const;

    void touch(int kind, long identifier, double css_x, double css_y, engine::Scene& scene);  // kind: 0 down, 1 move, 2 up, 3 cancel
    void mouse_button(int button, bool down, double css_x, double css_y, engine::Scene& scene);
    void mouse_move(double css_x, double css_y, engine::Scene& scene);
    void wheel(float notches, engine::Scene& scene);
    // `key` is the DOM key name ("Escape", "a", "Enter", "Backspace", ...).
    void key(const std::string& key, bool down, bool repeat, engine::Scene& scene);

    // Once a frame before the scene's frame begins: moves a wheel pinch on.
    void update(engine::Scene& scene);
    void reset();
    // The page lost the focus or was hidden: everything held is let go.
    void release_all(engine::Scene& scene);

private:
    enum class Drag { none, left, pan, pinch };
    void press_elsewhere(engine::Vec2 p, engine::Scene& scene);

    float sx_ = 1, sy_ = 1;
    int pixel_height_ = 0;
    Drag drag_ = Drag::none;
    int pan_button_ = 0;
    engine::Vec2 pointer_;
    engine::Vec2 pinch_center_;
    float pinch_half_ = 0, pinch_left_ = 0;
    bool pinch_started_ = false;
    std::map<long, int> fingers_;
};

}  // namespace platform
