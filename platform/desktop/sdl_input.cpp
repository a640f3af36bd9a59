#include "platform/desktop/sdl_input.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/ui/rect.hpp"
#include "engine/ui/widgets.hpp"

namespace platform {

using engine::Vec2;

namespace {

constexpr float kOffset = SdlInput::kFingerOffset;

// The scroll view under a point, if the interface there is one or sits in one.
engine::ScrollRect* scroll_view_at(engine::Scene& scene, Vec2 p) {
    auto hits = scene.events().raycast(p);
    if (hits.empty()) return nullptr;
    for (engine::GameObject* o = hits.front(); o; o = o->parent())
        if (auto* s = o->get_component<engine::ScrollRect>(); s && s->enabled() && s->vertical) return s;
    return nullptr;
}

}  // namespace

Vec2 SdlInput::to_pixels(int x, int y) const {
    const float sx = view_.window_width > 0 ? float(view_.pixel_width) / float(view_.window_width) : 1.0f;
    const float sy = view_.window_height > 0 ? float(view_.pixel_height) / float(view_.window_height) : 1.0f;
    return {float(x) * sx, float(view_.pixel_height) - float(y) * sy};
}

Vec2 SdlInput::touch_to_pixels(float x, float y) const {
    return {x * float(view_.pixel_width), (1.0f - y) * float(view_.pixel_height)};
}

void SdlInput::reset() {
    drag_ = Drag::none;
    fingers_.clear();
    pinch_left_ = 0;
    pinch_started_ = false;
}

void SdlInput::release_all(engine::Scene& scene) {
    engine::Input& in = scene.input();
    if (drag_ == Drag::left) in.touch_up(0, pointer_);
    if (drag_ == Drag::pan) {
        in.touch_up(0, pointer_ + Vec2{-kOffset, 0});
        in.touch_up(1, pointer_ + Vec2{kOffset, 0});
        in.mouse_button(pan_button_ == SDL_BUTTON_RIGHT ? 1 : 2, false);
    }
    if (drag_ == Drag::pinch) {
        in.touch_up(0, pinch_center_ + Vec2{-pinch_half_, 0});
        in.touch_up(1, pinch_center_ + Vec2{pinch_half_, 0});
    }
    for (auto& [_, id] : fingers_) in.touch_cancel(id);
    reset();
}

void SdlInput::handle(const SDL_Event& e, engine::Scene& scene) {
    engine::Input& in = scene.input();
    switch (e.type) {
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            pointer_ = to_pixels(e.motion.x, e.motion.y);
            in.mouse_move(pointer_);
            if (drag_ == Drag::left) in.touch_move(0, pointer_);
            if (drag_ == Drag::pan) {
                in.touch_move(0, pointer_ + Vec2{-kOffset, 0});
                in.touch_move(1, pointer_ + Vec2{kOffset, 0});
            }
            return;
        }
        case SDL_MOUSEBUTTONDOWN: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return;
            pointer_ = to_pixels(e.button.x, e.button.y);
            in.mouse_move(pointer_);
            if (e.button.button == SDL_BUTTON_LEFT) {
                if (drag_ != Drag::none) return;
                drag_ = Drag::left;
                in.touch_down(0, pointer_);
            } else if (e.button.button == SDL_BUTTON_RIGHT || e.button.button == SDL_BUTTON_MIDDLE) {
                in.mouse_button(e.button.button == SDL_BUTTON_RIGHT ? 1 : 2, true);
                if (drag_ != Drag::none) return;
                drag_ = Drag::pan;
                pan_button_ = e.button.button;
                in.touch_down(0, pointer_ + Vec2{-kOffset, 0});
                in.touch_down(1, pointer_ + Vec2{kOffset, 0});
            }
            return;
        }
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return;
            pointer_ = to_pixels(e.button.x, e.button.y);
            in.mouse_move(pointer_);
            if (e.button.button == SDL_BUTTON_LEFT && drag_ == Drag::left) {
                in.touch_up(0, pointer_);
                drag_ = Drag::none;
            } else if (e.button.button == SDL_BUTTON_RIGHT || e.button.button == SDL_BUTTON_MIDDLE) {
                in.mouse_button(e.button.button == SDL_BUTTON_RIGHT ? 1 : 2, false);
                if (drag_ == Drag::pan && e.button.button == pan_button_) {
                    in.touch_up(0, pointer_ + Vec2{-kOffset, 0});
                    in.touch_up(1, pointer_ + Vec2{kOffset, 0});
                    drag_ = Drag::none;
                }
            }
            return;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
            float notches = e.wheel.preciseY != 0 ? e.wheel.preciseY : float(e.wheel.y);
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            if (notches != 0) wheel(notches, scene);
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
            const Vec2 p = touch_to_pixels(e.tfinger.x, e.tfinger.y);
            if (e.type == SDL_FINGERDOWN) {
                int id = 0;
                while (std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& f) { return f.second == id; })) ++id;
                fingers_[e.tfinger.fingerId] = id;
                in.touch_down(id, p);
                return;
            }
            auto it = fingers_.find(e.tfinger.fingerId);
            if (it == fingers_.end()) return;
            if (e.type == SDL_FINGERMOTION) {
                in.touch_move(it->second, p);
            } else {
                in.touch_up(it->second, p);
                fingers_.erase(it);
            }
            return;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: key(e.key.keysym.sym, e.type == SDL_KEYDOWN, e.key.repeat != 0, scene); return;
        case SDL_TEXTINPUT: in.text_input(e.text.text); return;
        case SDL_TEXTEDITING: in.text_composition(e.edit.text); return;
        default: return;
    }
}

