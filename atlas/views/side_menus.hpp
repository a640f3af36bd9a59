// The side menu toggle, the information panel toggle and the small panel operations on
// "Canvas". Panels move by the boolean flags of their animation controllers.
#pragma once

#include "atlas/views/view_menu.hpp"
#include "engine/animator.hpp"
#include "engine/component.hpp"

namespace atlas {

class viewpanhide : public engine::Component {
public:
    // Picks the branch of the next hidek(). The view menu code also writes it directly, clearing
    // it on each body choice and each press of the view menu button.
    bool conviewd = false;
    engine::Ref<engine::GameObject> Canvasob;
    // Taken from the animator of Canvasob in start(), which replaces an earlier value.
    engine::Ref<engine::Animator> outview;
    // Must carry a conhide; getbackviewmenu() closes it.
    engine::Ref<engine::GameObject> infoslid;
    // Must carry the kmain whose selectedobj decides whether INFOHI returns.
    engine::Ref<engine::GameObject> go;

    void start() override;
    void hidek();
    void hidek_forinfoclick();
    void getbackviewmenu();
};

class conhide : public engine::Component {
public:
    bool conview = false;
    engine::Ref<engine::GameObject> go;
    engine::Ref<engine::Animator> m_animator;
    engine::Ref<engine::Animator> panalbutton;
    engine::Ref<engine::GameObject> icon;
    // Icon colour once hidek() has closed the panel; cne is the one for open.
    engine::Color c = engine::Color::white();
    engine::Color cne{0, 255, 255, 255};
    // Keeps hidek() from moving panalbutton; start() and both body choices clear it.
    bool isVertibra = false;
    engine::Ref<engine::GameObject> mainG;
    engine::Ref<engine::GameObject> dr_Content;

    void start() override;
    void hidek();
    void hidek_forinfoclick();
    void panlbuth();
    void panlbuths();
    void resetinfo();
};

class Animation_scr : public engine::Component {
public:
    engine::Ref<engine::Animator> slidemenu;
    engine::Ref<engine::Animator> slidemenuflip;
    engine::Ref<engine::Animator> slidelevelflip;
    engine::Ref<engine::GameObject> infopan;

    void infopanhide();
    void infopanshow();
    void viewclickflip();
    void knowobjlevlhide();
    void cheak();
};

}  // namespace atlas
