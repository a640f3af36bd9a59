#include "platform/web/web_input.hpp"

#include <algorithm>
#include <cmath>

#include "engine/ui/rect.hpp"
#include "engine/ui/widgets.hpp"

namespace platform {

using engine::Vec2;

namespace {

constexpr float kOffset = WebInput::kFingerOffset;

engine::InputField* focused_field(engine::Scene& scene) {
    for (auto& obj : scene.objects()) {
        if (obj->destroyed() || !obj->active_in_hierarchy()) continue;
        if (auto* f = obj->get_component<engine::InputField>(); f && f->enabled() && f->focused) return f;
    }
    return nullptr;
}

void end_edit(engine::InputField& f) {
    f.focused = false;
    f.on_end_edit.invoke(engine::CallArg{f.text});
}

engine::ScrollRect* scroll_view_at(engine::Scene& scene, Vec2 p) {
    auto hits = scene.events().raycast(p);
    if (hits.empty()) return nullptr;
    for (engine::GameObject* o = hits.front(); o; o = o->parent())
        if (auto* s = o->get_component<engine::ScrollRect>(); s && s->enabled() && s->vertical) return s;
    return nullptr;
}

}  // namespace

Vec2 WebInput::to_pixels(double css_x, double css_y) const {
    return {static_cast<float>(css_x * sx_), static_cast<float>(pixel_height_ - css_y * sy_)};
}

void WebInput::reset() {
    drag_ = Drag::none;
    fingers_.clear();
    pinch_left_ = 0;
    pinch_started_ = false;
}

void WebInput::release_all(engine::Scene& scene) {
    engine::Input& in = scene.input();
    if (drag_ == Drag::left) in.touch_up(0, pointer_);
    if (drag_ == Drag::pan) {
        in.touch_up(0, pointer_ + Vec2{-kOffset, 0});
        in.touch_up(1, pointer_ + Vec2{kOffset, 0});
        in.mouse_button(pan_button_ == 2 ? 1 : 2, false);
    }
    if (drag_ == Drag::pinch) {
        in.touch_up(0, pinch_center_ + Vec2{-pinch_half_, 0});
        in.touch_up(1, pinch_center_ + Vec2{pinch_half_, 0});
    }
    for (auto& [_, id] : fingers_) in.touch_cancel(id);
    reset();
}

void WebInput::press_elsewhere(Vec2 p, engine::Scene& scene) {
    engine::InputField* f = focused_field(scene);
    if (!f) return;
    auto* r = f->game_object().get_component<engine::RectTransform>();
    if (!r || !r->screen_rect().contains(p)) end_edit(*f);
}

void WebInput::touch(int kind, long identifier, double css_x, double css_y, engine::Scene& scene) {
    engine::Input& in = scene.input();
    const Vec2 p = to_pixels(css_x, css_y);
    if (kind == 0) {
        if (fingers_.count(identifier)) return;
        int id = 0;
        while (std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& f) { return f.second == id; })) ++id;
        fingers_[identifier] = id;
        if (fingers_.size() == 1) press_elsewhere(p, scene);
        in.touch_down(id, p);
        return;
    }
    auto it = fingers_.find(identifier);
    if (it == fingers_.end()) return;
    if (kind == 1) {
        in.touch_move(it->second, p);
        return;
    }
    if (kind == 2) in.touch_up(it->second, p);
    else in.touch_cancel(it->second);
    fingers_.erase(it);
}

// DOM buttons: 0 left, 1 middle, 2 right. The engine's: 0 left, 1 right, 2 middle.
void WebInput::mouse_button(int button, bool down, double css_x, double css_y, engine::Scene& scene) {
    engine::Input& in = scene.input();
    pointer_ = to_pixels(css_x, css_y);
    in.mouse_move(pointer_);
    if (button == 0) {
        if (down) {
            if (drag_ != Drag::none) return;
            press_elsewhere(pointer_, scene);
            drag_ = Drag::left;
            in.touch_down(0, pointer_);
        } else if (drag_ == Drag::left) {
            in.touch_up(0, pointer_);
            drag_ = Drag::none;
        }
        return;
    }
    if (button != 1 && button != 2) return;
    in.mouse_button(button == 2 ? 1 : 2, down);
    if (down) {
        if (drag_ != Drag::none) return;
        drag_ = Drag::pan;
        pan_button_ = button;
        in.touch_down(0, pointer_ + Vec2{-kOffset, 0});
        in.touch_down(1, pointer_ + Vec2{kOffset, 0});
    } else if (drag_ == Drag::pan && button == pan_button_) {
        in.touch_up(0, pointer_ + Vec2{-kOffset, 0});
        in.touch_up(1, pointer_ + Vec2{kOffset, 0});
        drag_ = Drag::none;
    }
}

