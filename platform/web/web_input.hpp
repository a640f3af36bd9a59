// Browser input into the engine's input, in canvas pixels with the origin at the lower left.
// Nothing here calls the browser: the host hands over what its callbacks were given, so the
// same code runs in native tests.
//
// Touches keep their own fingers: each browser touch identifier gets the lowest free finger
// number, as phones number them, so two fingers pinch and pan as they do in the app. A mouse
// stands in for fingers as engine::MouseFingers says, as on the desktop. Keys take the
// desktop's names ("Return", "Left", "Space", "A", "Left Shift"); Escape, a phone's back key and
// the browser's back are "Escape". Typing reaches the focused input field as text: from the
// page's typing element (which raises a phone's keyboard) or, while that element does not have
// the focus, from the printable keys themselves.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/mouse_fingers.hpp"
#include "engine/scene.hpp"
#include "engine/ui/rect.hpp"

namespace platform {

// The engine's name for a key as the DOM's KeyboardEvent gives it (`key`, and `code` for the
// side of a modifier); empty for keys that name nothing ("Unidentified", "Dead", "Process").
std::string engine_key_name(const std::string& key, const std::string& code);

// Whether a DOM key is a character to type (one code point), rather than a named key.
bool is_typed_character(const std::string& key);

class WebInput {
public:
    enum class TouchKind { start, move, end, cancel };
    // DOM mouse buttons.
    enum DomButton { dom_left = 0, dom_middle = 1, dom_right = 2 };

    // Canvas pixels per CSS pixel (the device pixel ratio, or what the canvas was sized to).
    void set_view(float pixels_per_css_x, float pixels_per_css_y, int pixel_height) {
        sx_ = pixels_per_css_x;
        sy_ = pixels_per_css_y;
        pixel_height_ = pixel_height;
    }
    engine::Vec2 to_pixels(double css_x, double css_y) const;
    // A rectangle in canvas pixels (origin lower left) as CSS pixels from the top left.
    engine::Rect to_css(const engine::Rect& pixels) const;

    void touch(TouchKind kind, long identifier, double css_x, double css_y, engine::Scene& scene);
    void mouse_button(int dom_button, bool down, double css_x, double css_y, engine::Scene& scene);
    void mouse_move(double css_x, double css_y, engine::Scene& scene);
    // Notches at the pointer; positive spreads (zooms in).
    void wheel(float notches, engine::Scene& scene);
    // `command`: Control or Meta is held, so a character key is a shortcut, not typing.
    // `typing_element_focused`: characters arrive through text() instead. Returns whether the
    // browser's own handling of the key should be stopped.
    bool key(const std::string& key, const std::string& code, bool down, bool repeat, bool command,
             bool typing_element_focused, engine::Scene& scene);
    // From the typing element: committed text, and the text an input method is composing.
    void text(const std::string& utf8, engine::Scene& scene);
    void composition(const std::string& utf8, engine::Scene& scene);

    // Whether an input field that takes typing lies under a point (CSS pixels).
    bool field_at(double css_x, double css_y, engine::Scene& scene) const;

    // Once a frame before the scene's frame begins: moves a wheel pinch on.
    void update(engine::Scene& scene);
    // Once a frame after the scene's frame: tells on_typing when the field taking typing
    // changed, or when the typing element has the focus while no field takes typing.
    void follow_focus(engine::Scene& scene, bool typing_element_focused);
    // The scene changed: fingers held in the old one are forgotten.
    void reset();
    // The page lost the focus or was hidden: everything held is let go.
    void release_all(engine::Scene& scene);

    // Told when typing starts in a field (with the field's place in CSS pixels) or stops (null).
    std::function<void(const engine::Rect* css_place)> on_typing;

private:
    float sx_ = 1, sy_ = 1;
    int pixel_height_ = 0;
    engine::MouseFingers mouse_;
    std::map<long, int> fingers_;
    const void* typing_into_ = nullptr;
};

}  // namespace platform
