/*
 * Turns taps on a part into selection, deselection or a camera glide. A press leaves the part's
 * name with the touch focus, and backclick later compares that part with the controller's
 * objectname to decide between selecting and deselecting. The controller is shared by the parts,
 * while material state and materials belong to each part, so a deselection can restore the right
 * look from the part alone.
 */
#include "atlas/selection/knowobjects.hpp"

#include "atlas/camera/SmoothOrbitCam.hpp"
#include "atlas/camera/SmoothOrbitViewchanger.hpp"
#include "atlas/camera/touchman.hpp"
#include "atlas/scene/names.hpp"
#include "atlas/selection/kmain.hpp"
#include "atlas/selection/part_steps.hpp"
#include "atlas/views/side_menus.hpp"
#include "engine/camera.hpp"
#include "engine/context.hpp"
#include "engine/input.hpp"
#include "engine/scene.hpp"

namespace atlas {

void knowobjects::start() {
    ACTIVE = true;
    knmaterial = kNormal;
}

bool knowobjects::IsPointerOverUIObject() const {
    return scene().events().is_pointer_over_ui(input().mouse_position());
}

void knowobjects::on_pointer_down() {
    auto& controller = engine::need_component<kmain>(dr_game);
    if (controller.smothzoom) return;  // a glide is running

    engine::Camera* cam = scene().main_camera();
    if (!cam) engine::miss("no main camera");
    // The press counts only if the cast from the camera finds something and no UI element lies
    // under the pointer, so a tap on a panel does not reach the part behind it.
    if (!scene().pointer_cast(*cam, input().mouse_position()) || IsPointerOverUIObject()) return;

    // While dobletapzom is set, a press returns without opening a new window, even if this part is
    // not the selected one and no glide starts.
    auto& focus = engine::need_component<touchman>(dr_CameraSystem);
    if (focus.dobletapzom) {
        // The second press of a double tap: glide to the selected part's view.
        if (controller.objectname == game_object().name()) search_calltoSmoth();
        return;
    }
    focus.startdoublezoom();
    focus.objectname = game_object().name();
    focus.objclickcalltoknow = true;
}

// Toggles the selection by objectname, not by selectedobj. The two can differ: fadeobj clears the
// name but leaves selectedobj true, and a tap then takes the selecting branch.
void knowobjects::backclick() {
    auto& orbit = engine::need_component<SmoothOrbitCam>(dr_CameraSystem);
    orbit.fadeval(true, 1, panels::INFOHI);
    orbit.fadeval(true, 1, panels::parent);
    need<Animation_scr>(names::Canvas).knowobjlevlhide();
    // A part in state 3, or any part while the drawing panel is present, stops here: the panel
    // calls above have run, but the selection is unchanged.
    if (knmaterial == kHidden || present(names::drawingpanel)) return;

    auto& controller = engine::need_component<kmain>(dr_game);
    if (controller.objectname == game_object().name()) {
        controller.objectname.clear();
        controller.selectedobj = false;
        step::renderer_on(game_object());
        // Replaces the selection material with the one that fits the part's state, so a part in
        // X-ray stays see-through after it is deselected.
        if (knmaterial == kXray) {
            step::xray_material(game_object());
        } else {
            step::normal_material(game_object());
            knmaterial = kNormal;
        }
        engine::need_component<engine::Text>(dr_Content).text = placeholder_text();
        orbit.fadeval(false, 1, panels::INFOHI);
        orbit.fadeval(false, 1, panels::parent);
    } else {
        // The button text is also a lookup key: isparectselectfun finds the children to show by
        // this name, so it must stay the exact name of the parent object.
        auto& parent_name = engine::need(parntname);
        parent_name.text = engine::need(parentobject).name();
        parent_name.color = engine::Color::white();
        controller.setobjdetails(game_object().name());
        controller.selectedobj = true;
    }
}

// Needs a SmoothOrbitViewchanger on the part itself. Besides the double tap, kisole and
// moveroparent start their glide through here.
void knowobjects::search_calltoSmoth() { engine::need_component<SmoothOrbitViewchanger>(&game_object()).onclick(); }

std::string knowobjects::placeholder_text() const {
    static const char* kSource = "content/parts/male.json";
    static const char* kLicence = "https://creativecommons.org/licenses/by-sa/3.0/legalcode";
    engine::Context* ctx = scene().context();
    // Without a context the built-in defaults are used, so the text can be made in a scene that
    // has none.
    std::string source = ctx ? ctx->setting("descriptions_source_url", kSource) : kSource;
    std::string licence = ctx ? ctx->setting("descriptions_licence_url", kLicence) : kLicence;
    return "Select an object for more information" + std::string(46, ' ') + "\n\n\n" +
           "The information of this application were obtained from " + source + "licence: " + licence;
}

}  // namespace atlas
