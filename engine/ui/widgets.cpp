#include "engine/ui/widgets.hpp"

#include <algorithm>

#include "engine/input.hpp"
#include "engine/scene.hpp"
#include "engine/ui/event_system.hpp"

namespace engine {

namespace {
const TextMeasure* g_measure = nullptr;
}

void set_text_measure(const TextMeasure* m) { g_measure = m; }

float Text::preferred_height() const {
    auto* r = game_object().get_component<RectTransform>();
    float width = r ? r->size().x : 200;
    if (g_measure) return g_measure->preferred_height(*this, width);
    // Without a font engine: an average glyph is about half the font size wide.
    float per_line = std::max(1.0f, width / (font_size * 0.5f));
    int lines = 0;
    size_t col = 0;
    for (char ch : text) {
        if (ch == '\n') {
            ++lines;
            col = 0;
        } else if (++col > per_line) {
            ++lines;
            col = 1;
        }
    }
    return float(lines + 1) * font_size * 1.15f * line_spacing;
}

void Button::click() {
    if (!interactable || !effective_interactable(game_object())) return;
    on_click.invoke();
}

void Button::on_ui_click(const PointerEvent&) { click(); }

Rect ScrollRect::view_rect() const {
    GameObject* v = viewport.get();
    auto* r = (v ? v : &game_object())->get_component<RectTransform>();
    return r ? r->screen_rect() : Rect{};
}

static float content_extent(GameObject* content, bool vertical, float& k) {
    auto* r = content->get_component<RectTransform>();
    k = 1;
    if (!r) return 0;
    Vec2 size = r->size();
    Rect sr = r->screen_rect();
    k = size.y > 0 ? sr.h / size.y : (size.x > 0 ? sr.w / size.x : 1);
    if (vertical)
        if (auto* t = content->get_component<Text>()) return std::max(sr.h, t->preferred_height() * k);
    return vertical ? sr.h : sr.w;
}

float ScrollRect::vertical_normalized_position() const {
    GameObject* c = content.get();
    if (!c) return 1;
    auto* r = c->get_component<RectTransform>();
    float k;
    float range = content_extent(c, true, k) - view_rect().h;
    if (!r || range <= 0) return 1;
    return 1 - r->anchored_position.y * k / range;
}

void ScrollRect::set_vertical_normalized_position(float v) {
    GameObject* c = content.get();
    if (!c) return;
    auto* r = c->get_component<RectTransform>();
    float k;
    float range = content_extent(c, true, k) - view_rect().h;
    if (!r) return;
    r->anchored_position.y = range > 0 ? (1 - clamp01(v)) * range / k : 0;
    velocity = {};
}

float ScrollRect::horizontal_normalized_position() const {
    GameObject* c = content.get();
    if (!c) return 0;
    auto* r = c->get_component<RectTransform>();
    float k;
    float range = content_extent(c, false, k) - view_rect().w;
    if (!r || range <= 0) return 0;
    return -r->anchored_position.x * k / range;
}

void ScrollRect::set_horizontal_normalized_position(float v) {
    GameObject* c = content.get();
    if (!c) return;
    auto* r = c->get_component<RectTransform>();
    float k;
    float range = content_extent(c, false, k) - view_rect().w;
    if (!r) return;
    r->anchored_position.x = range > 0 ? -clamp01(v) * range / k : 0;
    velocity = {};
}

void ScrollRect::on_begin_drag(const PointerEvent& e) {
    dragging_ = true;
    last_drag_ = e.position;
    velocity = {};
}

void ScrollRect::on_drag(const PointerEvent& e) {
    Vec2 d = e.position - last_drag_;
    last_drag_ = e.position;
    float dt = time().unscaled_delta_time > 0 ? time().unscaled_delta_time : 1.0f / 60;
    if (vertical) set_vertical_normalized_position(vertical_normalized_position() - d.y / std::max(1.0f, view_rect().h));
    if (horizontal)
        set_horizontal_normalized_position(horizontal_normalized_position() - d.x / std::max(1.0f, view_rect().w));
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
    Vec2 v = velocity;
    if (vertical) set_vertical_normalized_position(vertical_normalized_position() - v.y * dt / std::max(1.0f, view_rect().h));
    if (horizontal)
        set_horizontal_normalized_position(horizontal_normalized_position() - v.x * dt / std::max(1.0f, view_rect().w));
    velocity = v * std::pow(deceleration_rate, dt);
}

namespace {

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
    while (i < text.text.size() && pen + advance * 0.5f < x) {
        i = next_boundary(text.text, i);
        pen += advance;
    }
    return i;
}

void InputField::set_text(const std::string& t) {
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
    const size_t at = std::min(caret, text.size());
    return text.substr(0, at) + composition + text.substr(at);
}

void InputField::focus() {
    if (!interactable || !effective_interactable(game_object())) return;
    if (!focused) {
        focused = true;
        caret = anchor = text.size();
    }
    scene().events().set_focus(this);
}

void InputField::end_edit() {
    if (!focused) return;
    focused = false;
    composition.clear();
    anchor = caret;
    show();
    if (scene().events().focused_field() == this) scene().events().set_focus(nullptr);
    on_end_edit.invoke(CallArg{text});
}

void InputField::replace_selection(const std::string& with) {
    const size_t b = selection_begin(), e = selection_end();
    std::string t = text.substr(0, b) + with + text.substr(e);
    caret = anchor = b + with.size();
    composition.clear();
    if (t == text) {
        show();
        return;
    }
    text = std::move(t);
    show();
    on_value_changed.invoke(CallArg{text});
}

void InputField::insert(const std::string& utf8) { replace_selection(utf8); }

void InputField::backspace() {
    if (!has_selection()) anchor = previous_boundary(text, caret);
    replace_selection("");
}

void InputField::delete_forward() {
    if (!has_selection()) anchor = next_boundary(text, caret);
    replace_selection("");
}

void InputField::move_caret(int direction, bool extend) {
    if (!extend && has_selection()) {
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
    if (k == "Backspace") backspace();
    else if (k == "Delete") delete_forward();
    else if (k == "Left") move_caret(-1, e.shift);
    else if (k == "Right") move_caret(+1, e.shift);
    else if (k == "Home") move_to_end(false, e.shift);
    else if (k == "End") move_to_end(true, e.shift);
    else if (k == "Return" || k == "Enter" || k == "Escape") end_edit();
}

size_t InputField::index_at(Vec2 screen) const {
    GameObject* shown = text_component.get();
    Text* t = shown ? shown->get_component<Text>() : nullptr;
    auto* r = shown ? shown->get_component<RectTransform>() : nullptr;
    if (!t || !r) return text.size();
    const Rect sr = r->screen_rect();
    const float k = sr.w > 0 && r->size().x > 0 ? sr.w / r->size().x : 1;
    Text plain = *t;
    plain.text = text;
    return text_index_at(plain, r->size().x, (screen.x - sr.x) / k);
}

void InputField::on_ui_pointer_down(const PointerEvent& e) {
    if (!interactable || !effective_interactable(game_object())) return;
    focus();
    composition.clear();
    place_caret(index_at(e.position), false);
    show();
}

void InputField::on_ui_click(const PointerEvent&) { focus(); }

void InputField::on_drag(const PointerEvent& e) {
    if (focused) place_caret(index_at(e.position), true);
}

void InputField::on_disable() { end_edit(); }

void Slider::set_value(float v) {
    v = clamp(v, std::min(min_value, max_value), std::max(min_value, max_value));
    if (whole_numbers) v = std::round(v);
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
    set_value(min_value + (max_value - min_value) * clamp01(t));
}

void Slider::on_ui_pointer_down(const PointerEvent& e) { set_from_pointer(e.position); }
void Slider::on_drag(const PointerEvent& e) { set_from_pointer(e.position); }

}  // namespace engine
