/*
 * Turns the browser's events, given in CSS pixels and DOM key names, into input for the engine's
 * scene. Touches go straight to the scene's input under small finger numbers, while the mouse goes
 * through `mouse_`, which also needs `update` as frames pass. Positions are converted by
 * to_pixels, so the scales and canvas height must be current before an event is handled. Text
 * reaches a field either from a key event or from the page's typing element, never both for one
 * key press, and follow_focus tells the page when that element should take or lose the focus.
 */
#include "platform/web/web_input.hpp"

#include <algorithm>
#include <utility>

#include "engine/ui/widgets.hpp"

namespace platform {

using engine::Vec2;

namespace {

// DOM key names that differ from the engine's.
const std::map<std::string, std::string>& renamed_keys() {
    // Several DOM names may share one engine name: "Esc", "GoBack" and "BrowserBack" all act as
    // Escape.
    static const std::map<std::string, std::string> names{
        {"Enter", "Return"},   {" ", "Space"},
        {"Spacebar", "Space"}, {"Esc", "Escape"},
        {"GoBack", "Escape"},  {"BrowserBack", "Escape"},
        {"ArrowLeft", "Left"}, {"ArrowRight", "Right"},
        {"ArrowUp", "Up"},     {"ArrowDown", "Down"},
        {"Left", "Left"},      {"Right", "Right"},
        {"Up", "Up"},          {"Down", "Down"},
        {"Del", "Delete"},     {"ContextMenu", "Menu"},
    };
    return names;
}

// Modifiers are named by their side, as the desktop names them.
std::string modifier_name(const std::string& key, const std::string& code) {
    static const std::pair<const char*, const char*> modifiers[] = {
        {"Shift", "Shift"}, {"Control", "Ctrl"}, {"Alt", "Alt"}, {"Meta", "GUI"}, {"OS", "GUI"}};
    for (const auto& [dom, engine_name] : modifiers) {
        if (key != dom) continue;
        // The side comes from the end of the code: "ShiftRight" gives "Right Shift". Any other
        // code, even an empty one, counts as left.
        const bool right = code.size() >= 5 && code.compare(code.size() - 5, 5, "Right") == 0;
        return std::string(right ? "Right " : "Left ") + engine_name;
    }
    return "";
}

}  // namespace

// True when the key is exactly one UTF-8 character, judged by comparing the length its first byte
// announces with the real one. "é" announces 2 and has 2; "Tab" announces 1 but has 3, so it is a
// key's name.
bool is_typed_character(const std::string& key) {
    if (key.empty() || key.size() > 4) return false;
    const auto lead = static_cast<unsigned char>(key[0]);
    const size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length != key.size()) return false;
    return lead >= 0x80 || (lead >= 0x20 && lead != 0x7F);  // control characters are not typed
}

// An empty result means the key has no usable name and is to be ignored. Renaming comes first, so
// that a space becomes "Space"; letters are named by their capital, "a" as "A", and other names
// pass unchanged.
std::string engine_key_name(const std::string& key, const std::string& code) {
    if (key.empty() || key == "Unidentified" || key == "Dead" || key == "Process" || key == "Compose") return "";
    if (auto it = renamed_keys().find(key); it != renamed_keys().end()) return it->second;
    if (std::string m = modifier_name(key, code); !m.empty()) return m;
    if (key.size() == 1 && key[0] >= 'a' && key[0] <= 'z') return std::string(1, char(key[0] - 'a' + 'A'));
    return key;
}

// CSS counts y down from the top, the engine up from the bottom. With scales of 2 and a height of
// 1200, (10, 100) becomes (20, 1000).
Vec2 WebInput::to_pixels(double css_x, double css_y) const {
    return {static_cast<float>(css_x * sx_), static_cast<float>(pixel_height_ - css_y * sy_)};
}

engine::Rect WebInput::to_css(const engine::Rect& r) const {
    const float sx = sx_ > 0 ? sx_ : 1, sy = sy_ > 0 ? sy_ : 1;
    // The height is subtracted too, because the engine's y is the bottom edge and CSS wants the
    // top: with scale 2 and height 1200, y 900 and h 100 give a top of 100.
    return {r.x / sx, (float(pixel_height_) - r.y - r.h) / sy, r.w / sx, r.h / sy};
}

// Forgets what is held without telling any scene, whereas release_all cancels the touches in the
// scene it is given.
void WebInput::reset() {
    mouse_.reset();
    fingers_.clear();
}

void WebInput::release_all(engine::Scene& scene) {
    mouse_.release_all(scene);
    for (auto& [_, id] : fingers_) scene.input().touch_cancel(id);
    fingers_.clear();
}

