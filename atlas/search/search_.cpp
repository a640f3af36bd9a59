/*
 * Opens and closes the search panel, with clicked as the record of which state it is in. click_
 * first puts the side menus back and slides the home panel, whether or not the search panel may
 * open, and then closes or opens it. Both ways of closing end in close, which undoes the icon
 * colour, the animation flag and the panel state in kmain.
 */
#include "atlas/search/search_.hpp"

#include "atlas/camera/SmoothOrbitCam.hpp"
#include "atlas/scene/names.hpp"
#include "atlas/selection/kmain.hpp"
#include "atlas/views/layers.hpp"
#include "atlas/views/side_menus.hpp"

namespace atlas {

void search_::start() {
    clicked = false;
    colordesel = kHighlight;
    auto a = engine::need(SearchG).get_component_shared<engine::Animator>();
    if (!a) engine::miss("the search panel has no animation controller");
    m_animator = engine::Ref<engine::Animator>(a);
}

void search_::click_() {
    auto& game = need<kmain>(names::Game);
    game.selectedobj = true;
    need<engine::Animator>(names::popup_menu).set_bool(flags::back, false);
    need<engine::Animator>(names::SideMenuInOut).set_bool(flags::back, false);
    need<viewpanhide>(names::SideMenuInOut).conviewd = false;
    need<SmoothOrbitCam>(names::CameraSystem).fadeval(true, 1, panels::home);

    if (clicked) {
        close();
        return;
    }

    const bool organ_view = present(names::Organ) || present(names::Eye) || present(names::Heart);
    // The brain model allows the search only while no other panel is up; an organ, eye or heart on
    // screen allows it regardless. If neither holds, the method ends with the panel still closed.
    const bool brain_free = present(names::Brain) && !game.panel_on_screen && !present(names::animation_Panel);
    if (!organ_view && !brain_free) return;

    need<viewpanhide>(names::SideMenuInOut).conviewd = false;
    auto& layers = need<layermenu_script>(names::layerSideMenuInOut);
    // hidek is called only when the layer menu's flag is set, so a menu that is already away is
    // left alone.
    if (layers.conviewd) layers.hidek();
    engine::need(myScrollRect).set_vertical_normalized_position(1);
    engine::need(m_animator).set_bool(flags::SlideOut, true);
    engine::need_component<engine::UIImage>(ii).color = colordesel;
    clicked = true;
    game.panel_on_screenin();
    game.refresh_for_search();
}

void search_::Anim_moveput() { close(); }

void search_::close() {
    need<kmain>(names::Game).panel_on_screenout();
    engine::need_component<engine::UIImage>(ii).color = c;
    clicked = false;
    engine::need(m_animator).set_bool(flags::SlideOut, false);
}

}  // namespace atlas
