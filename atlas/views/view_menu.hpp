// The main view menu "Views_select" with its three body choices, the view menu button on
// "Canvas" that opens and closes it, and the organ view menu button on "ButtonOP" that slides in
// the organ-views panel "Views_select2".
#pragma once

#include <vector>

#include "engine/animator.hpp"
#include "engine/component.hpp"
#include "engine/render.hpp"

namespace atlas {

class organ_viewselect : public engine::Component {
public:
    bool conview = false;
    engine::Ref<engine::GameObject> mf;
    engine::Ref<engine::GameObject> G_main;
    engine::Ref<engine::GameObject> G_V;
    std::vector<engine::MaterialPtr> materialmaltycolor;
    std::vector<engine::TexturePtr> colortrxture;
    engine::MaterialPtr selectionmaterial;
    engine::Ref<engine::GameObject> Gameobj_Animation_movetransform;
    engine::Ref<engine::Animator> m_animator;  // the menu's own, fetched by the code

    void start() override;
    void in_Anim();
    void out_Anim();
    void hidek();
    void viewselectdouble();
    void G_colorf();       // the male body
    void G_maltycolorf();  // the female body
    void G_animationf();   // the animation view

private:
    void fetch_animator();
    void close_layer_menu_if_open();
    // Steps 13 to 16 of both body choices: the part lists of "G_iseo", its camera pose, the
    // layer colours and the search suggestions.
    void take_body_anchor();
};

class viewscript : public engine::Component {
public:
    bool clicked = false;
    engine::Ref<engine::GameObject> mf;
    engine::Ref<engine::GameObject> skeleton3d;
    engine::Ref<engine::GameObject> ii;
    engine::Color c = engine::Color::white();
    engine::Color colordesel{0, 150, 255, 255};

    void start() override;
    void click();
    void search_click_hide();
};

// While `clicked` is set the side menu toggle does nothing.
class viewoptionsel : public engine::Component {
public:
    bool clicked = false;
    engine::Ref<engine::GameObject> VMA;
    engine::Ref<engine::GameObject> mf;
    engine::Ref<engine::GameObject> skeleton3d;
    engine::Ref<engine::GameObject> ii;
    engine::Color colordesel{0, 150, 255, 255};

    void start() override;
    void click();
    void search_click_hide();
    void da();
};

}  // namespace atlas
