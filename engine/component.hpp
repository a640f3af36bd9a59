// The base of every component. The engine calls the hooks in the order documented in
// engine/scene.hpp; a hook that hits a failed lookup (engine/need.hpp) simply ends there.
#pragma once

#include <string>
#include <string_view>

#include "engine/need.hpp"
#include "engine/object.hpp"
#include "engine/sequence.hpp"

namespace engine {

struct PointerEvent;
class Input;
struct Time;

class Component : public std::enable_shared_from_this<Component> {
public:
    virtual ~Component() = default;

    // The kind name, as scene files and the runner call it ("kmain", "Text", ...). Set by the
    // registry when the component is made from a scene file.
    const std::string& kind() const { return kind_; }
    void set_kind(std::string k) { kind_ = std::move(k); }

    bool enabled() const { return enabled_; }
    void set_enabled(bool e);
    // Sets the flag without enable/disable calls, for a scene being loaded.
    void init_enabled(bool e) { enabled_ = e; }
    // Enabled and on an object that is active in the hierarchy.
    bool is_active_and_enabled() const;

    GameObject& game_object() const { return *owner_; }
    Transform& transform() const { return owner_->transform(); }
    Scene& scene() const { return owner_->scene(); }
    const Input& input() const;
    const Time& time() const;

    // Creation: awake once when the object is first active; start once before the first frame
    // step in which the component is active and enabled.
    virtual void awake() {}
    virtual void start() {}
    virtual void on_enable() {}
    virtual void on_disable() {}
    // Left as they are, these three do nothing: they say so (skipped_steps), and the scene
    // calls them no more.
    virtual void update() { skipped_steps |= step_update; }
    virtual void late_update() { skipped_steps |= step_late_update; }
    virtual void after_render() { skipped_steps |= step_after_render; }
    virtual void on_destroy() {}
    // The application is about to quit (not called on a scene change).
    virtual void on_application_quit() {}

    // A pointer went down over this object's collider (the nearest one under the pointer).
    virtual void on_pointer_down() {}
    // The pointer entered, stays over, or left this object's collider.
    virtual void on_pointer_enter() {}
    virtual void on_pointer_over() {}
    virtual void on_pointer_exit() {}

    // Interface events on the object that bears this component. A component that wants them
    // says which in ui_events(): the event system walks up from the element under the pointer
    // to the first object with a component that handles the event.
    enum UiEvents { ui_press = 1, ui_click = 2, ui_drag = 4 };
    virtual int ui_events() const { return 0; }
    virtual void on_ui_pointer_down(const PointerEvent&) {}
    virtual void on_ui_pointer_up(const PointerEvent&) {}
    virtual void on_ui_click(const PointerEvent&) {}
    virtual void on_begin_drag(const PointerEvent&) {}
    virtual void on_drag(const PointerEvent&) {}
    virtual void on_end_drag(const PointerEvent&) {}

    // Timed sequences owned by this component. The first step runs at once; later steps are
    // resumed by the frame loop. Starting a sequence under a name that runs already starts a
    // second one beside it.
    void start_sequence(std::string name, Sequence seq);
    void stop_sequence(std::string_view name);
    void stop_all_sequences();

    // The failure convention: these end the calling handler when nothing is found.
    GameObject& need_object(std::string_view name) const;
    template <class T>
    T& need(std::string_view object_name) const {
        return need_component<T>(&need_object(object_name));
    }
    // A presence test: found or not, never a failure.
    bool present(std::string_view name) const;
    GameObject* find(std::string_view name) const;

    // Used by the scene when attaching.
    void bind(GameObject* owner) { owner_ = owner; }
    bool awoken = false, started = false;
    // The frame's steps for every component that this one has nothing to do in: the hooks
    // above that it leaves as they are, and the animation step unless it is an animation
    // controller (marked by the scene when it is attached).
    enum Step : unsigned char { step_update = 1, step_late_update = 2, step_after_render = 4, step_animation = 8 };
    unsigned char skipped_steps = 0;

private:
    GameObject* owner_ = nullptr;
    std::string kind_;
    bool enabled_ = true;
};

}  // namespace engine
