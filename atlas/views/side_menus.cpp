/*
 * Moves the side menu and the information panel by setting boolean flags on animation controllers.
 * Each toggle also keeps a bool of its own, conviewd or conview, and looks only at that bool to
 * decide which way to go, so flag and bool are separate state. The side menu can close the
 * information panel through infoslid, and the canvas operations at the end reach the menus by
 * object name.
 */
#include "atlas/views/side_menus.hpp"

#include "atlas/camera/SmoothOrbitCam.hpp"
#include "atlas/scene/names.hpp"
#include "atlas/selection/kmain.hpp"
#include "atlas/views/layers.hpp"
#include "engine/ui/rect.hpp"

namespace atlas {

namespace {

// engine::need(o) runs first, so o can be dereferenced for the name in the message.
engine::Ref<engine::Animator> animator_of(const engine::Ref<engine::GameObject>& o) {
    auto a = engine::need(o).get_component_shared<engine::Animator>();
    if (!a) engine::miss("object '" + o->name() + "' has no animation controller");
    return engine::Ref<engine::Animator>(a);
}

// A failed lookup becomes an empty reference, so conhide::start() gets through without the object
// and the failure comes only where the reference is used.
engine::Ref<engine::GameObject> ref_of(engine::GameObject* o) {
    return o ? o->ref() : engine::Ref<engine::GameObject>();
}

}  // namespace

void viewpanhide::start() {
    conviewd = false;
    outview = animator_of(Canvasob);
}

void viewpanhide::hidek() {
    if (need<viewoptionsel>(names::ButtonOP).clicked) return;
    if (!conviewd) {
        engine::need(outview).set_bool(flags::back, true);
        engine::need(outview).set_bool(flags::seetstop, true);
        // The other branch clears this flag on the object named by SideMenuInOut, so the two
        // branches mirror each other only when this component sits on that object.
        engine::need_component<engine::Animator>(&game_object()).set_bool(flags::back, true);
        conviewd = true;
        auto& orbit = need<SmoothOrbitCam>(names::CameraSystem);
        orbit.fadeval(false, 1, panels::INFOHI);
        orbit.fadeval(false, 1, panels::home);
        orbit.fadeval(false, 1, panels::parent);
        orbit.fadeval(true, 1, panels::parent);
    } else {
        engine::need(outview).set_bool(flags::back, false);
        need<engine::Animator>(names::SideMenuInOut).set_bool(flags::back, false);
        auto& orbit = need<SmoothOrbitCam>(names::CameraSystem);
        // INFOHI returns only if kmain has selectedobj set; home and parent return regardless.
        if (engine::need_component<kmain>(go).selectedobj) orbit.fadeval(true, 1, panels::INFOHI);
        orbit.fadeval(true, 1, panels::home);
        orbit.fadeval(true, 1, panels::parent);
        conviewd = false;
    }
}

// Closes but never opens, and leaves the side menu's own animator and the fadeval panels as they
// are.
void viewpanhide::hidek_forinfoclick() {
    if (!conviewd) return;
    engine::need(outview).set_bool(flags::back, false);
    conviewd = false;
}

void viewpanhide::getbackviewmenu() {
    engine::need(outview).set_bool(flags::back, false);
    need<engine::Animator>(names::SideMenuInOut).set_bool(flags::back, false);
    conviewd = false;
    auto& info = engine::need_component<conhide>(infoslid);
    // The test is needed because hidek_forinfoclick() is a toggle: on a closed panel it would open
    // it.
    if (info.conview) info.hidek_forinfoclick();
}

void conhide::start() {
    isVertibra = false;
    dr_Content = ref_of(find(names::Content));
    mainG = ref_of(find(names::Game));
    cne = engine::Color(0, 255, 255, 255);
    // With go empty, m_animator keeps whatever was assigned to it; the toggles fail if that is
    // nothing.
    if (go) m_animator = animator_of(go);
    conview = false;
}

// Does nothing while kmain reports a panel on screen. Otherwise the icon takes colour c on closing
// and cne on opening, and panalbutton follows the panel unless isVertibra is set.
void conhide::hidek() {
    if (engine::need_component<kmain>(mainG).panel_on_screen) return;
    if (conview) {
        engine::need_component<engine::UIImage>(icon).color = c;
        if (!isVertibra) engine::need(panalbutton).set_bool(flags::back, false);
        engine::need(m_animator).set_bool(flags::SlideOut, false);
        conview = false;
    } else {
        engine::need_component<engine::UIImage>(icon).color = cne;
        engine::need(m_animator).set_bool(flags::SlideOut, true);
        if (!isVertibra) engine::need(panalbutton).set_bool(flags::back, true);
        conview = true;
    }
}

// The same toggle without the panel_on_screen test, so it also works while hidek() is blocked.
// Icon colour and panalbutton stay as they were.
void conhide::hidek_forinfoclick() {
    if (conview) {
        engine::need(m_animator).set_bool(flags::SlideOut, false);
        conview = false;
    } else {
        engine::need(m_animator).set_bool(flags::SlideOut, true);
        conview = true;
    }
}

void conhide::panlbuth() { engine::need(panalbutton).set_bool(flags::back, false); }
void conhide::panlbuths() { engine::need(panalbutton).set_bool(flags::back, true); }

// Changes only the height; x and z go back as they were read.
void conhide::resetinfo() {
    auto& t = engine::need(dr_Content).transform();
    engine::Vec3 p = t.position();
    p.y = -0.1023223f;
    t.set_position(p);
}

void Animation_scr::infopanhide() { engine::need_component<engine::CanvasGroup>(infopan).alpha = 0; }
void Animation_scr::infopanshow() { engine::need_component<engine::CanvasGroup>(infopan).alpha = 1; }

void Animation_scr::viewclickflip() {
    need<engine::Animator>(names::SideMenuInOut).set_bool(flags::back, false);
    need<engine::Animator>(names::layerSideMenuInOut).set_bool(flags::back, false);
    infopanhide();
}

void Animation_scr::knowobjlevlhide() {
    need<engine::Animator>(names::SideMenuInOut).set_bool(flags::back, false);
    auto& side = need<viewpanhide>(names::SideMenuInOut);
    // hidek() toggles, so conviewd is tested first to avoid opening a closed menu. While
    // viewoptionsel::clicked is set, hidek() returns at once, and only the flag cleared above has
    // an effect.
    if (side.conviewd) side.hidek();
    auto& layers = need<layermenu_script>(names::layerSideMenuInOut);
    if (layers.conviewd) layers.hidek();
}

void Animation_scr::cheak() {
    if (!engine::need(slidemenu).get_bool(flags::back)) engine::need(slidemenuflip).set_bool(flags::back, true);
    // Reads slidemenu again after the write above, so this would be skipped if slidemenuflip were
    // the same controller.
    if (!engine::need(slidemenu).get_bool(flags::back)) engine::need(slidelevelflip).set_bool(flags::back, true);
}

}  // namespace atlas
