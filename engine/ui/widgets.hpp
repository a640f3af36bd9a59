// The retained interface elements.
#pragma once

#include <memory>
#include <string>

#include "engine/binding.hpp"
#include "engine/services/services.hpp"
#include "engine/ui/rect.hpp"

namespace engine {

struct TypingEvent;

// Something drawn in a rectangle; a raycast target catches pointers.
class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycast_target = true;
};

// "Image" in scene files; named apart from the captured picture type.
class UIImage : public Graphic {
public:
    std::string sprite;  // a picture of the content, or empty for a plain rectangle
    // A picture made at run time (a screen capture), shown instead of the sprite while set.
    std::shared_ptr<const Image> picture;
    bool preserve_aspect = false;
    // Sliced drawing: this many of the sprite's pixels at each edge (its rounded corners) are
    // drawn at one canvas unit each, whatever the rectangle's size, and only the middle
    // stretches. 0 stretches the whole sprite.
    float border = 0;
};

enum class TextAlign {
    upper_left,
    upper_center,
    upper_right,
    middle_left,
    middle_center,
    middle_right,
    lower_left,
    lower_center,
    lower_right
};

class Text : public Graphic {
public:
    Text() { raycast_target = false; }
    std::string text;
    std::string font = "DejaVu Sans";  // a font family; "Bold" in the name picks the bold face
    int font_size = 14;
    TextAlign alignment = TextAlign::upper_left;
    float line_spacing = 1;
    // The height the text needs at the rectangle's width, in canvas units; measured by the
    // platform's text layout when one is installed, estimated otherwise.
    float preferred_height() const;
    // The width of its widest line, laid out without wrapping, in canvas units.
    float preferred_width() const;
    // The font size it is laid out at, in canvas units: its own, or more where the canvas's least
    // text size asks for more.
    float effective_font_size() const;
};

// Lays out text for measuring; the platform installs a real one.
class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    virtual float preferred_height(const Text& text, float width) const = 0;
    virtual float preferred_width(const Text& text) const = 0;
    // The byte offset of the character boundary nearest to `x` canvas units from the left of
    // a rectangle `width` wide, on the first line of the text.
    virtual size_t index_at(const Text& text, float width, float x) const = 0;
};
// The same through the installed measure, or estimated from the font size.
size_t text_index_at(const Text& text, float width, float x);
void set_text_measure(const TextMeasure* m);

class Button : public Component {
public:
    bool interactable = true;
    Event on_click;
    // Presses the button as a click would.
    void click();
    int ui_events() const override { return ui_press | ui_click; }
    void on_ui_click(const struct PointerEvent& e) override;
};

// A scrolling view: `content` moves inside `viewport` (this object when empty) and follows a
// dragging finger. Normalised positions come from where the content's rectangle stands in the
// view, whatever its anchors: vertically 1 shows the top end and 0 the bottom end,
// horizontally 0 shows the left end and 1 the right end.
class ScrollRect : public Component {
public:
    Ref<GameObject> content;
    Ref<GameObject> viewport;
    bool horizontal = false, vertical = true;
    Vec2 velocity;
    float deceleration_rate = 0.135f;
    bool inertia = true;

    float vertical_normalized_position() const;
    void set_vertical_normalized_position(float v);
    float horizontal_normalized_position() const;
    void set_horizontal_normalized_position(float v);
    Vec2 normalized_position() const { return {horizontal_normalized_position(), vertical_normalized_position()}; }

    void late_update() override;
    int ui_events() const override { return ui_drag; }
    // The rectangle that clips the content, in pixels.
    Rect view_rect() const;
    void on_begin_drag(const PointerEvent& e) override;
    void on_drag(const PointerEvent& e) override;
    void on_end_drag(const PointerEvent& e) override;
    // Moves the content by a pointer movement in pixels, within its ends.
    void scroll_by(Vec2 pixels);

private:
    bool dragging_ = false;
    Vec2 last_drag_;
};

// A one-line text field. It takes typing while focused (a press on it focuses it, a press
// elsewhere or Return ends the edit); `caret` and `anchor` are byte offsets at character
// boundaries of the UTF-8 text, the selection lies between them. An input method's text in
// the making is shown at the caret but is not part of `text` until committed.
class InputField : public Component {
public:
    std::string text;
    Ref<GameObject> text_component;  // the object whose Text shows the typed text
    Ref<GameObject> placeholder;
    bool interactable = true;
    bool focused = false;
    size_t caret = 0, anchor = 0;
    std::string composition;
    Event on_value_changed;
    Event on_end_edit;

    // Replaces the text as typing would, raising the change event when it differs; the caret
    // goes to the end.
    void set_text(const std::string& t);

    void focus();
    void end_edit();
    // Typing: replaces the selection (or inserts at the caret).
    void insert(const std::string& utf8);
    void backspace();
    void delete_forward();
    // One character left (-1) or right (+1), or to either end; `extend` keeps the anchor.
    void move_caret(int direction, bool extend);
    void move_to_end(bool at_end, bool extend);
    void place_caret(size_t index, bool extend);
    void select_all();
    void set_composition(const std::string& utf8);
    bool has_selection() const { return caret != anchor; }
    size_t selection_begin() const { return caret < anchor ? caret : anchor; }
    size_t selection_end() const { return caret < anchor ? anchor : caret; }
    // What the field shows: the text with the composition at the caret.
    std::string shown_text() const;
    // One typing event of the focused field (see Input::typing).
    void type(const TypingEvent& e);

    int ui_events() const override { return ui_press | ui_click | ui_drag; }
    void on_ui_pointer_down(const PointerEvent& e) override;
    void on_ui_click(const PointerEvent& e) override;
    void on_drag(const PointerEvent& e) override;
    void on_disable() override;

private:
    void replace_selection(const std::string& with);
    void show();
    size_t index_at(Vec2 screen) const;
};

class Slider : public Component {
public:
    float min_value = 0, max_value = 1, value = 0;
    bool whole_numbers = false;
    bool interactable = true;
    Ref<GameObject> handle;
    Ref<GameObject> fill;  // stretched from the left end to the value
    Event on_value_changed;
    void set_value(float v);
    int ui_events() const override { return ui_press | ui_drag; }
    void on_ui_pointer_down(const PointerEvent& e) override;
    void on_drag(const PointerEvent& e) override;

private:
    void set_from_pointer(Vec2 p);
};

}  // namespace engine
