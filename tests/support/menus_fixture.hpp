// The scene of the menu tests (content/scenes/fixtures/menus.json): "Game" with a male model of
// four cubes (Hip bone, Kidney, Urethra, Testis) in its part list; under "Body" the male model
// and an inactive female one (Hip bone (female), Kidney (female), Urethra (female), Uterus,
// Breast tissue) whose groups carry the female layer names; the anchor "G_iseo" lists both
// models; the main view menu "Views_select", the side menu, the layer menu with the buttons
// Bones, Reproductive and Urinary, the information panel and its toggle, the model-sex
// chooser "MF" (inactive at start), the background and label switches, an inactive
// "Animation" and the "Quad" it hides.
#pragma once

#include "atlas/app/model_choice.hpp"
#include "atlas/views/display_switches.hpp"
#include "atlas/views/info_panel.hpp"
#include "atlas/views/view_menu.hpp"
#include "tests/support/selection_fixture.hpp"

namespace menutest {

struct Fixture : seltest::Fixture {
    Fixture() : seltest::Fixture(FABRICA_SOURCE_DIR "/content/scenes/fixtures/menus.json") {}

    atlas::organ_viewselect& menu() const { return comp<atlas::organ_viewselect>("Views_select"); }
    atlas::viewscript& views_button() const { return comp<atlas::viewscript>("Canvas"); }
    atlas::viewoptionsel& organs_button() const { return comp<atlas::viewoptionsel>("ButtonOP"); }
    atlas::viewpanhide& side() const { return comp<atlas::viewpanhide>("SideMenuInOut"); }
    atlas::layermenu_script& layers() const { return comp<atlas::layermenu_script>("layerSideMenuInOut"); }
    atlas::conhide& info() const { return comp<atlas::conhide>("infopananimation"); }
    atlas::Malefemalescript& sex() const { return comp<atlas::Malefemalescript>("MF"); }
    atlas::layer_show_hide& layer(const std::string& button) const { return comp<atlas::layer_show_hide>(button); }
    engine::Color colour(const std::string& image) const { return comp<engine::UIImage>(image).color; }
    bool menu_shown() const { return flag("Views_select", "SlideOut"); }
    std::optional<int> pref(const std::string& key) const { return world.preferences.get_int(key); }
};

}  // namespace menutest