void SdlInput::key(SDL_Keycode sym, bool down, bool repeat, engine::Scene& scene) {
    std::string name = (sym == SDLK_ESCAPE || sym == SDLK_AC_BACK) ? "Escape" : SDL_GetKeyName(sym);
    if (name.empty()) return;
    if (name == "Keypad Enter") name = "Return";
    // Held editing keys repeat in the field being edited; other keys change state once.
    if (repeat) {
        if (down && scene.events().focused_field()) scene.input().editing_key(name);
        return;
    }
    scene.input().key(name, down);
}

void SdlInput::follow_focus(engine::Scene& scene) {
    engine::InputField* field = scene.events().focused_field();
    if (!field) {
        typing_into_ = nullptr;
        if (text_input_on_) SDL_StopTextInput();
        text_input_on_ = false;
        return;
    }
    if (field == typing_into_ && text_input_on_) return;
    typing_into_ = field;
    if (auto* r = field->game_object().get_component<engine::RectTransform>()) {
        const engine::Rect sr = r->screen_rect();
        const float sx = view_.pixel_width > 0 ? float(view_.window_width) / float(view_.pixel_width) : 1.0f;
        const float sy = view_.pixel_height > 0 ? float(view_.window_height) / float(view_.pixel_height) : 1.0f;
        SDL_Rect rect{int(sr.x * sx), int((float(view_.pixel_height) - sr.y - sr.h) * sy), int(sr.w * sx), int(sr.h * sy)};
        SDL_SetTextInputRect(&rect);
    }
    SDL_StartTextInput();
    text_input_on_ = true;
}

void SdlInput::wheel(float notches, engine::Scene& scene) {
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
        pinch_idle_ = 0;
        scene.input().touch_down(0, pinch_center_ + Vec2{-pinch_half_, 0});
        scene.input().touch_down(1, pinch_center_ + Vec2{pinch_half_, 0});
    }
    pinch_left_ += notches * kSpreadPerNotch;
}

void SdlInput::update(engine::Scene& scene) {
    follow_focus(scene);
    if (drag_ != Drag::pinch) return;
    engine::Input& in = scene.input();
    // The frame the fingers go down shows no movement; spreading starts with the next one.
    if (!pinch_started_) {
        pinch_started_ = true;
        return;
    }
    if (pinch_left_ != 0) {
        const float step_size = kSpreadPerNotch / float(kPinchFrames);
        float step = std::clamp(pinch_left_, -step_size, step_size);
        // Fingers never cross: a pinch together stops when they meet.
        if (pinch_half_ + step * 0.5f < 4) step = (4 - pinch_half_) * 2;
        pinch_left_ = std::abs(pinch_left_ - step) < 1e-3f || step == 0 ? 0 : pinch_left_ - step;
        pinch_half_ += step * 0.5f;
        in.touch_move(0, pinch_center_ + Vec2{-pinch_half_, 0});
        in.touch_move(1, pinch_center_ + Vec2{pinch_half_, 0});
        pinch_idle_ = 0;
        return;
    }
    if (++pinch_idle_ >= 1) {
        in.touch_up(0, pinch_center_ + Vec2{-pinch_half_, 0});
        in.touch_up(1, pinch_center_ + Vec2{pinch_half_, 0});
        drag_ = Drag::none;
    }
}

}  // namespace platform
