/*
 * Watches the first touch of each frame in two components that share no state. bgtouchdeselect
 * adds up the contact time and, at a short lift, starts a sequence that waits for a possible
 * second tap before it puts the selected part back to its unselected look. TOUCHTIMING notes when
 * the finger last began or moved and, at the lift, either sends a press to the named part or
 * writes a text line.
 */
#include "atlas/camera/touch_timing.hpp"

#include <sstream>

#include "atlas/selection/kmain.hpp"
#include "atlas/selection/knowobjects.hpp"
#include "engine/camera.hpp"
#include "engine/render.hpp"
#include "engine/scene.hpp"
#include "engine/time.hpp"
#include "engine/ui/widgets.hpp"

namespace atlas {

using engine::TouchPhase;

void bgtouchdeselect::update() {
    const engine::Input& in = input();
    if (in.touch_count() == 0) {
        // The total restarts only in a frame without touches, so it covers the whole contact and
        // not one finger's share of it.
        touchDuration = 0;
        return;
    }
    touchDuration += time().delta_time;
    touch = in.touch(0);
    // A lift after 0.15 s starts the sequence; one at 0.2 s or later does not.
    if (touch.phase == TouchPhase::ended && touchDuration < 0.2f) start_sequence("singleOrDouble", singleOrDouble());
}

engine::Sequence bgtouchdeselect::singleOrDouble() {
    co_await engine::wait_seconds(0.3f);
    // The touch as last seen, which may belong to a later tap by now.
    if (touch.tap_count != 2) co_return;
    // A double tap starts one sequence per lift; this one handles it for all.
    stop_sequence("singleOrDouble");
    deselect_on_double_tap();
}

void bgtouchdeselect::deselect_on_double_tap() {
    engine::Scene& s = scene();
    engine::Vec2 pointer = input().mouse_position();
    engine::Camera* cam = s.main_camera();
    if (!cam) engine::miss("no main camera");
    // The tap has to hit something in the scene and nothing in the interface; otherwise the
    // selection stays as it is.
    if (!s.pointer_cast(*cam, pointer)) return;
    if (!s.events().raycast(pointer).empty()) return;
    kmain& game = need<kmain>("Game");
    if (!game.selectedobj) return;

    engine::GameObject& part = need_object(game.objectname);
    knowobjects& known = engine::need_component<knowobjects>(&part);
    engine::Renderer& renderer = engine::need_component<engine::Renderer>(&part);
    renderer.set_material(engine::need_at(known.materials, 0));
    // The name is cleared only after part has been looked up through it.
    game.objectname.clear();
    game.selectedobj = false;
    // Entry 0, given above, is the look for the other states; an x-ray part also gets its renderer
    // switched on and entry 1 as its shared material.
    if (known.knmaterial == kXray) {
        renderer.set_enabled(true);
        renderer.shared_material = engine::need_at(known.materials, 1);
    }
    need<engine::Text>("Objectname").text = "Select an object";
    need<engine::Text>("Content").text = "Select an object for more information";
}

void TOUCHTIMING::update() {
    const engine::Input& in = input();
    if (in.touch_count() == 0) return;
    const engine::Touch& t = in.touch(0);
    const float now = time().time;
    // Moving restarts the clock, so only the rest before the lift is measured: a finger that last
    // moved at 3.0 s and lifts at 3.4 s presses the part, while one lifting at 3.6 s writes the
    // text.
    if (t.phase == TouchPhase::began || t.phase == TouchPhase::moved) TouchTime = now;
    if (t.phase != TouchPhase::ended) return;
    if (now - TouchTime <= 0.5f) {
        need<knowobjects>(selectobjname).onclick_touch();
    } else {
        std::ostringstream text;
        text.precision(7);
        text << "long" << TouchTime;
        need<engine::Text>("infotext").text = text.str();
    }
}

}  // namespace atlas
