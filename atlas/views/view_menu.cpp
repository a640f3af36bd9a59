/*
 * Runs the view menu, its body choices and the two buttons that drive it. viewscript::click()
 * opens and closes the menu through in_Anim() and out_Anim() of organ_viewselect, which also tell
 * kmain about the panel on screen. SlideOut true is the open state, and viewscript::clicked is
 * true while the menu is closed. A body choice closes the menu through that same click(), then
 * hands the part lists of G_iseo to the kmain on G_main.
 */
#include "atlas/views/view_menu.hpp"

#include "atlas/app/model_choice.hpp"
#include "atlas/camera/SmoothOrbitCam.hpp"
#include "atlas/camera/SmoothOrbitViewchanger.hpp"
#include "atlas/scene/by_kind.hpp"
#include "atlas/scene/names.hpp"
#include "atlas/search/bo.hpp"
#include "atlas/selection/kmain.hpp"
#include "atlas/views/layers.hpp"
#include "atlas/views/side_menus.hpp"
#include "engine/ui/widgets.hpp"

namespace atlas {

namespace {

void set_icon(const engine::Ref<engine::GameObject>& icon, engine::Color c) {
    engine::need_component<engine::UIImage>(icon).color = c;
}

}  // namespace

// organ_viewselect ---------------------------------------------------------------------------

void organ_viewselect::fetch_animator() {
    // Looked up afresh by start(), in_Anim() and out_Anim(), so the last two do not depend on
    // start() having run.
    m_animator = engine::Ref<engine::Animator>(game_object().get_component_shared<engine::Animator>());
    if (!m_animator) engine::miss("Views_select has no animation controller");
}

void organ_viewselect::start() {
    conview = false;
    need<kmain>(names::Game).Select_material = selectionmaterial;
    fetch_animator();
    // The menu starts open, which agrees with viewscript::start() setting clicked to false.
    m_animator->set_bool(flags::SlideOut, true);
}

void organ_viewselect::in_Anim() {
    conview = false;
    need<kmain>(names::Game).panel_on_screenin();
    fetch_animator();
    m_animator->set_bool(flags::SlideOut, true);
}

void organ_viewselect::out_Anim() {
    need<kmain>(names::Game).panel_on_screenout();
    conview = false;
    fetch_animator();
    m_animator->set_bool(flags::SlideOut, false);
    need<layermenu_script>(names::layerSideMenuInOut).hidek();
}

// Works once: conview then blocks further calls until in_Anim(), out_Anim() or a menu choice
// clears it. It uses m_animator as it stands, without fetching it.
void organ_viewselect::hidek() {
    if (conview) return;
    engine::need(m_animator).set_bool(flags::SlideOut, false);
    conview = true;
}

void organ_viewselect::viewselectdouble() { engine::need_component<kmain>(G_main).viweclickon = false; }

void organ_viewselect::close_layer_menu_if_open() {
    auto& layers = need<layermenu_script>(names::layerSideMenuInOut);
    if (layers.conviewd) layers.hidek();
}

// Both body choices call this last, after M() or F(). The lists are copied before the layer
// colours and the search are renewed, so code that reads them from G_main at that point finds the
// new ones.
void organ_viewselect::take_body_anchor() {
    auto& lists = need<kmain>(names::G_iseo);
    auto& g = engine::need_component<kmain>(G_main);
    g.Brain = lists.Brain;
    g.Group1 = lists.Group1;
    g.Group2 = lists.Group2;
    need<SmoothOrbitViewchanger>(names::G_iseo).onclick();
    need<layer_manage>(names::Layer_menu).Update_LAYER();
    need<bo>(names::Search).change(need_object(names::G_iseo));
}

void organ_viewselect::G_colorf() {
    engine::need(mf).set_active(true);
    need<SmoothOrbitViewchanger>(names::G_iseo).onclick();
    need<kmain>(names::Game).panel_on_screenout();
    engine::need(G_V).set_active(true);
    // click() is a toggle, so it closes the menu only because clicked is false while the menu is
    // open. Called with the menu already closed, it would take the opening path instead.
    need<viewscript>(names::Canvas).click();
    auto& info = need<conhide>(names::infopananimation);
    // From here on conhide::hidek() moves panalbutton along with the panel again.
    info.isVertibra = false;
    info.panlbuth();
    engine::need(m_animator).set_bool(flags::SlideOut, false);
    need<viewpanhide>(names::SideMenuInOut).conviewd = false;
    need<engine::Animator>(names::popup_menu).set_bool(flags::back, false);
    need<Malefemalescript>(names::MF).M();
    close_layer_menu_if_open();
    conview = false;
    take_body_anchor();
}

// Besides choosing F(), this differs from G_colorf() in refreshing kmain and in its order: F()
// runs before viewscript::click(), whereas M() runs after it.
void organ_viewselect::G_maltycolorf() {
    engine::need(mf).set_active(true);
    engine::need(G_V).set_active(true);
    need<SmoothOrbitViewchanger>(names::G_iseo).onclick();
    auto& game = need<kmain>(names::Game);
    game.panel_on_screenout();
    game.refresh();
    need<engine::Animator>(names::popup_menu).set_bool(flags::back, false);
    need<Malefemalescript>(names::MF).F();
    need<viewscript>(names::Canvas).click();
    auto& info = need<conhide>(names::infopananimation);
    info.isVertibra = false;
    info.panlbuth();
    need<viewpanhide>(names::SideMenuInOut).conviewd = false;
    engine::need(m_animator).set_bool(flags::SlideOut, false);
    conview = false;
    close_layer_menu_if_open();
    take_body_anchor();
}

void organ_viewselect::G_animationf() {
    // The quad is optional; a scene without it carries on.
    if (engine::GameObject* quad = find(names::Quad)) quad->set_active(false);
    need<kmain>(names::Game).panel_on_screenout();
    engine::need(Gameobj_Animation_movetransform).set_active(true);
    for (size_t k = 0; k < materialmaltycolor.size(); ++k) {
        if (!materialmaltycolor[k]) engine::miss("materialmaltycolor has an empty entry");
        // Material k takes texture k, so colortrxture needs at least as many entries as
        // materialmaltycolor. With three materials and two textures, the first two are changed
        // before the lookup at k = 2 finds no entry. Extra textures are ignored.
        materialmaltycolor[k]->main_texture = engine::need_at(colortrxture, k);
    }
    need<kmain>(names::Game).Select_material = selectionmaterial;
    // The menu closes before the selection controller's object goes: closing it looks that
    // object up by name, and would fail, leaving the menu over the animation, once it is gone.
    need<viewscript>(names::Canvas).click();
    need<engine::Animator>(names::popup_menu).set_bool(flags::back, false);
    need<viewpanhide>(names::SideMenuInOut).conviewd = false;
    engine::need(m_animator).set_bool(flags::SlideOut, false);
    conview = false;
    close_layer_menu_if_open();
    engine::need(G_main).set_active(false);
    need<SmoothOrbitViewchanger>(names::G_iseo).onclick();
}

// viewscript ---------------------------------------------------------------------------------

void viewscript::start() {
    clicked = false;
    // Replaces a colour set beforehand. The icon wears colordesel while the menu is open and c
    // after click() closes it.
    colordesel = engine::Color(0, 150, 255, 255);
    set_icon(ii, colordesel);
}

void viewscript::click() {
    need<engine::Animator>(names::popup_menu).set_bool(flags::back, false);
    need<engine::Animator>(names::SideMenuInOut).set_bool(flags::back, false);
    // The side menu is reset on every press, even one that is refused further down. Clearing the
    // bool with the flag makes the next viewpanhide::hidek() start from its first branch.
    need<viewpanhide>(names::SideMenuInOut).conviewd = false;
    need<SmoothOrbitCam>(names::CameraSystem).fadeval(true, 1, panels::home);
    // The menu is open here, so this press closes it and brings up skeleton3d.
    if (!clicked) {
        need<organ_viewselect>(names::Views_select).out_Anim();
        set_icon(ii, c);
        clicked = true;
        engine::need(skeleton3d).set_active(true);
        return;
    }
    // Opening is refused while whiteLabel is present or a panel is on screen. clicked stays true,
    // so the next press tries to open again.
    if (present(names::whiteLabel) || need<kmain>(names::Game).panel_on_screen) return;
    set_icon(ii, colordesel);
    need<organ_viewselect>(names::Views_select).in_Anim();
    engine::need(mf).set_active(true);
    clicked = false;
    engine::need(skeleton3d).set_active(false);
}

// Sets the closed state outright instead of toggling, so the menu ends up closed whichever state
// it was in.
void viewscript::search_click_hide() {
    need<organ_viewselect>(names::Views_select).out_Anim();
    set_icon(ii, colordesel);
    clicked = true;
    engine::need(skeleton3d).set_active(true);
}

// viewoptionsel ------------------------------------------------------------------------------

void viewoptionsel::start() {
    clicked = false;
    colordesel = engine::Color(0, 150, 255, 255);
}

void viewoptionsel::click() {
    engine::need(VMA).set_active(false);
    clicked = true;
    engine::need(mf).set_active(false);
    // Reached by kind and method name, so no header for View_select is needed here.
    call_by_kind(*this, names::Views_select2, "View_select", "in_Anim");
    auto& layers = need<layermenu_script>(names::layerSideMenuInOut);
    if (layers.conviewd) layers.option();
}

void viewoptionsel::search_click_hide() {
    call_by_kind(*this, names::Views_select2, "View_select", "out_Anim");
    set_icon(ii, colordesel);
    // Stays set after the panel is sent out, so the side menu toggle remains blocked until da()
    // runs.
    clicked = true;
    engine::need(skeleton3d).set_active(true);
}

// Lets viewpanhide::hidek() work again; neither click() nor search_click_hide() does so.
void viewoptionsel::da() { clicked = false; }

}  // namespace atlas
