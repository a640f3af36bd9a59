/*
 * Switches the atlas between its organ models. Each button method passes a small record to
 * whole_organ() or cross_section(), which closes the menus, stores the model index in vid, shows
 * only that model and starts the camera move. Both set the controller's viweclickon latch, but
 * only whole_organ() is blocked by it; viewselectdouble() releases it. The panel's slide state
 * lives in its animator, with conview noting that hidek() has already put it away.
 */
#include "atlas/views/View_select.hpp"

#include "atlas/camera/SmoothOrbitCam.hpp"
#include "atlas/camera/SmoothOrbitViewchanger.hpp"
#include "atlas/camera/touchman.hpp"
#include "atlas/scene/names.hpp"
#include "atlas/search/bo.hpp"
#include "atlas/views/cross_section.hpp"
#include "atlas/views/layers.hpp"
#include "atlas/views/side_menus.hpp"
#include "atlas/views/view_menu.hpp"
#include "engine/scene.hpp"
#include "engine/ui/widgets.hpp"

namespace atlas {

namespace {

engine::Ref<engine::Animator> own_animator(engine::GameObject& panel) {
    auto a = panel.get_component_shared<engine::Animator>();
    if (!a) engine::miss("object '" + panel.name() + "' has no animation controller");
    return engine::Ref<engine::Animator>(a);
}

}  // namespace

void View_select::start() {
    conview = false;
    need<kmain>(names::Game).Select_material = selectionmaterial;
}

// Despite the flag's name, true brings the panel on screen. It needs m_animator, which in this
// class only in_Anim() and out_Anim() fetch.
void View_select::slide(bool on_screen) { engine::need(m_animator).set_bool(flags::SlideOut, on_screen); }

void View_select::in_Anim() {
    conview = false;
    need<kmain>(names::Game).panel_on_screenin();
    m_animator = own_animator(game_object());
    slide(true);
}

void View_select::out_Anim() {
    need<kmain>(names::Game).panel_on_screenout();
    conview = false;
    m_animator = own_animator(game_object());
    slide(false);
    need<layermenu_script>(names::layerSideMenuInOut).hidek();
}

// Works once per opening: conview blocks repeated calls until in_Anim(), out_Anim() or the choice
// of a view clears it.
void View_select::hidek() {
    if (conview) return;
    slide(false);
    conview = true;
}

void View_select::alld() {
    for (auto& model : CUTS_GAMAMEOBJECT) engine::need(model).set_active(false);
}

void View_select::viewselectdouble() { engine::need_component<kmain>(G_main).viweclickon = false; }

// Exactly one model stays active when the index is in range: 9 leaves the heart on and switches
// the other entries off. An index outside the list hides them all.
void View_select::show_only(int index) {
    for (size_t i = 0; i < CUTS_GAMAMEOBJECT.size(); ++i)
        engine::need(CUTS_GAMAMEOBJECT[i]).set_active(int(i) == index);
}

void View_select::close_layer_menu_if_open() {
    auto& layers = need<layermenu_script>(names::layerSideMenuInOut);
    if (layers.conviewd) layers.hidek();
}

void View_select::whole_organ(const WholeOrgan& v) {
    auto& controller = engine::need_component<kmain>(G_main);
    // While the latch is set, the press has no effect at all; nothing before this point changes
    // state.
    if (controller.viweclickon) return;
    // Runs while the controller still holds the previous view's part lists; they are replaced only
    // further down. The latch is set after it.
    if (v.refresh) controller.refresh();
    controller.viweclickon = true;
    auto& info = engine::need_component<conhide>(infopan);
    info.isVertibra = false;
    info.panlbuth();
    engine::need(G_main).set_active(true);
    controller.panel_on_screenout();
    vid = v.vid;
    // clear_button_at picks the place in this sequence where the button state is cleared: 8 here,
    // 11 after the flip below, 0 not at all. The heart uses 8, the eye 11 and the brain 0.
    if (v.clear_button_at == 8) need<viewoptionsel>(names::ButtonOP).clicked = false;
    need<SmoothOrbitCam>(names::CameraSystem).fadeval(true, 1, panels::home);
    need<Animation_scr>(names::Canvas).viewclickflip();
    if (v.clear_button_at == 11) need<viewoptionsel>(names::ButtonOP).clicked = false;
    need<viewscript>(names::Canvas).click();
    slide(false);
    need<viewpanhide>(names::SideMenuInOut).conviewd = false;
    need<engine::Animator>(names::popup_menu).set_bool(flags::back, false);
    close_layer_menu_if_open();
    conview = false;
    need<engine::Text>(names::panentnametxt).text = v.title;
    show_only(vid);

    engine::GameObject& anchor = need_object(v.anchor);
    // The anchor object carries its own kmain, which serves as the store of this organ's part
    // lists. The selection controller takes them over, and the same anchor supplies the camera
    // pose and the search content.
    auto& lists = engine::need_component<kmain>(&anchor);
    controller.Brain = lists.Brain;
    controller.Group1 = lists.Group1;
    controller.Group2 = lists.Group2;
    engine::need_component<SmoothOrbitViewchanger>(&anchor).onclick();
    need<bo>(names::Search).change(anchor);
}

// Does not test the latch but sets it, so a whole-organ button pressed afterwards is ignored until
// the latch is released.
void View_select::cross_section(const CrossSection& v) {
    auto& info = engine::need_component<conhide>(infopan);
    info.isVertibra = true;
    info.panlbuths();
    need<viewpanhide>(names::SideMenuInOut).hidek_forinfoclick();
    if (v.clear_button_at == 3) need<viewoptionsel>(names::ButtonOP).clicked = false;
    auto& controller = engine::need_component<kmain>(G_main);
    controller.viweclickon = true;
    need<engine::Animator>(names::popup_menu).set_bool(flags::back, false);
    slide(false);
    controller.panel_on_screenout();
    if (v.clear_button_at == 8) need<viewoptionsel>(names::ButtonOP).clicked = false;
    if (v.vid_early) vid = *v.vid;
    need<viewscript>(names::Canvas).click();
    need<viewpanhide>(names::SideMenuInOut).conviewd = false;
    conview = false;
    need<Animation_scr>(names::Canvas).viewclickflip();
    need<SmoothOrbitCam>(names::CameraSystem).fadeval(true, 1, panels::home);
    close_layer_menu_if_open();
    // Without a vid in the record the current index stays, and show_only() below shows that same
    // model again.
    if (v.vid) vid = *v.vid;
    // The cut is the name of a scene object: touch handling receives it here, and the cavitiman
    // found under it resets its parts below. Its spelling must therefore match the object, even
    // where it differs from ordinary usage.
    need<touchman>(names::CameraSystem).cut = v.cut;
    if (v.title) need<engine::Text>(names::panentnametxt).text = v.title;
    show_only(vid);
    need<cavitiman>(v.cut).refesh();
    if (v.target) need<SmoothOrbitViewchanger>(v.target).onclick();
}

void View_select::G_colorf() { whole_organ({views::brain, "Brain", names::G_isopcolb, false, 0}); }
void View_select::hart() { whole_organ({views::heart, "Heart", names::G_isopcolbh, true, 8}); }
void View_select::eyea() { whole_organ({views::eye, views::eye_title, names::G_ise, true, 11}); }

// Keeps the current model, title and camera pose; only the menus, the touch focus and the
// materials of "Stomach cut" are reset.
void View_select::DigestiveSystem_F() { cross_section({std::nullopt, nullptr, "Stomach cut", nullptr, 0}); }
void View_select::Stomach__img_Stomach_F() {
    cross_section({views::stomach, "Stomach cut", "Stomach cut", names::G_isos_3, 8});
}
void View_select::colon_f() { cross_section({views::colon, "Colon", "Colon", names::G_isopcol, 0}); }
void View_select::pancer_F() {
    cross_section({views::pancreas, "Pencrease", "Pencrease", names::G_isosebp_3, 3, true});
}
void View_select::smallvillif() { cross_section({views::villi, "Villi", "Villi", nullptr, 0}); }
void View_select::liver_crossf() { cross_section({views::liver, "Liver Cut", "Liver Cut", names::G_iso, 0}); }
void View_select::breast() { cross_section({views::breast, "Breast", "Breast", names::G_isoseb_3, 0}); }
void View_select::ear() { cross_section({views::ear, "Ear Anatomy", "Ear Anatomy", names::G_isose_3, 0}); }
void View_select::Alveoli_() { cross_section({views::alveoli, "Alveoli", "Alveoli", names::G_isoa_3, 0}); }
void View_select::kidny() { cross_section({views::kidney, "kidnycross", "kidnycross", names::G_isosebpk_3, 0}); }
void View_select::TEETH() { cross_section({views::teeth, "Teeth Cut", names::TEETH_CUT, names::G_isoa_3, 0}); }

}  // namespace atlas
