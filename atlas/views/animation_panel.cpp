/*
 * Drives the animation view's walk and run switch and the button for automatic camera rotation.
 * walk() and run() set the animator's "change" flag and swap the highlight between the two labels,
 * using the colour stored by start(). return3d() leaves the view by exchanging the animated model
 * for the 3D objects and moving the camera.
 */
#include "atlas/views/animation_panel.hpp"

#include "atlas/camera/SmoothOrbitCam.hpp"
#include "atlas/camera/SmoothOrbitViewchanger.hpp"
#include "atlas/scene/names.hpp"
#include "atlas/selection/kmain.hpp"
#include "atlas/views/side_menus.hpp"

namespace atlas {

namespace {

const engine::Color kWhite = engine::Color::white();

engine::Animator& controller_of(const engine::Ref<engine::GameObject>& o) {
    return engine::need_component<engine::Animator>(o);
}

}  // namespace

void animationpanel::start() {
    c = kHighlight;
    // Running is the state shown at the start, so its label gets the highlight.
    engine::need(t).color = c;
    auto& controller = controller_of(animationGameobject);
    outview = engine::Ref<engine::Animator>(std::static_pointer_cast<engine::Animator>(controller.shared_from_this()));
}

void animationpanel::walk() {
    controller_of(animationGameobject).set_bool(flags::change, true);
    engine::need(t).color = kWhite;
    engine::need(t1).color = c;
}

void animationpanel::run() {
    engine::need(t).color = c;
    engine::need(t1).color = kWhite;
    controller_of(animationGameobject).set_bool(flags::change, false);
}

void animationpanel::return3d() {
    engine::need(skeleton).set_active(true);
    engine::need(anim).set_active(false);
    engine::need(Sceletonmain).set_active(true);
    engine::need(t).color = c;
    engine::need(t1).color = kWhite;
    engine::need(ligament).set_active(true);
    need_object(names::animation_Panel).set_active(false);
    need<SmoothOrbitViewchanger12>(names::G_isolet).onclick();
}

void animationsnd3dobj::click() {
    need<engine::Animator>(names::popup_menu).set_bool(flags::back, false);
    need<engine::Animator>(names::SideMenuInOut).set_bool(flags::back, false);
    // Cleared together with the animator flag, so that code testing conviewd does not take the
    // closed menu for an open one.
    need<viewpanhide>(names::SideMenuInOut).conviewd = false;
    auto& cam = need<SmoothOrbitCam>(names::CameraSystem);
    cam.fadeval(true, 1, panels::home);
    auto& icon = engine::need_component<engine::UIImage>(playicon);
    // clicked is true while rotation is off, and starts that way. The first press therefore turns
    // rotation on and sets it to false; the second turns rotation off again.
    if (clicked) {
        icon.color = engine::Color(0, 255, 255, 255);
        need<SmoothOrbitCam>(names::CameraSystem).enableAutomaticOrbiting = true;
        clicked = false;
    } else {
        need<SmoothOrbitCam>(names::CameraSystem).enableAutomaticOrbiting = false;
        icon.color = c;
        clicked = true;
    }
}

}  // namespace atlas
