// X-ray and X-ray others: a see-through part shows its own second material (state 1).
#include "atlas/selection/kmain.hpp"
#include "atlas/selection/part_steps.hpp"

namespace atlas {

// Toggles the selected part between normal and X-ray, and its group takes the same direction
// whatever state each member is in.
void kmain::fadeobj() {
    using namespace step;
    if (!selectedobj) {
        Update_LAYER();
        return;
    }
    engine::GameObject& P = part(engine::need_at(Brain, size_t(Objid)));
    Parts* members = group(SelectedGroupobj);
    renderer_on(P);
    // Detached: the operations still act on P, but a later tap on P selects it again.
    objectname.clear();
    // Only state 0 leads to X-ray. States 1 and 3 both return to 0, so pressing this on a hidden
    // part gives it the normal material.
    if (know(P).knmaterial != kNormal) {
        normal_material(P);
        state(P, kNormal);
        style(fadeimg, false);
        if (members)
            for (auto& r : *members) {
                engine::GameObject& m = part(r);
                renderer_on(m);
                normal_material(m);
                state(m, kNormal);
            }
    } else {
        xray_material(P);
        state(P, kXray);
        style(fadeimg, true);
        if (members)
            for (auto& r : *members) {
                engine::GameObject& m = part(r);
                renderer_on(m);
                xray_material(m);
                collider_on(m, true);
                state(m, kXray);
            }
    }
    Update_LAYER();
}

// Toggles on fadeother_click, which setobjdetails clears, so the first press after a new selection
// puts the others in X-ray. No part is activated here: one taken out of the scene changes material
// and state but stays out.
void kmain::fadeeother() {
    using namespace step;
    if (!selectedobj) {
        Update_LAYER();
        return;
    }
    engine::GameObject& P = part(engine::need_at(Brain, size_t(Objid)));
    Parts* members = group(SelectedGroupobj);
    if (fadeother_click) {
        // Earlier states are not remembered: a part that was in state 3 before the first press
        // comes back as 0.
        for (auto& r : Brain) {
            engine::GameObject& X = part(r);
            renderer_on(X);
            normal_material(X);
            state(X, kNormal);
            collider_on(X, true);
        }
        style(fadeotheropimg, false);
        fadeother_click = false;
    } else {
        for (auto& r : Brain) {
            engine::GameObject& X = part(r);
            renderer_on(X);
            if (X.name() == P.name()) {
                normal_material(X);
                state(P, kNormal);
            } else {
                xray_material(X);
                state(X, kXray);
            }
            collider_on(X, true);
        }
        fadeother_click = true;
        style(fadeotheropimg, true);
    }
    // Runs in both directions. After the X-ray loop it turns members listed in Brain back to
    // normal, so the group stays solid with the selected part; it must therefore come after that
    // loop.
    if (members)
        for (auto& r : *members) {
            engine::GameObject& m = part(r);
            renderer_on(m);
            normal_material(m);
            collider_on(m, true);
            state(m, kNormal);
        }
    Update_LAYER();
}

}  // namespace atlas
