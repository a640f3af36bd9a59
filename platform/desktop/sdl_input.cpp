#include "platform/desktop/sdl_input.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/ui/rect.hpp"
#include "engine/ui/widgets.hpp"

namespace platform {

using engine::Vec2;

// Scales window points to drawable pixels and flips y. With a 1280x720 window on 2560x1440 pixels,
// (100, 50) becomes (200, 1440 - 100) = (200, 1340). A window size of zero gives a scale of 1
// instead of a division by zero.
Vec2 SdlInput::to_pixels(int x, int y) const {
    const float sx = view_.window_width > 0 ? float(view_.pixel_width) / float(view_.window_width) : 1.0f;
    const float sy = view_.window_height > 0 ? float(view_.pixel_height) / float(view_.window_height) : 1.0f;
    return {float(x) * sx, float(view_.pixel_height) - float(y) * sy};
}

// SDL gives finger positions as fractions of the window from its top left, so y = 0.25 on 1440
// pixels lands at 1080.
Vec2 SdlInput::touch_to_pixels(float x, float y) const {
    return {x * float(view_.pixel_width), (1.0f - y) * float(view_.pixel_height)};
}

engine::MouseFingers::Button SdlInput::button_of(int sdl_button) {
    if (sdl_button == SDL_BUTTON_RIGHT) return engine::MouseFingers::Button::right;
    if (sdl_button == SDL_BUTTON_MIDDLE) return engine::MouseFingers::Button::middle;
    return engine::MouseFingers::Button::left;
}

void SdlInput::reset() {
    mouse_.reset();
    fingers_.clear();
}

// Unlike reset(), this tells the scene: each touch still down is cancelled, since its later
// finger-up will find no id and be ignored.
void SdlInput::release_all(engine::Scene& scene) {
    mouse_.release_all(scene);
    for (auto& [_, id] : fingers_) scene.input().touch_cancel(id);
    fingers_.clear();
}

void SdlInput::handle(const SDL_Event& e, engine::Scene& scene) {
    engine::Input& in = scene.input();
    switch (e.type) {
        case SDL_MOUSEMOTION:
            // SDL also makes mouse events out of touches; they are dropped here and below because
            // the finger events already carry them.
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            mouse_.move(scene, to_pixels(e.motion.x, e.motion.y));
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return;
            const int b = e.button.button;
            if (b != SDL_BUTTON_LEFT && b != SDL_BUTTON_RIGHT && b != SDL_BUTTON_MIDDLE) return;
            const Vec2 p = to_pixels(e.button.x, e.button.y);
            if (e.type == SDL_MOUSEBUTTONDOWN)
                mouse_.press(scene, button_of(b), p);
            else
                mouse_.release(scene, button_of(b), p);
            return;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
            float notches = e.wheel.preciseY != 0 ? e.wheel.preciseY : float(e.wheel.y);
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            if (notches != 0) mouse_.wheel(scene, notches);
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
            const Vec2 p = touch_to_pixels(e.tfinger.x, e.tfinger.y);
            if (e.type == SDL_FINGERDOWN) {
                // Takes the lowest number not in use: with 0 and 2 held, the new finger becomes 1.
                int id = 0;
                while (std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& f) { return f.second == id; }))
                    ++id;
                fingers_[e.tfinger.fingerId] = id;
                in.touch_down(id, p);
                return;
            }
            auto it = fingers_.find(e.tfinger.fingerId);
            // A finger forgotten by reset() or release_all() may still move or lift; without an id
            // it is ignored.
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
    // This runs once a frame, so SDL is called again just when the field changes or text input was
    // off.
    if (field == typing_into_ && text_input_on_) return;
    typing_into_ = field;
    if (auto* r = field->game_object().get_component<engine::RectTransform>()) {
        const engine::Rect sr = r->screen_rect();
        const float sx = view_.pixel_width > 0 ? float(view_.window_width) / float(view_.pixel_width) : 1.0f;
        const float sy = view_.pixel_height > 0 ? float(view_.window_height) / float(view_.pixel_height) : 1.0f;
        // Back to window points with y down: on 1440 pixels at scale 0.5, a field at y 100 and 80
        // high gets a top of (1440 - 100 - 80) * 0.5 = 630.
        SDL_Rect rect{int(sr.x * sx), int((float(view_.pixel_height) - sr.y - sr.h) * sy), int(sr.w * sx),
                      int(sr.h * sy)};
        SDL_SetTextInputRect(&rect);
    }
    SDL_StartTextInput();
    text_input_on_ = true;
}

void SdlInput::update(engine::Scene& scene) {
    follow_focus(scene);
    mouse_.update(scene);
}

}  // namespace platform
