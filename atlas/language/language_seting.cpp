/*
 * Runs the language panel as a toggle whose state lives in clicked, in the animator's SlideOut
 * flag and in kmain's panel_on_screen, which must change together. Each press first puts the menus
 * away, then closes an open panel or tries to open a closed one.
 */
#include "atlas/language/language_seting.hpp"

#include "atlas/camera/SmoothOrbitCam.hpp"
#include "atlas/scene/names.hpp"
#include "atlas/selection/kmain.hpp"
#include "atlas/views/layers.hpp"
#include "atlas/views/side_menus.hpp"

namespace atlas {

void language_seting::start() {
    clicked = true;
    auto a = engine::need(Language_g).get_component_shared<engine::Animator>();
    if (!a) engine::miss("the language panel has no animation controller");
    m_animator = engine::Ref<engine::Animator>(a);
    colorsel = kHighlight;
}

void language_seting::click() {
    need<engine::Animator>(names::popup_menu).set_bool(flags::back, false);
    need<engine::Animator>(names::SideMenuInOut).set_bool(flags::back, false);
    need<viewpanhide>(names::SideMenuInOut).conviewd = false;
    need<SmoothOrbitCam>(names::CameraSystem).fadeval(true, 1, panels::home);

    if (!clicked) {
        need<kmain>(names::Game).panel_on_screen = false;
        engine::need_component<engine::UIImage>(ii).color = c;
        clicked = true;
        engine::need(m_animator).set_bool(flags::SlideOut, false);
        return;
    }
    // Closing is handled before this test because the panel's own panel_on_screen flag would
    // otherwise block it. A refused press leaves clicked true, so the next one tries to open
    // again.
    if (present(names::whiteLabel) || need<kmain>(names::Game).panel_on_screen) return;
    engine::need_component<engine::UIImage>(ii).color = colorsel;
    clicked = false;
    need<kmain>(names::Game).panel_on_screen = true;
    engine::need(m_animator).set_bool(flags::SlideOut, true);
    auto& layers = need<layermenu_script>(names::layerSideMenuInOut);
    if (layers.conviewd) layers.hidek();
}

}  // namespace atlas