void WebInput::touch(TouchKind kind, long identifier, double css_x, double css_y, engine::Scene& scene) {
    engine::Input& in = scene.input();
    const Vec2 p = to_pixels(css_x, css_y);
    if (kind == TouchKind::start) {
        if (fingers_.count(identifier)) return;
        // The browser's identifiers can be any numbers, so each finger gets the lowest free one:
        // with 0 and 2 in use, the next is 1.
        int id = 0;
        while (std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& f) { return f.second == id; })) ++id;
        fingers_[identifier] = id;
        in.touch_down(id, p);
        return;
    }
    auto it = fingers_.find(identifier);
    // A finger may be unknown here after reset or release_all; the rest of its events are dropped.
    if (it == fingers_.end()) return;
    if (kind == TouchKind::move) {
        in.touch_move(it->second, p);
        return;
    }
    if (kind == TouchKind::end)
        in.touch_up(it->second, p);
    else
        in.touch_cancel(it->second);
    fingers_.erase(it);
}

void WebInput::mouse_button(int dom_button, bool down, double css_x, double css_y, engine::Scene& scene) {
    using B = engine::MouseFingers::Button;
    if (dom_button != dom_left && dom_button != dom_middle && dom_button != dom_right) return;
    const B b = dom_button == dom_left ? B::left : dom_button == dom_right ? B::right : B::middle;
    const Vec2 p = to_pixels(css_x, css_y);
    if (down)
        mouse_.press(scene, b, p);
    else
        mouse_.release(scene, b, p);
}

void WebInput::mouse_move(double css_x, double css_y, engine::Scene& scene) {
    mouse_.move(scene, to_pixels(css_x, css_y));
}

void WebInput::wheel(float notches, engine::Scene& scene) {
    if (notches != 0) mouse_.wheel(scene, notches);
}

// Returns true when the browser must not act on the key itself. Typing "a" with both a field and
// the typing element focused returns false, so the element receives the letter, and only the key's
// state is recorded here.
bool WebInput::key(const std::string& key, const std::string& code, bool down, bool repeat, bool command,
                   bool typing_element_focused, engine::Scene& scene) {
    const std::string name = engine_key_name(key, code);
    if (name.empty()) return false;
    // With Ctrl or the command key held, a letter is a shortcut and not text.
    const bool character = is_typed_character(key) && !command;
    engine::InputField* field = scene.events().focused_field();
    // Keys the page itself would act on (Backspace going back, arrows and space scrolling), and
    // while a field takes typing every key but the characters the typing element must receive.
    const bool stop = field ? !(character && typing_element_focused)
                            : name == "Escape" || name == "Backspace" || name == "Space" || name == "Left" ||
                                  name == "Right" || name == "Up" || name == "Down";
    // A character goes to the field as text; the typing element, when it has the focus, sends
    // the same character as its own input, so the key itself then only counts as held.
    if (down && character && field && !typing_element_focused) scene.input().text_input(key);
    if (repeat) {
        // Held editing keys repeat in the field being edited; other keys change state once.
        if (down && field && !character) scene.input().editing_key(name);
        return stop;
    }
    scene.input().key(name, down);
    return stop;
}

void WebInput::text(const std::string& utf8, engine::Scene& scene) { scene.input().text_input(utf8); }

void WebInput::composition(const std::string& utf8, engine::Scene& scene) { scene.input().text_composition(utf8); }

bool WebInput::field_at(double css_x, double css_y, engine::Scene& scene) const {
    auto hits = scene.events().raycast(to_pixels(css_x, css_y));
    if (hits.empty()) return false;
    // The hit may be a part inside the field, so the search climbs the parents. The nearest
    // enabled field decides, even when it cannot be used.
    for (engine::GameObject* o = hits.front(); o; o = o->parent())
        if (auto* f = o->get_component<engine::InputField>(); f && f->enabled())
            return f->interactable && engine::effective_interactable(*o);
    return false;
}

void WebInput::update(engine::Scene& scene) { mouse_.update(scene); }

void WebInput::follow_focus(engine::Scene& scene, bool typing_element_focused) {
    engine::InputField* field = scene.events().focused_field();
    // Nothing to do while the same field stays focused. With no field, the page is still told to
    // let go if its element has the focus, as after a tap that focused it early but gave no field
    // the focus.
    if (field == typing_into_ && (field || !typing_element_focused)) return;
    typing_into_ = field;
    if (!on_typing) return;
    if (!field) {
        on_typing(nullptr);
        return;
    }
    auto* r = field->game_object().get_component<engine::RectTransform>();
    const engine::Rect place = r ? to_css(r->screen_rect()) : engine::Rect{};
    // `place` lives only for this call, so the callback must not keep the pointer.
    on_typing(&place);
}

}  // namespace platform
