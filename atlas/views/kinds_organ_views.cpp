/*
 * Registers the components for organ views, teeth, vertebrae and SCRIPTQUID under string keys. One
 * function does it all in a run of independent chains, each opening with the kind name and then
 * binding fields before methods. The odd spellings are part of the keys, so correcting one changes
 * what a lookup by name has to use.
 */
#include "atlas/kinds.hpp"
#include "atlas/views/SCRIPTQUID.hpp"
#include "atlas/views/View_select.hpp"
#include "atlas/views/teeth_cut.hpp"
#include "atlas/views/vertebra.hpp"

namespace atlas {

void register_organ_views_kinds(engine::Registry& r) {
    // The view methods are bound one by one under the members' exact spelling, including trailing
    // underscores and mixed case, as in "Alveoli_" and "Stomach__img_Stomach_F". A new view method
    // can be called by key only once it has its own line here.
    r.kind<View_select>("View_select")
        .field("conview", &View_select::conview)
        .field("infopan", &View_select::infopan)
        .field("G_main", &View_select::G_main)
        .field("CUTS_GAMAMEOBJECT", &View_select::CUTS_GAMAMEOBJECT)
        .field("selectionmaterial", &View_select::selectionmaterial)
        .field("m_animator", &View_select::m_animator)
        .field("vid", &View_select::vid)
        .method("in_Anim", &View_select::in_Anim)
        .method("out_Anim", &View_select::out_Anim)
        .method("hidek", &View_select::hidek)
        .method("alld", &View_select::alld)
        .method("viewselectdouble", &View_select::viewselectdouble)
        .method("G_colorf", &View_select::G_colorf)
        .method("hart", &View_select::hart)
        .method("eyea", &View_select::eyea)
        .method("DigestiveSystem_F", &View_select::DigestiveSystem_F)
        .method("Stomach__img_Stomach_F", &View_select::Stomach__img_Stomach_F)
        .method("colon_f", &View_select::colon_f)
        .method("pancer_F", &View_select::pancer_F)
        .method("smallvillif", &View_select::smallvillif)
        .method("liver_crossf", &View_select::liver_crossf)
        .method("breast", &View_select::breast)
        .method("ear", &View_select::ear)
        .method("Alveoli_", &View_select::Alveoli_)
        .method("kidny", &View_select::kidny)
        .method("TEETH", &View_select::TEETH);

    // "refesh", "objeselected" and "mainvarti" are bound for scriptVertibraMain as well. They are
    // members of two unrelated registrations, so a change to one set does not carry over.
    r.kind<script_teeth_cutmain>("script_teeth_cutmain")
        .field("objeselected", &script_teeth_cutmain::objeselected)
        .field("teathcut", &script_teeth_cutmain::teathcut)
        .field("mainvarti", &script_teeth_cutmain::mainvarti)
        .method("refesh", &script_teeth_cutmain::refesh);
    // Only fields are bound, so this kind offers no method that can be called by key.
    r.kind<teethclick>("teethclick").field("Info", &teethclick::Info).field("select_m", &teethclick::select_m);

    r.kind<scriptVertibraMain>("scriptVertibraMain")
        .field("objeselected", &scriptVertibraMain::objeselected)
        .field("sobj", &scriptVertibraMain::sobj)
        .field("selectedobj", &scriptVertibraMain::selectedobj)
        .field("mainvarti", &scriptVertibraMain::mainvarti)
        .method("refesh", &scriptVertibraMain::refesh);
    // "Info" and "select_m" are keys of teethclick too, but this kind adds methods:
    // search_calltoSmoth and backclick can be called by key.
    r.kind<Script_qVertibraiclick>("Script_qVertibraiclick")
        .field("Info", &Script_qVertibraiclick::Info)
        .field("Vertibrak", &Script_qVertibraiclick::Vertibrak)
        .field("dr_CameraSystem", &Script_qVertibraiclick::dr_CameraSystem)
        .field("select_m", &Script_qVertibraiclick::select_m)
        .method("search_calltoSmoth", &Script_qVertibraiclick::search_calltoSmoth)
        .method("backclick", &Script_qVertibraiclick::backclick);
    // click and click_return are separate keys with separate methods, so a binding to one does not
    // imply the other.
    r.kind<Script_vertibra>("Script_vertibra")
        .field("vertibrag", &Script_vertibra::vertibrag)
        .field("skeleton", &Script_vertibra::skeleton)
        .method("click", &Script_vertibra::click)
        .method("click_return", &Script_vertibra::click_return);

    // The key "start" is bound to start_target(), the one place in this file where key and member
    // differ. Searching the code for the key alone will therefore not lead to the method.
    // "desestive" and "disestive" differ by one letter and are two distinct methods, while
    // "disestive_off" is a field.
    r.kind<SCRIPTQUID>("SCRIPTQUID")
        .field("CUTS_GAMAMEOBJECT", &SCRIPTQUID::CUTS_GAMAMEOBJECT)
        .field("materials_FOR_SCENCE", &SCRIPTQUID::materials_FOR_SCENCE)
        .field("material_nom", &SCRIPTQUID::material_nom)
        .field("disestive_off", &SCRIPTQUID::disestive_off)
        .field("showvertibra", &SCRIPTQUID::showvertibra)
        .field("parant", &SCRIPTQUID::parant)
        .field("infopan", &SCRIPTQUID::infopan)
        .field("img", &SCRIPTQUID::img)
        .field("lodelevelname", &SCRIPTQUID::lodelevelname)
        .method("start", &SCRIPTQUID::start_target)
        .method("desestive", &SCRIPTQUID::desestive)
        .method("disestive", &SCRIPTQUID::disestive);
}

}  // namespace atlas
