/*
 * Turns the frame's touches, mouse and typed keys into calls on interface components. process
 * feeds each pointer through down, move and up; a press picks its handlers by raycast and
 * handler_for, and pointers_ keeps them until the release. send then runs the handlers through
 * Scene::dispatch, so a Miss in one does not stop the next. Typing goes to the focused field after
 * the pointers, so it follows focus changes made by this frame's presses.
 */
#include "engine/ui/event_system.hpp"

#include <algorithm>

#include "engine/scene.hpp"
#include "engine/ui/rect.hpp"
#include "engine/ui/widgets.hpp"

namespace engine {

namespace {

// Interface objects in drawing order: canvases by sort order, then depth first.
void collect(GameObject* o, std::vector<GameObject*>& out) {
    // An inactive object cuts off its whole subtree, so checking active_self on the way down is
    // enough. Parents come before their children, which makes the reversed list run from the
    // topmost object down.
    if (!o->active_self() || o->destroyed()) return;
    out.push_back(o);
    for (GameObject* c : o->children()) collect(c, out);
}

bool inside_clips(const GameObject& o, Vec2 p) {
    // The walk starts at the parent, so a ScrollRect clips what it contains but not itself. The
    // point must lie inside every enabled one, nested ones included.
    for (const GameObject* a = o.parent(); a; a = a->parent())
        if (auto* s = a->get_component<ScrollRect>(); s && s->enabled())
            if (!s->view_rect().contains(p)) return false;
    return true;
}

// The nearest object, from the hit upwards, with an enabled component that takes one of the events
// in the mask. A hit on a label inside a button thus finds the button.
GameObject* handler_for(GameObject* from, int event) {
    for (GameObject* o = from; o; o = o->parent())
        for (auto& c : o->components())
            if (c->enabled() && (c->ui_events() & event)) return o;
    return nullptr;
}

}  // namespace

std::vector<GameObject*> EventSystem::raycast(Vec2 p) const {
    std::vector<std::pair<int, GameObject*>> canvases;
    for (GameObject* r : scene_.roots())
        if (auto* c = r->get_component<Canvas>(); c && r->active_self()) canvases.push_back({c->sort_order, r});
    // Being stable, the sort keeps root order among equal sort orders, so the later root counts as
    // the upper one.
    std::stable_sort(canvases.begin(), canvases.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<GameObject*> order;
    for (auto& [_, r] : canvases) collect(r, order);
    std::vector<GameObject*> hits;
    // Walked backwards, so hits.front() is the object drawn last: with canvases of order 0 and 10,
    // everything hit on the second comes before anything on the first.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        GameObject* o = *it;
        auto* g = o->get_component<Graphic>();
        auto* rt = o->get_component<RectTransform>();
        if (!g || !rt || !g->enabled() || !g->raycast_target) continue;
        if (!rt->screen_rect().contains(p) || !inside_clips(*o, p) || !effective_blocks_raycasts(*o)) continue;
        hits.push_back(o);
    }
    return hits;
}

bool EventSystem::is_pointer_over_ui(int pointer_id) const {
    const Input& in = scene_.input();
    // Negative ids mean the mouse, which process tracks as -1; other ids are fingers, and a finger
    // not on the screen is over nothing.
    if (pointer_id < 0) return in.mouse_present() && is_pointer_over_ui(in.mouse_position());
    if (const Touch* t = in.touch_by_finger(pointer_id)) return is_pointer_over_ui(t->position);
    return false;
}

void EventSystem::process() {
    const Input& in = scene_.input();
    if (in.touch_count() > 0) {
        for (const Touch& t : in.touches()) {
            switch (t.phase) {
                case TouchPhase::began: pointer_down(t.finger_id, t.position); break;
                case TouchPhase::moved: pointer_move(t.finger_id, t.position); break;
                case TouchPhase::ended:
                case TouchPhase::cancelled: pointer_up(t.finger_id, t.position); break;
                case TouchPhase::stationary: break;
            }
        }
    }
    // The mouse is read only in frames without touches, so a press reported both ways is not
    // handled twice. Down, move and up run in this order, so a click begun and ended within one
    // frame still completes.
    if (in.touch_count() == 0) {
        if (in.mouse_pressed(0)) pointer_down(-1, in.mouse_position());
        if (in.mouse_held(0)) pointer_move(-1, in.mouse_position());
        if (in.mouse_released(0)) pointer_up(-1, in.mouse_position());
    }
    for (const TypingEvent& e : in.typing()) {
        // Looked up again for each key, since the one before may have ended the edit; without a
        // focused field the remaining keys are dropped.
        InputField* f = focused_field();
        if (!f) break;
        scene_.dispatch("typing", f, [&] { f->type(e); });
    }
}

InputField* EventSystem::focused_field() const {
    auto c = focus_.lock();
    // The cast is sound because set_focus stores nothing but InputFields in focus_.
    auto* f = static_cast<InputField*>(c.get());
    if (!f || !f->focused || !f->enabled() || !f->game_object().active_in_hierarchy()) return nullptr;
    return f;
}

void EventSystem::set_focus(InputField* field) {
    // Read before focus_ changes, or the old field would be lost. Its end_edit runs with the new
    // focus in place; focusing the same field again ends nothing.
    InputField* before = focused_field();
    focus_ = field ? std::weak_ptr<Component>(field->shared_from_this()) : std::weak_ptr<Component>();
    if (before && before != field) scene_.dispatch("end edit", before, [&] { before->end_edit(); });
}

template <class F>
static void send(Scene& scene, GameObject* o, int event, F&& f) {
    if (!o) return;
    auto keep = o->shared_from_this();
    // Handlers may attach components, so the loop goes by index and reads the size anew each time,
    // while `keep` holds the object through the calls.
    for (size_t k = 0; k < keep->components().size(); ++k) {
        auto c = keep->components()[k];
        if (c->enabled() && (c->ui_events() & event)) scene.dispatch("interface event", c.get(), [&] { f(*c); });
    }
}

void EventSystem::pointer_down(int id, Vec2 pos) {
    PointerState st;
    st.ev.pointer_id = id;
    st.ev.position = st.ev.press_position = pos;
    auto hits = raycast(pos);
    GameObject* top = hits.empty() ? nullptr : hits.front();
    // Press and drag are resolved separately: with a button inside a scrolling list, the button
    // can take the press and the list the drag.
    st.press_handler = handler_for(top, Component::ui_press | Component::ui_click);
    st.drag_handler = handler_for(top, Component::ui_drag);
    st.ev.pressed = st.press_handler;
    // A press anywhere but on the field being edited ends its edit.
    if (InputField* f = focused_field(); f && st.press_handler != &f->game_object())
        scene_.dispatch("end edit", f, [&] { f->end_edit(); });
    pointers_[id] = st;
    send(scene_, st.press_handler, Component::ui_press, [&](Component& c) { c.on_ui_pointer_down(st.ev); });
}

void EventSystem::pointer_move(int id, Vec2 pos) {
    auto it = pointers_.find(id);
    // A pointer whose press was not recorded is ignored.
    if (it == pointers_.end()) return;
    PointerState& st = it->second;
    st.ev.delta = pos - st.ev.position;
    st.ev.position = pos;
    // Measured from the press, not from the last move: with a threshold of 10, two moves of 6 the
    // same way start the drag at the second, 12 away. on_drag follows in the same call, with only
    // the last 6 as its delta.
    if (!st.dragging && st.drag_handler && (pos - st.ev.press_position).length() >= drag_threshold) {
        st.dragging = true;
        if (st.press_handler != st.drag_handler) {
            // Dragging takes the pointer from the element that was pressed.
            send(scene_, st.press_handler, Component::ui_press, [&](Component& c) { c.on_ui_pointer_up(st.ev); });
            // With the handler cleared, the release sends no second pointer up and no click. An
            // element that handles both press and drag keeps its press.
            st.press_handler = nullptr;
        }
        send(scene_, st.drag_handler, Component::ui_drag, [&](Component& c) { c.on_begin_drag(st.ev); });
    }
    if (st.dragging) send(scene_, st.drag_handler, Component::ui_drag, [&](Component& c) { c.on_drag(st.ev); });
}

void EventSystem::pointer_up(int id, Vec2 pos) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    // Copied and erased before any handler runs, so the pointer already counts as released during
    // their calls.
    PointerState st = it->second;
    pointers_.erase(it);
    st.ev.delta = pos - st.ev.position;
    st.ev.position = pos;
    if (st.press_handler) {
        send(scene_, st.press_handler, Component::ui_press, [&](Component& c) { c.on_ui_pointer_up(st.ev); });
        // Cast after on_ui_pointer_up, so changes that handler made count. A click needs the
        // release to resolve to the pressed element, which must still be active.
        auto hits = raycast(pos);
        GameObject* now = handler_for(hits.empty() ? nullptr : hits.front(), Component::ui_press | Component::ui_click);
        if (now == st.press_handler && st.press_handler->active_in_hierarchy())
            send(scene_, st.press_handler, Component::ui_click, [&](Component& c) { c.on_ui_click(st.ev); });
    }
    // Comes last: an element that was both pressed and dragged gets pointer up, then a possible
    // click, then the end of the drag.
    if (st.dragging) send(scene_, st.drag_handler, Component::ui_drag, [&](Component& c) { c.on_end_drag(st.ev); });
}

}  // namespace engine
