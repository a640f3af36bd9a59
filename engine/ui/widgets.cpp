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

namespace {

// Where the content stands in the view, in pixels: how far it is scrolled past its start (the
// top, or the left end) and how far it can scroll, whatever the content's anchors and pivot.
struct Scrolled {
    RectTransform* rect = nullptr;
    float offset = 0, range = 0;
    float k = 1;  // pixels per canvas unit
};

Scrolled scrolled(const ScrollRect& s, bool vertical) {
    Scrolled out;
    GameObject* content = s.content.get();
    if (!content) return out;
    out.rect = content->get_component<RectTransform>();
    if (!out.rect) return out;
    Vec2 size = out.rect->size();
    Rect cr = out.rect->screen_rect();
    Rect vr = s.view_rect();
    out.k = size.y > 0 ? cr.h / size.y : (size.x > 0 ? cr.w / size.x : 1);
    if (vertical) {
        float extent = cr.h;
        if (auto* t = content->get_component<Text>()) extent = std::max(cr.h, t->preferred_height() * out.k);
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
    if (!c.rect || c.range <= 0) return 1;
    return 1 - c.offset / c.range;
}

void ScrollRect::set_vertical_normalized_position(float v) {
    Scrolled c = scrolled(*this, true);
    if (!c.rect) return;
    float wanted = c.range > 0 ? (1 - clamp01(v)) * c.range : 0;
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
    c.rect->anchored_position.x -= (wanted - c.offset) / c.k;
    velocity = {};
}

// Moves the content by a pointer movement in pixels, so that it follows the finger.
void ScrollRect::scroll_by(Vec2 d) {
    if (vertical) {
        Scrolled c = scrolled(*this, true);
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
    float dt = time().unscaled_delta_time > 0 ? time().unscaled_delta_time : 1.0f / 60;
    scroll_by(d);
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
    scroll_by(v * dt);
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
