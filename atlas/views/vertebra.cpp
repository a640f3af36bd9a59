/*
 * Splits a tap on the vertebra model into two stages. The press only opens the double-tap window
 * and leaves the part's name with the touch focus; backclick() later does the selecting or
 * deselecting. The selection itself is a name held by scriptVertibraMain, which the parts share
 * through Vertibrak, so part names must differ.
 */
#include "atlas/views/vertebra.hpp"

#include "atlas/camera/SmoothOrbitCam.hpp"
#include "atlas/camera/SmoothOrbitViewchanger.hpp"
#include "atlas/camera/touchman.hpp"
#include "atlas/selection/part_steps.hpp"
#include "engine/camera.hpp"
#include "engine/input.hpp"
#include "engine/scene.hpp"
#include "engine/ui/widgets.hpp"

namespace atlas {

void scriptVertibraMain::start() { engine::need_component<SmoothOrbitViewchanger>(&game_object()).onclick(); }

void scriptVertibraMain::refesh() {
    for (auto& r : mainvarti) {
        engine::GameObject& p = step::part(r);
        step::renderer_on(p);
        step::give(p, sobj);
    }
}

void Script_qVertibraiclick::on_pointer_down() {
    engine::Camera* cam = scene().main_camera();
    if (!cam) engine::miss("no main camera");
    // A press counts only if the cast hits something and the pointer is not over the UI; otherwise
    // pressing a panel in front of the model would start a tap on the part behind it.
    if (!scene().pointer_cast(*cam, input().mouse_position()) ||
        scene().events().is_pointer_over_ui(input().mouse_position()))
        return;

    auto& focus = engine::need_component<touchman>(dr_CameraSystem);
    auto& model = engine::need_component<scriptVertibraMain>(Vertibrak);
    // While the window is open each press ends here: on the selected part it moves the camera, on
    // another part it does nothing.
    if (focus.dobletapzom) {
        if (model.objeselected == game_object().name()) search_calltoSmoth();
        return;
    }
    focus.startdoublezoom();
    focus.objclickcalltoknow = true;
    focus.objectname = game_object().name();
    // Set before any part is chosen; backclick() clears it again when it deselects.
    model.selectedobj = true;
}

void Script_qVertibraiclick::search_calltoSmoth() {
    engine::need_component<SmoothOrbitViewchanger>(&game_object()).onclick();
}

// With A selected, a call on B resets all parts, gives B select_m and stores B's name. A second
// call on B stores names::no_part and turns both panels off through fadeval.
void Script_qVertibraiclick::backclick() {
    auto& model = engine::need_component<scriptVertibraMain>(Vertibrak);
    const bool was_selected = model.objeselected == game_object().name();
    model.refesh();
    auto& orbit = need<SmoothOrbitCam>(names::CameraSystem);
    if (was_selected) {
        model.objeselected = names::no_part;
        model.selectedobj = false;
        orbit.fadeval(false, 1, panels::INFOHI);
        orbit.fadeval(false, 1, panels::parent);
        return;
    }
    orbit.fadeval(true, 1, panels::INFOHI);
    orbit.fadeval(true, 1, panels::parent);
    step::give(game_object(), select_m);
    need<engine::Text>(names::Objectname).text = game_object().name();
    need<engine::Text>(names::Content).text = Info;
    model.objeselected = game_object().name();
}

// Leaves the vertebra model switched on and the skeleton off; click_return() is the exact reverse.
void Script_vertibra::click() {
    engine::need(vertibrag).set_active(true);
    engine::need(skeleton).set_active(false);
}

void Script_vertibra::click_return() {
    engine::need(vertibrag).set_active(false);
    engine::need(skeleton).set_active(true);
}

}  // namespace atlas
