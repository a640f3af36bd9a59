#include "engine/ui/widgets.hpp"

#include <algorithm>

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

void InputField::set_text(const std::string& t) {
    if (t == text) return;
    text = t;
    if (auto* o = text_component.get())
        if (auto* tx = o->get_component<Text>()) tx->text = t;
    if (auto* p = placeholder.get()) p->set_active(t.empty());
    on_value_changed.invoke(CallArg{t});
}

void InputField::on_ui_click(const PointerEvent&) {
    if (interactable && effective_interactable(game_object())) focused = true;
}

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
