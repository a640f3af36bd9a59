// The side menus, the information panel, the display switches and the main view menu.
#include "atlas/kinds.hpp"
#include "atlas/views/display_switches.hpp"
#include "atlas/views/info_panel.hpp"
#include "atlas/views/side_menus.hpp"
#include "atlas/views/view_menu.hpp"

namespace atlas {

namespace {

// "hidek" is bound here for viewpanhide and conhide, and further down for background, Label_script
// and organ_viewselect. These are five separate methods, so the kind has to be known before the
// key says what will run.
void register_side_menus(engine::Registry& r) {
    // conviewd is written from outside as well: helpscript::click() clears it together with the
    // animator flag on the same scene object. Code that changes one of the two has to change the
    // other, or the next toggle starts from the wrong state.
    r.kind<viewpanhide>("viewpanhide")
        .field("conviewd", &viewpanhide::conviewd)
        .field("Canvasob", &viewpanhide::Canvasob)
        .field("outview", &viewpanhide::outview)
        .field("infoslid", &viewpanhide::infoslid)
        .field("go", &viewpanhide::go)
        .method("hidek", &viewpanhide::hidek)
        .method("hidek_forinfoclick", &viewpanhide::hidek_forinfoclick)
        .method("getbackviewmenu", &viewpanhide::getbackviewmenu);
    // layermenu_script::hidek() reads conview when the layer menu opens and, if it is set, calls
    // hidek_forinfoclick(). The key "resetinfo" also exists on contentinfore, where it is bound to
    // a different class's method.
    r.kind<conhide>("conhide")
        .field("conview", &conhide::conview)
        .field("go", &conhide::go)
        .field("m_animator", &conhide::m_animator)
        .field("panalbutton", &conhide::panalbutton)
        .field("icon", &conhide::icon)
        .field("c", &conhide::c)
        .field("cne", &conhide::cne)
        .field("isVertibra", &conhide::isVertibra)
        .field("mainG", &conhide::mainG)
        .field("dr_Content", &conhide::dr_Content)
        .method("hidek", &conhide::hidek)
        .method("hidek_forinfoclick", &conhide::hidek_forinfoclick)
        .method("panlbuth", &conhide::panlbuth)
        .method("panlbuths", &conhide::panlbuths)
        .method("resetinfo", &conhide::resetinfo);
    r.kind<Animation_scr>("Animation_scr")
        .field("slidemenu", &Animation_scr::slidemenu)
        .field("slidemenuflip", &Animation_scr::slidemenuflip)
        .field("slidelevelflip", &Animation_scr::slidelevelflip)
        .field("infopan", &Animation_scr::infopan)
        .method("infopanhide", &Animation_scr::infopanhide)
        .method("infopanshow", &Animation_scr::infopanshow)
        .method("viewclickflip", &Animation_scr::viewclickflip)
        .method("knowobjlevlhide", &Animation_scr::knowobjlevlhide)
        .method("cheak", &Animation_scr::cheak);
}

// Covers more than the information panel: the background switch and the label switch are
// registered here too.
void register_info_panel(engine::Registry& r) {
    // dr_Content has to be set before resetinfo() runs. The method changes only the world y of
    // that object, to -0.1023223, and keeps its x and z.
    r.kind<contentinfore>("contentinfore")
        .field("dr_Content", &contentinfore::dr_Content)
        .method("resetinfo", &contentinfore::resetinfo);
    // done() needs no field because it deactivates the object the component sits on. The closing
    // animation's end is what calls it, so the key has to stay the same as the one the animation
    // uses.
    r.kind<infocloseanimation>("infocloseanimation").method("done", &infocloseanimation::done);
    // Nothing is bound because the component finds its rectangle and text on its own object in
    // start(), then sets the height in update(). Both have to be on that object.
    r.kind<textsisefixinfo>("textsisefixinfo");
    // start() sets backchange to false and resets the two icons, so a value of true set before
    // start is lost. Label_script and helpimgauto read backchange to choose their light or dark
    // version, which makes it shared state and not just a record for this switch.
    r.kind<background>("background")
        .field("backchange", &background::backchange)
        .field("Main3d_icon", &background::Main3d_icon)
        .field("Mainanimation_icon", &background::Mainanimation_icon)
        .method("hidek", &background::hidek);
    // start() resets conviewd and myColor, so values set earlier through these keys do not last.
    // BGcheak has to refer to an object with a background component, which update() reads while
    // the labels are shown. hidek() leaves the state alone while the help or search panel is
    // shown.
    r.kind<Label_script>("Label_script")
        .field("conviewd", &Label_script::conviewd)
        .field("BGcheak", &Label_script::BGcheak)
        .field("iimg", &Label_script::iimg)
        .field("blackl", &Label_script::blackl)
        .field("Whitel", &Label_script::Whitel)
        .field("MainObjparent", &Label_script::MainObjparent)
        .field("myColor", &Label_script::myColor)
        .method("hidek", &Label_script::hidek);
}

void register_view_menu(engine::Registry& r) {
    // Several keys, among them "conview", "in_Anim", "viewselectdouble" and "G_colorf", are also
    // bound for View_select in kinds_organ_views.cpp. The two classes are registered separately,
    // so an added member has to be bound for each class that has it.
    r.kind<organ_viewselect>("organ_viewselect")
        .field("conview", &organ_viewselect::conview)
        .field("mf", &organ_viewselect::mf)
        .field("G_main", &organ_viewselect::G_main)
        .field("G_V", &organ_viewselect::G_V)
        .field("materialmaltycolor", &organ_viewselect::materialmaltycolor)
        .field("colortrxture", &organ_viewselect::colortrxture)
        .field("selectionmaterial", &organ_viewselect::selectionmaterial)
        .field("Gameobj_Animation_movetransform", &organ_viewselect::Gameobj_Animation_movetransform)
        .field("m_animator", &organ_viewselect::m_animator)
        .method("in_Anim", &organ_viewselect::in_Anim)
        .method("out_Anim", &organ_viewselect::out_Anim)
        .method("hidek", &organ_viewselect::hidek)
        .method("viewselectdouble", &organ_viewselect::viewselectdouble)
        .method("G_colorf", &organ_viewselect::G_colorf)
        .method("G_maltycolorf", &organ_viewselect::G_maltycolorf)
        .method("G_animationf", &organ_viewselect::G_animationf);
    r.kind<viewscript>("viewscript")
        .field("clicked", &viewscript::clicked)
        .field("mf", &viewscript::mf)
        .field("skeleton3d", &viewscript::skeleton3d)
        .field("ii", &viewscript::ii)
        .field("c", &viewscript::c)
        .field("colordesel", &viewscript::colordesel)
        .method("click", &viewscript::click)
        .method("search_click_hide", &viewscript::search_click_hide);
    // Shares most keys with viewscript, including both click methods, but the sets differ: "c" is
    // bound only there, while "VMA" and "da" are bound only here.
    r.kind<viewoptionsel>("viewoptionsel")
        .field("clicked", &viewoptionsel::clicked)
        .field("VMA", &viewoptionsel::VMA)
        .field("mf", &viewoptionsel::mf)
        .field("skeleton3d", &viewoptionsel::skeleton3d)
        .field("ii", &viewoptionsel::ii)
        .field("colordesel", &viewoptionsel::colordesel)
        .method("click", &viewoptionsel::click)
        .method("search_click_hide", &viewoptionsel::search_click_hide)
        .method("da", &viewoptionsel::da);
}

}  // namespace

// The helpers above have internal linkage and are reached only through this function. A new helper
// has to be called here, or its kinds never get to the registry.
void register_menus_kinds(engine::Registry& r) {
    register_side_menus(r);
    register_info_panel(r);
    register_view_menu(r);
}

}  // namespace atlas
