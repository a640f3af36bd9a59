/*
 * Gives text, buttons, scroll views, input fields and sliders their behaviour. Text estimates its
 * size from an average glyph when no measure is installed. Pointer handlers get screen pixels and
 * convert them through the current rectangles, so they follow any scale. Scrolling, by drag or
 * inertia, ends in the normalized position setters, which keep the content within its range. Edits
 * to a field's text redraw the label before they announce the change, so listeners find both in
 * step.
 */
#include "engine/ui/widgets.hpp"

#include <algorithm>

#include "engine/input.hpp"
#include "engine/scene.hpp"
#include "engine/ui/event_system.hpp"

namespace engine {

namespace {
// Shared by every Text and not owned: the installed object must outlive its use. Null selects the
// estimates.
const TextMeasure* g_measure = nullptr;
}

void set_text_measure(const TextMeasure* m) { g_measure = m; }

float Text::preferred_height() const {
    auto* r = game_object().get_component<RectTransform>();
    float width = r ? r->size().x : 200;
    if (g_measure) return g_measure->preferred_height(*this, width);
    // Without a font engine: an average glyph is about half the font size wide.
    const float size = effective_font_size();
    // At size 20 and width 100 a line holds 10 letters, so 25 letters wrap twice and make 3 lines,
    // 69 high at line spacing 1.
    float per_line = std::max(1.0f, width / (size * 0.5f));
    int lines = 0;
    size_t col = 0;
    for (char ch : text) {
        if (ch == '\n') {
            ++lines;
            col = 0;
        } else if (++col > per_line) {
            ++lines;
            // The character that did not fit is the first of the new line.
            col = 1;
        }
    }
    return float(lines + 1) * size * 1.15f * line_spacing;
}

// Ignores wrapping: only written line breaks end a line. At size 20, a longest line of 5
// characters gives an estimate of 50.
float Text::preferred_width() const {
    if (g_measure) return g_measure->preferred_width(*this);
    size_t longest = 0, col = 0;
    for (char ch : text) {
        if (ch == '\n')
            col = 0;
        else if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80)  // one per UTF-8 character
            longest = std::max(longest, ++col);
    }
    return float(longest) * effective_font_size() * 0.5f;
}

float Text::effective_font_size() const {
    const Canvas* c = canvas_of(game_object());
    const float k = c ? c->scale_factor() : 1.0f;
    // The minimum is in pixels, so it is divided by the scale: 12 pixels at k 0.5 makes a size of
    // 10 count as 24.
    const float floor = c && k > 0 ? c->min_text_size() / k : 0.0f;
    return std::max(float(font_size), floor);
}

void Button::click() {
    // Checked here as well as for pointers, so a click made from code obeys the same gates.
    if (!interactable || !effective_interactable(game_object())) return;
    on_click.invoke();
}

void Button::on_ui_click(const PointerEvent&) { click(); }

Rect ScrollRect::view_rect() const {
    GameObject* v = viewport.get();
    auto* r = (v ? v : &game_object())->get_component<RectTransform>();
    return r ? r->screen_rect() : Rect{};
}

namespace {

// Where the content stands in the view, in pixels: how far it is scrolled past its start (the
// top, or the left end) and how far it can scroll, whatever the content's anchors and pivot.
struct Scrolled {
    RectTransform* rect = nullptr;
    // The range is zero or negative when the content fits in the view.
    float offset = 0, range = 0;
    float k = 1;  // pixels per canvas unit
};

// A null rect in the result tells callers that there is nothing to scroll.
Scrolled scrolled(const ScrollRect& s, bool vertical) {
    Scrolled out;
    GameObject* content = s.content.get();
    if (!content) return out;
    out.rect = content->get_component<RectTransform>();
    if (!out.rect) return out;
    Vec2 size = out.rect->size();
    Rect cr = out.rect->screen_rect();
    Rect vr = s.view_rect();
    // Taken from the content's own pixels and units, by height first, then width; an empty
    // rectangle falls back to 1.
    out.k = size.y > 0 ? cr.h / size.y : (size.x > 0 ? cr.w / size.x : 1);
    if (vertical) {
        float extent = cr.h;
        // Text can run past its rectangle, and scrolling has to reach its last line.
        if (auto* t = content->get_component<Text>()) extent = std::max(cr.h, t->preferred_height() * out.k);
        // y grows upwards, so content scrolled down has its top above the view's: tops at 350 and
        // 300 give an offset of 50.
        out.offset = (cr.y + cr.h) - (vr.y + vr.h);
        out.range = extent - vr.h;
    } else {
        out.offset = vr.x - cr.x;
        out.range = cr.w - vr.w;
    }
    return out;
}

}  // namespace

