/*
 * Toggles the help panel and matches the help pictures to the background. helpscript::click() puts
 * the side menus away, then opens or closes help, using kmain::panel_on_screen so that help does
 * not open over another panel. helpimgauto picks its sprite from background::backchange on each
 * update, and its exit() goes back through helpscript::click().
 */
#include "atlas/views/help.hpp"

#include "atlas/camera/SmoothOrbitCam.hpp"
#include "atlas/scene/names.hpp"
#include "atlas/selection/kmain.hpp"
#include "atlas/views/display_switches.hpp"
#include "atlas/views/layers.hpp"
#include "atlas/views/side_menus.hpp"
#include "engine/ui/widgets.hpp"

namespace atlas {

void helpscript::click() {
    need<engine::Animator>(names::popup_menu).set_bool(flags::back, false);
    need<engine::Animator>(names::SideMenuInOut).set_bool(flags::back, false);
    need<viewpanhide>(names::SideMenuInOut).conviewd = false;
    need<SmoothOrbitCam>(names::CameraSystem).fadeval(true, 1, panels::home);
    auto& layers = need<layermenu_script>(names::layerSideMenuInOut);
    // hidek() is a toggle, so calling it on a closed layer menu would try to open it.
    if (layers.conviewd) layers.hidek();
    auto& game = need<kmain>(names::Game);
    auto& icon = engine::need_component<engine::UIImage>(Helpg);
    if (!clicked) {
        game.panel_on_screen = false;
        clicked = true;
        engine::need(helppanel).set_active(false);
        icon.color = c;
        engine::need(G).set_active(true);
        return;
    }
    // The menus have been put away by now, even when help is refused because another panel holds
    // the flag.
    if (game.panel_on_screen) return;
    game.panel_on_screen = true;
    clicked = false;
    engine::need(helppanel).set_active(true);
    icon.color = sel;
    engine::need(G).set_active(false);
}

void helpscript::touchexit() {
    sel = engine::Color(0, 255, 255, 255);
    click();
}

void helpimgauto::start() {
    auto image = game_object().get_component_shared<engine::UIImage>();
    image_ = image ? engine::Ref<engine::UIImage>(image) : engine::Ref<engine::UIImage>();
}

void helpimgauto::update() {
    auto& image = engine::need(image_);
    image.sprite = engine::need_component<background>(Bgvhange).backchange ? sprBlack : sprWhite;
}

// click() toggles, so help has to be open when this runs; from the closed state it would open the
// panel.
void helpimgauto::exit() {
    need<helpscript>(names::Game).click();
    game_object().set_active(false);
}

}  // namespace atlas
