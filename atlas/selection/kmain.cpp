/*
 * Sets the controller's starting state and supplies what the larger operations build on: group
 * lookup by number, label styling and the layer refresh. An operation pairs its flag with a label
 * style, so whoever changes one by hand must change the other. The remaining functions pass single
 * requests on to the scroll content, the scene manager or the left arm's part.
 */
#include "atlas/selection/kmain.hpp"

#include "atlas/scene/names.hpp"
#include "atlas/selection/knowobjects.hpp"
#include "atlas/views/layers.hpp"
#include "engine/context.hpp"
#include "engine/need.hpp"
#include "engine/scene.hpp"
#include "engine/scene_manager.hpp"

namespace atlas {

void kmain::start() {
    smothzoom = false;
    viweclickon = false;
    fadeother_click = false;
    isparentselectfirst = false;
    iso_click = false;
    selectedobj = false;
    objectname.clear();
    colorsele = kHighlight;
    // True means that the next press of Hide others hides; it is false while the others are
    // hidden.
    hideotheroptionchk = true;
    Languageid = 0;
    panel_on_screen = true;
}

// Number 0, stored for a part in no group, gives nullptr, so callers test the result before
// walking it.
Parts* kmain::group(int number) {
    switch (number) {
        case 1: return &Group1;
        case 2: return &Group2;
        case 3: return &Group12;
        case 4: return &Group22;
        default: return nullptr;
    }
}

static engine::Text& label_text(const engine::Ref<engine::GameObject>& label) {
    auto* t = engine::need(label).get_component_in_children<engine::Text>();
    if (!t) engine::miss("label '" + label->name() + "' has no text");
    return *t;
}

void kmain::style(const engine::Ref<engine::GameObject>& label, bool selected) {
    auto& t = label_text(label);
    t.color = selected ? colorsele : colordesele;
    t.font = selected ? fontsele : fontdesele;
}

void kmain::style_colour(const engine::Ref<engine::GameObject>& label, bool selected) {
    label_text(label).color = selected ? colorsele : colordesele;
}

void kmain::inforeset() {
    auto& t = engine::need(dr_Content).transform();
    engine::Vec3 p = t.position();
    p.y = -0.1023223f;
    t.set_position(p);
}

void kmain::home() {
    engine::Context* ctx = scene().context();
    if (!ctx || !ctx->scenes) engine::miss("no scene manager to reload the scene");
    ctx->scenes->reload();
}

// Without an Organ object in the scene this does nothing, and Lay is not looked at.
void kmain::Update_LAYER() {
    if (present(names::Organ)) engine::need_component<layer_manage>(Lay).Update_LAYER();
}

void kmain::moveroparent() { need<knowobjects>(names::LeftArm).search_calltoSmoth(); }

}  // namespace atlas
