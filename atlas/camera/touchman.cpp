/*
 * Sorts touches in late_update: flags set as the first finger begins or moves, and the press
 * recorded by a part, are read at the lift to pick tap_on_part, tap_on_empty_space or neither,
 * then reset. If the object named by cut is present, taps go to its cavitiman and the cavityclick
 * parts; otherwise they go to a vertebra, or to kmain's parts. startdoublezoom holds dobletapzom
 * up for half a second, which keeps an empty-space tap from deselecting. Two fingers also set the
 * orbit camera's pan speed.
 */
#include "atlas/camera/touchman.hpp"

#include "atlas/camera/SmoothOrbitCam.hpp"
#include "atlas/scene/names.hpp"
#include "atlas/selection/kmain.hpp"
#include "atlas/selection/knowobjects.hpp"
#include "atlas/views/cross_section.hpp"
#include "atlas/views/layers.hpp"
#include "atlas/views/side_menus.hpp"
#include "atlas/views/vertebra.hpp"
#include "engine/camera.hpp"
#include "engine/input.hpp"
#include "engine/scene.hpp"

namespace atlas {

namespace {

// A missing object becomes an empty Ref instead of a null dereference, so start completes even
// when a camera object is not found.
engine::Ref<engine::GameObject> ref_of(engine::GameObject* o) {
    return o ? o->ref() : engine::Ref<engine::GameObject>();
}

}  // namespace

void touchman::start() {
    dobletapzom = false;
    objectcanselect = true;
    c = ref_of(find(names::MainCamera));
    cp = ref_of(find(names::CameraSystem));
}

engine::Sequence touchman::Example() {
    co_await engine::wait_seconds(0.5f);
    dobletapzom = false;
}

void touchman::startdoublezoom() {
    dobletapzom = true;
    // Each press times its own window; the first to run out closes it.
    start_sequence("Example", Example());
}

void touchman::refresh() {
    if (present(cut)) need<cavitiman>(cut).refesh();
}

float touchman::pan_speed_for(float s) {
    // The steps do not treat their limits alike: 9 and 3 belong to the faster step, but exactly 6
    // to the slower one. So 7.5 gives 0.08, 6 gives 0.05 and 2.9 gives 0.02.
    if (s >= 9) return 0.1f;
    if (s > 6) return 0.08f;
    if (s >= 3) return 0.05f;
    return 0.02f;
}

void touchman::tap_on_part() {
    if (present(cut)) {
        // While a cut is present, the press counts only if its manager has a selection, and it
        // does not fall through to the branches below.
        if (need<cavitiman>(cut).selectedobj) need<cavityclick>(objectname).backclick();
    } else if (auto* part = find(objectname); part && part->get_component<Script_qVertibraiclick>()) {
        // A vertebra part's press is completed like a cross-section part's: the tap's end
        // selects or deselects it.
        part->get_component<Script_qVertibraiclick>()->backclick();
    } else {
        need<knowobjects>(objectname).backclick();
    }
}

void touchman::tap_on_empty_space() {
    auto& side = engine::need_component<viewpanhide>(slidemenu);
    // Open menus close on an empty-space tap even inside the double-tap window; dobletapzom holds
    // back only the deselecting further down.
    if (side.conviewd) side.hidek();
    if (present(engine::need(layermenu).name())) {
        auto& layers = engine::need_component<layermenu_script>(layermenu);
        if (layers.conviewd) layers.hidek();
    }
    // With a cut present and the window open, control enters the else branch, but the same flag is
    // tested again there, so neither kind of selection changes.
    if (present(cut) && !dobletapzom) {
        auto& manager = need<cavitiman>(cut);
        if (manager.selectedobj) {
            need<cavityclick>(manager.objeselected).backclick();
            auto& orbit = need<SmoothOrbitCam>(names::CameraSystem);
            orbit.fadeval(false, 1, panels::INFOHI);
            orbit.fadeval(false, 1, panels::parent);
        }
    } else {
        auto& controller = engine::need_component<kmain>(Gameo);
        if (controller.selectedobj && !dobletapzom) {
            auto& orbit = need<SmoothOrbitCam>(names::CameraSystem);
            orbit.fadeval(false, 1, panels::INFOHI);
            auto& info = engine::need_component<conhide>(infoh);
            if (info.conview) info.hidek();
            orbit.fadeval(false, 1, panels::parent);
            need<knowobjects>(controller.objectname).backclick();
        }
    }
}

void touchman::late_update() {
    const engine::Input& in = input();
    if (in.touch_count() == 0) return;
    const engine::Touch& first = in.touch(0);

    if (first.phase == engine::TouchPhase::began) {
        objectcanselect = true;
        // Asked once, as the touch begins, and kept until the lift, so it tells where the touch
        // started.
        uiBlockingforallmenu = scene().events().is_pointer_over_ui(first.finger_id);
    }
    if (first.phase == engine::TouchPhase::ended) {
        // A missing object ends the action of this tap only; the flags below are reset in
        // every case, or a stale recorded press would turn the next empty-space tap into a
        // tap on that part.
        if (objectcanselect && objclickcalltoknow)
            scene().dispatch("touchman tap on a part", this, [this] { tap_on_part(); });
        else if (!objclickcalltoknow && !allhidetap && !uiBlockingforallmenu)
            scene().dispatch("touchman tap on empty space", this, [this] { tap_on_empty_space(); });
        objectcanselect = true;
        uiBlockingforallmenu = false;
        objclickcalltoknow = false;
        allhidetap = false;
    }
    if (first.phase == engine::TouchPhase::moved) {
        // One moved frame rules out both kinds of tap until the lift resets the flags: the part
        // branch needs objectcanselect, the empty-space branch needs allhidetap to be false.
        objectcanselect = false;
        allhidetap = true;
    }
    if (in.touch_count() == 2) {
        float size = engine::need_component<engine::Camera>(c).orthographic_size;
        engine::need_component<SmoothOrbitCam>(cp).panSpeed = pan_speed_for(size);
    }
}

}  // namespace atlas