void WebInput::mouse_move(double css_x, double css_y, engine::Scene& scene) {
    engine::Input& in = scene.input();
    pointer_ = to_pixels(css_x, css_y);
    in.mouse_move(pointer_);
    if (drag_ == Drag::left) in.touch_move(0, pointer_);
    if (drag_ == Drag::pan) {
        in.touch_move(0, pointer_ + Vec2{-kOffset, 0});
        in.touch_move(1, pointer_ + Vec2{kOffset, 0});
    }
}

void WebInput::wheel(float notches, engine::Scene& scene) {
    if (notches == 0) return;
    scene.input().mouse_wheel(notches);
    if (drag_ == Drag::left || drag_ == Drag::pan) return;
    if (drag_ == Drag::none) {
        if (engine::ScrollRect* s = scroll_view_at(scene, pointer_)) {
            engine::GameObject* c = s->content.get();
            auto* r = c ? c->get_component<engine::RectTransform>() : nullptr;
            if (!r) return;
            r->anchored_position.y -= notches * kScrollPerNotch;
            s->set_vertical_normalized_position(s->vertical_normalized_position());
            return;
        }
        if (scene.events().is_pointer_over_ui(pointer_)) return;
        drag_ = Drag::pinch;
        pinch_center_ = pointer_;
        pinch_half_ = kOffset;
        pinch_started_ = false;
        scene.input().touch_down(0, pinch_center_ + Vec2{-pinch_half_, 0});
        scene.input().touch_down(1, pinch_center_ + Vec2{pinch_half_, 0});
    }
    pinch_left_ += notches * kSpreadPerNotch;
}

void WebInput::update(engine::Scene& scene) {
    if (drag_ != Drag::pinch) return;
    engine::Input& in = scene.input();
    if (!pinch_started_) {
        pinch_started_ = true;
        return;
    }
    if (pinch_left_ != 0) {
        const float step_size = kSpreadPerNotch / float(kPinchFrames);
        float step = std::clamp(pinch_left_, -step_size, step_size);
        if (pinch_half_ + step * 0.5f < 4) step = (4 - pinch_half_) * 2;
        pinch_left_ = std::abs(pinch_left_ - step) < 1e-3f || step == 0 ? 0 : pinch_left_ - step;
        pinch_half_ += step * 0.5f;
        in.touch_move(0, pinch_center_ + Vec2{-pinch_half_, 0});
        in.touch_move(1, pinch_center_ + Vec2{pinch_half_, 0});
        return;
    }
    in.touch_up(0, pinch_center_ + Vec2{-pinch_half_, 0});
    in.touch_up(1, pinch_center_ + Vec2{pinch_half_, 0});
    drag_ = Drag::none;
}

void WebInput::key(const std::string& key, bool down, bool repeat, engine::Scene& scene) {
    engine::InputField* field = focused_field(scene);
    if (down && field) {
        if (key == "Backspace") {
            std::string t = field->text;
            while (!t.empty() && (static_cast<unsigned char>(t.back()) & 0xC0) == 0x80) t.pop_back();
            if (!t.empty()) t.pop_back();
            field->set_text(t);
            return;
        }
        if (key == "Enter") {
            end_edit(*field);
            return;
        }
        // A printable key is one character (possibly several UTF-8 bytes).
        const bool printable = !key.empty() && (key.size() == 1 || (static_cast<unsigned char>(key[0]) >= 0xC0 &&
                                                                    key.size() <= 4));
        if (printable && field->interactable) {
            field->set_text(field->text + key);
            return;
        }
    }
    if (repeat) return;
    if (key.empty()) return;
    if (down && key == "Escape" && field) end_edit(*field);
    scene.input().key(key, down);
}

}  // namespace platform
