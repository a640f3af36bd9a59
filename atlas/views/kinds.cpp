/*
 * Registers the layer and cross-section components, tying string keys to their fields and methods.
 * register_views_kinds() is the entry point and hands the layer button, whose many numbered slots
 * are generated by a macro, to a helper. The keys are separate from the C++ names, so renaming a
 * member does not rename its key.
 */
#include "atlas/kinds.hpp"
#include "atlas/views/cross_section.hpp"
#include "atlas/views/layers.hpp"

namespace atlas {

namespace {

// Slot 1 has a name but no flag, because layer_show_hide::each_group() visits it unconditionally.
// Slots 2 to 18 each get a flag and a name.
void register_layer_button(engine::Registry& r) {
    auto k = r.kind<layer_show_hide>("layer_show_hide");
    k.field("objname1", &layer_show_hide::objname1);
    // clang-format off
#define FABRICA_LAYER_SLOT(n)                                   \
    k.field("onjname_" #n "_", &layer_show_hide::onjname_##n##_); \
    k.field("objname" #n, &layer_show_hide::objname##n);
    // Each use expands to two statements: for 2 they bind "onjname_2_" to onjname_2_ and
    // "objname2" to objname2. The slots here have to match kSlots in layers.cpp, so an added slot
    // needs an entry in both, and a higher loop bound in each_group().
    FABRICA_LAYER_SLOT(2) FABRICA_LAYER_SLOT(3) FABRICA_LAYER_SLOT(4) FABRICA_LAYER_SLOT(5)
    FABRICA_LAYER_SLOT(6) FABRICA_LAYER_SLOT(7) FABRICA_LAYER_SLOT(8) FABRICA_LAYER_SLOT(9)
    FABRICA_LAYER_SLOT(10) FABRICA_LAYER_SLOT(11) FABRICA_LAYER_SLOT(12) FABRICA_LAYER_SLOT(13)
    FABRICA_LAYER_SLOT(14) FABRICA_LAYER_SLOT(15) FABRICA_LAYER_SLOT(16) FABRICA_LAYER_SLOT(17)
    FABRICA_LAYER_SLOT(18)
#undef FABRICA_LAYER_SLOT
        // clang-format on
        k.field("status", &layer_show_hide::status)
            .field("parentchild", &layer_show_hide::parentchild)
            .method("onclick", &layer_show_hide::onclick);
}

}  // namespace

void register_views_kinds(engine::Registry& r) {
    register_layer_button(r);
    // layer_manage::start() overwrites colorsele, so a value set through that key before start
    // does not last. Gstatus_sta needs at least as many entries as Gstatus, since the refresh
    // writes them by the same index.
    r.kind<layer_manage>("layer_manage")
        .field("Gstatus", &layer_manage::Gstatus)
        .field("Gstatus_sta", &layer_manage::Gstatus_sta)
        .field("myColor", &layer_manage::myColor)
        .field("colorsele", &layer_manage::colorsele)
        .method("Update_LAYER", &layer_manage::Update_LAYER)
        .method("chek_status", &layer_manage::chek_status);
    // start() clears conviewd and takes outview from the animator on Canvasob, so Canvasob is the
    // reference that has to be set beforehand.
    r.kind<layermenu_script>("layermenu_script")
        .field("conviewd", &layermenu_script::conviewd)
        .field("Canvasob", &layermenu_script::Canvasob)
        .field("outview", &layermenu_script::outview)
        .method("hidek", &layermenu_script::hidek)
        .method("option", &layermenu_script::option);

    r.kind<cavitiman>("cavitiman")
        .field("sobj", &cavitiman::sobj)
        .field("objeselected", &cavitiman::objeselected)
        .field("selectedobj", &cavitiman::selectedobj)
        .field("canvasG", &cavitiman::canvasG)
        .field("slidemenu", &cavitiman::slidemenu)
        .field("myScrollRect", &cavitiman::myScrollRect)
        .field("AdrenalGland", &cavitiman::AdrenalGland)
        .field("stone", &cavitiman::stone)
        .field("AdrenalMUSCLE", &cavitiman::AdrenalMUSCLE)
        .field("EA", &cavitiman::EA)
        .field("mainvarti", &cavitiman::mainvarti)
        .method("refesh", &cavitiman::refesh)
        .method("search_calltoSmoth", &cavitiman::search_calltoSmoth);
    // search_calltoSmoth is a key of cavitiman as well. Each kind binds it to its own class's
    // method, so changing one leaves the other as it is.
    r.kind<cavityclick>("cavityclick")
        .field("Info", &cavityclick::Info)
        .field("canvasG", &cavityclick::canvasG)
        .field("Vertibrak", &cavityclick::Vertibrak)
        .field("dr_CameraSystem", &cavityclick::dr_CameraSystem)
        .field("select_m", &cavityclick::select_m)
        .field("dr_game", &cavityclick::dr_game)
        .method("search_calltoSmoth", &cavityclick::search_calltoSmoth)
        .method("backclick", &cavityclick::backclick);
}

}  // namespace atlas