float ScrollRect::vertical_normalized_position() const {
    Scrolled c = scrolled(*this, true);
    // 1 is the top and 0 the bottom; content that fits counts as at the top.
    if (!c.rect || c.range <= 0) return 1;
    return 1 - c.offset / c.range;
}

void ScrollRect::set_vertical_normalized_position(float v) {
    Scrolled c = scrolled(*this, true);
    if (!c.rect) return;
    float wanted = c.range > 0 ? (1 - clamp01(v)) * c.range : 0;
    // Shifts by the difference, so anchors and pivot do not matter. With range 300, offset 50 and
    // v 0.5, 150 is wanted: 100 pixels up, or 50 units at k 2.
    c.rect->anchored_position.y += (wanted - c.offset) / c.k;
    velocity = {};
}

float ScrollRect::horizontal_normalized_position() const {
    Scrolled c = scrolled(*this, false);
    if (!c.rect || c.range <= 0) return 0;
    return c.offset / c.range;
}

void ScrollRect::set_horizontal_normalized_position(float v) {
    Scrolled c = scrolled(*this, false);
    if (!c.rect) return;
    float wanted = c.range > 0 ? clamp01(v) * c.range : 0;
    // Subtracted because scrolling further right moves the content left.
    c.rect->anchored_position.x -= (wanted - c.offset) / c.k;
    velocity = {};
}

// Moves the content by a pointer movement in pixels, so that it follows the finger.
void ScrollRect::scroll_by(Vec2 d) {
    if (vertical) {
        Scrolled c = scrolled(*this, true);
        // A finger moving up 30 pixels over a range of 300 lowers the position by 0.1, which lifts
        // the content by the same 30 pixels.
        if (c.range > 0) set_vertical_normalized_position(vertical_normalized_position() - d.y / c.range);
    }
    if (horizontal) {
        Scrolled c = scrolled(*this, false);
        if (c.range > 0) set_horizontal_normalized_position(horizontal_normalized_position() - d.x / c.range);
    }
}

void ScrollRect::on_begin_drag(const PointerEvent& e) {
    dragging_ = true;
    last_drag_ = e.position;
    velocity = {};
}

void ScrollRect::on_drag(const PointerEvent& e) {
    Vec2 d = e.position - last_drag_;
    last_drag_ = e.position;
    // A frame with no elapsed time counts as a sixtieth of a second, to avoid dividing by zero.
    float dt = time().unscaled_delta_time > 0 ? time().unscaled_delta_time : 1.0f / 60;
    scroll_by(d);
    // Set after scroll_by, whose setters clear the velocity.
    velocity = d / dt;
}

void ScrollRect::on_end_drag(const PointerEvent&) { dragging_ = false; }

void ScrollRect::late_update() {
    if (dragging_ || !inertia) return;
    if (velocity.length() < 1) {
        velocity = {};
        return;
    }
    float dt = time().unscaled_delta_time;
    // Copied because scroll_by clears the member through the setters.
    Vec2 v = velocity;
    scroll_by(v * dt);
    // The power makes slowing independent of frame rate: at rate 0.25, two half-second frames give
    // 0.5 * 0.5, the same as one second.
    velocity = v * std::pow(deceleration_rate, dt);
}

