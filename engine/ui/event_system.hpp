// Routes pointers to the interface: a ray cast of the interface at a screen point, and the
// press, click and drag events that follow from it.
#pragma once

#include <map>
#include <vector>

#include "engine/math.hpp"
#include "engine/object.hpp"

namespace engine {

class Scene;
class InputField;

struct PointerEvent {
    int pointer_id = 0;  // finger id, or -1 for the mouse
    Vec2 position;
    Vec2 press_position;
    Vec2 delta;
    GameObject* pressed = nullptr;
};

class EventSystem {
public:
    explicit EventSystem(Scene& scene) : scene_(scene) {}
    // Interface elements under a point, topmost first: drawn raycast targets that are active,
    // inside every clipping viewport above them, and not in a group that lets pointers through.
    std::vector<GameObject*> raycast(Vec2 screen) const;
    bool is_pointer_over_ui(Vec2 screen) const { return !raycast(screen).empty(); }
    // Whether the pointer with this id (finger id, or -1 for the mouse) is over an element.
    bool is_pointer_over_ui(int pointer_id) const;

    // Called once a frame by the scene, after input has advanced: pointers, then typing.
    void process();
    // The input field that takes typing; a press outside it ends its edit.
    InputField* focused_field() const;
    void set_focus(InputField* field);
    float drag_threshold = 10;  // pixels

private:
    struct PointerState {
        PointerEvent ev;
        GameObject* press_handler = nullptr;
        GameObject* drag_handler = nullptr;
        bool dragging = false;
    };
    void pointer_down(int id, Vec2 pos);
    void pointer_move(int id, Vec2 pos);
    void pointer_up(int id, Vec2 pos);
    Scene& scene_;
    std::map<int, PointerState> pointers_;
    std::weak_ptr<Component> focus_;
};

}  // namespace engine
