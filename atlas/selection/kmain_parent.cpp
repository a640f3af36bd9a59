// Parent selection: the parent-name button shows only the children of the selected part's
// parent, and everything again on the next press.
#include "atlas/scene/names.hpp"
#include "atlas/selection/childActive.hpp"
#include "atlas/selection/kmain.hpp"
#include "atlas/selection/part_steps.hpp"
#include "atlas/views/layers.hpp"

namespace atlas {

void kmain::enter_parent_selection() {
    using namespace step;
    for (auto& r : Brain) {
        engine::GameObject& p = part(r);
        activate(p, true);
        set_ACTIVE(p, true);
        renderer_on(p);
        normal_material(p);
        state(p, kNormal);
        collider_on(p, true);
    }
    auto& button = engine::need(parntname);
    parntnamestring = button.text;
    parentchild = need<childActive>(parntnamestring).Childgameobject;
    button.color = colorsele;
    for (auto& r : Brain) {
        engine::GameObject& p = part(r);
        set_ACTIVE(p, false);
        renderer_on(p);
        give(p, hide_material);
        state(p, kHidden);
        activate(p, false);
        collider_on(p, false);
    }
    // Copied: activating a child must not change the list being walked.
    Parts children = parentchild;
    for (auto& r : children) {
        engine::GameObject& ch = part(r);
        activate(ch, true);
        set_ACTIVE(ch, true);
        renderer_on(ch);
        normal_material(ch);
        state(ch, kNormal);
        collider_on(ch, true);
    }
    isparentselectfirst = true;
}

void kmain::isparectselectfun() {
    auto& button = engine::need(parntname);
    parntnamestring = button.text;
    Update_LAYER();
    if (parntnamestring == names::Muscle_System) {
        // Never leaves the parent selection: every press repeats the entry and both layer steps.
        auto& layer = need<layer_show_hide>(names::Brainl_img_1);
        if (!layer.status) layer.onclick();
        enter_parent_selection();
        layer.onclick();
        return;
    }
    if (isparentselectfirst) {
        isparentselectfirst = false;
        button.color = engine::Color::white();
        refresh();
    } else {
        enter_parent_selection();
    }
    Update_LAYER();
}

}  // namespace atlas