namespace {

// UTF-8 continuation bytes have the top bits 10. The boundary helpers below skip them so that the
// caret never splits a character.
bool continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

size_t previous_boundary(const std::string& s, size_t i) {
    if (i == 0) return 0;
    --i;
    while (i > 0 && continuation(s[i])) --i;
    return i;
}

size_t next_boundary(const std::string& s, size_t i) {
    if (i >= s.size()) return s.size();
    ++i;
    while (i < s.size() && continuation(s[i])) ++i;
    return i;
}

size_t boundary_at_or_before(const std::string& s, size_t i) {
    // The end of the string is a boundary too, so an index past it is clamped there.
    i = std::min(i, s.size());
    while (i > 0 && i < s.size() && continuation(s[i])) --i;
    return i;
}

}  // namespace

size_t text_index_at(const Text& text, float width, float x) {
    if (g_measure) return g_measure->index_at(text, width, x);
    // Without a font engine: characters of about half the font size.
    size_t i = 0;
    float pen = 0;
    const float advance = text.font_size * 0.5f;
    // A character is passed once x is beyond its middle: with advance 10, x 14 gives index 1 and x
    // 16 gives 2.
    while (i < text.text.size() && pen + advance * 0.5f < x) {
        i = next_boundary(text.text, i);
        pen += advance;
    }
    return i;
}

void InputField::set_text(const std::string& t) {
    // The caret goes to the end even when the text is the same; only a real change is announced.
    caret = anchor = t.size();
    if (t == text) return;
    text = t;
    show();
    on_value_changed.invoke(CallArg{t});
}

void InputField::show() {
    const std::string shown = shown_text();
    if (auto* o = text_component.get())
        if (auto* tx = o->get_component<Text>()) tx->text = shown;
    if (auto* p = placeholder.get()) p->set_active(shown.empty());
}

std::string InputField::shown_text() const {
    if (composition.empty()) return text;
    // The clamp matters because substr throws when it starts past the end.
    const size_t at = std::min(caret, text.size());
    return text.substr(0, at) + composition + text.substr(at);
}

void InputField::focus() {
    if (!interactable || !effective_interactable(game_object())) return;
    // A field that already has the focus keeps its caret and selection.
    if (!focused) {
        focused = true;
        caret = anchor = text.size();
    }
    scene().events().set_focus(this);
}

void InputField::end_edit() {
    if (!focused) return;
    // Cleared first, so a nested call returns at once and the end is announced once.
    focused = false;
    composition.clear();
    anchor = caret;
    show();
    // Gives up the focus only if this field still holds it, not when another has taken it.
    if (scene().events().focused_field() == this) scene().events().set_focus(nullptr);
    on_end_edit.invoke(CallArg{text});
}

// With no selection this inserts at the caret. For "hello" with 1 to 3 selected, "X" gives "hXlo"
// and the caret at 2.
void InputField::replace_selection(const std::string& with) {
    const size_t b = selection_begin(), e = selection_end();
    std::string t = text.substr(0, b) + with + text.substr(e);
    caret = anchor = b + with.size();
    composition.clear();
    if (t == text) {
        // The text is unchanged, but a dropped composition must still leave the label.
        show();
        return;
    }
    text = std::move(t);
    show();
    on_value_changed.invoke(CallArg{text});
}

void InputField::insert(const std::string& utf8) { replace_selection(utf8); }

void InputField::backspace() {
    // Selects the character before the caret, then removes it; at the start the selection stays
    // empty.
    if (!has_selection()) anchor = previous_boundary(text, caret);
    replace_selection("");
}

void InputField::delete_forward() {
    if (!has_selection()) anchor = next_boundary(text, caret);
    replace_selection("");
}

void InputField::move_caret(int direction, bool extend) {
    if (!extend && has_selection()) {
        // Without extending, an arrow key only collapses the selection to its edge on that side.
        caret = anchor = direction < 0 ? selection_begin() : selection_end();
        return;
    }
    caret = direction < 0 ? previous_boundary(text, caret) : next_boundary(text, caret);
    if (!extend) anchor = caret;
}

void InputField::move_to_end(bool at_end, bool extend) {
    caret = at_end ? text.size() : 0;
    if (!extend) anchor = caret;
}

void InputField::place_caret(size_t index, bool extend) {
    caret = boundary_at_or_before(text, index);
    if (!extend) anchor = caret;
}

void InputField::select_all() {
    anchor = 0;
    caret = text.size();
}

void InputField::set_composition(const std::string& utf8) {
    // Composed text takes the selection's place. This comes before the assignment below because
    // replace_selection clears the composition.
    if (has_selection() && !utf8.empty()) replace_selection("");
    composition = utf8;
    show();
}

void InputField::type(const TypingEvent& e) {
    if (!interactable) return;
    switch (e.kind) {
        case TypingEvent::text: insert(e.value); return;
        case TypingEvent::composition: set_composition(e.value); return;
        case TypingEvent::key: break;
    }
    const std::string& k = e.value;
    if (k == "Backspace")
        backspace();
    else if (k == "Delete")
        delete_forward();
    else if (k == "Left")
        move_caret(-1, e.shift);
    else if (k == "Right")
        move_caret(+1, e.shift);
    else if (k == "Home")
        move_to_end(false, e.shift);
    else if (k == "End")
        move_to_end(true, e.shift);
    else if (k == "Return" || k == "Enter" || k == "Escape")
        end_edit();
}

size_t InputField::index_at(Vec2 screen) const {
    GameObject* shown = text_component.get();
    Text* t = shown ? shown->get_component<Text>() : nullptr;
    auto* r = shown ? shown->get_component<RectTransform>() : nullptr;
    if (!t || !r) return text.size();
    const Rect sr = r->screen_rect();
    const float k = sr.w > 0 && r->size().x > 0 ? sr.w / r->size().x : 1;
    // The label may be showing a composition, so a copy holding only the committed text is
    // measured and the index fits `text`.
    Text plain = *t;
    plain.text = text;
    return text_index_at(plain, r->size().x, (screen.x - sr.x) / k);
}

void InputField::on_ui_pointer_down(const PointerEvent& e) {
    if (!interactable || !effective_interactable(game_object())) return;
    // First, because gaining the focus puts the caret at the end; place_caret then moves it to the
    // press.
    focus();
    composition.clear();
    place_caret(index_at(e.position), false);
    show();
}

void InputField::on_ui_click(const PointerEvent&) { focus(); }

void InputField::on_drag(const PointerEvent& e) {
    // Extending leaves the anchor where the press put it, so a drag selects.
    if (focused) place_caret(index_at(e.position), true);
}

void InputField::on_disable() { end_edit(); }

void Slider::set_value(float v) {
    // The limits are sorted, so a slider whose minimum exceeds its maximum still clamps.
    v = clamp(v, std::min(min_value, max_value), std::max(min_value, max_value));
    if (whole_numbers) v = std::round(v);
    // A listener that sets the same value again stops here instead of looping.
    if (v == value) return;
    value = v;
    on_value_changed.invoke(CallArg{v});
}

void Slider::set_from_pointer(Vec2 p) {
    if (!interactable || !effective_interactable(game_object())) return;
    auto* r = game_object().get_component<RectTransform>();
    if (!r) return;
    Rect sr = r->screen_rect();
    float t = sr.w > 0 ? (p.x - sr.x) / sr.w : 0;
    // Dragging past an end holds the value there. From 10 to 0, a quarter of the way along gives
    // 7.5.
    set_value(min_value + (max_value - min_value) * clamp01(t));
}

void Slider::on_ui_pointer_down(const PointerEvent& e) { set_from_pointer(e.position); }
void Slider::on_drag(const PointerEvent& e) { set_from_pointer(e.position); }

}  // namespace engine
