// Hide, Hide others and deactivate all. Hiding keeps a part in the scene (hidden material,
// collider off, state 3, still found by name); deactivating takes it out of the scene.
#include "atlas/scene/names.hpp"
#include "atlas/selection/kmain.hpp"
#include "atlas/selection/part_steps.hpp"

namespace atlas {

// Toggles on the part's ACTIVE flag, not on whether its object is active in the scene. A part with
// ACTIVE true gets the hidden material and state 3; the next press finds ACTIVE false and restores
// it. The group members follow the direction of the selected part, whatever their own state.
void kmain::hide() {
    using namespace step;
    // With nothing selected the press only refreshes the layers. Objid cannot serve as this test,
    // because it keeps its number after a deselection.
    if (!selectedobj) {
        Update_LAYER();
        return;
    }
    engine::GameObject& P = part(engine::need_at(Brain, size_t(Objid)));
    const int g = SelectedGroupobj;
    // Only groups 1 and 2 follow the part through Hide.
    Parts* members = (g == 1 || g == 2) ? group(g) : nullptr;
    if (know(P).ACTIVE) {
        set_ACTIVE(P, false);
        style(hideimg, true);
        collider_on(P, false);
        renderer_on(P);
        give(P, hide_material);
        state(P, kHidden);
        if (members)
            for (auto& r : *members) {
                engine::GameObject& m = part(r);
                renderer_on(m);
                give(m, hide_material);
                collider_on(m, false);
                state(m, kHidden);
            }
    } else {
        collider_on(P, true);
        renderer_on(P);
        normal_material(P);
        state(P, kNormal);
        set_ACTIVE(P, true);
        activate(P, true);
        style(hideimg, false);
        if (members)
            for (auto& r : *members) {
                engine::GameObject& m = part(r);
                activate(m, true);
                renderer_on(m);
                normal_material(m);
                collider_on(m, true);
                state(m, kNormal);
            }
    }
    Update_LAYER();
}

// Toggles on hideotheroptionchk. Parts are matched by name against the selected one, and the
// others are both put in the hidden state and deactivated, unlike in hide, which leaves its part
// active.
void kmain::hideother() {
    using namespace step;
    if (!selectedobj) {
        Update_LAYER();
        return;
    }
    engine::GameObject& P = part(engine::need_at(Brain, size_t(Objid)));
    Parts* members = group(SelectedGroupobj);
    if (hideotheroptionchk) {
        for (auto& r : Brain) {
            engine::GameObject& X = part(r);
            if (X.name() == P.name()) {
                renderer_on(X);
                normal_material(X);
                state(X, kNormal);
                collider_on(P, true);
                activate(P, true);
                style(hideimg, false);
                style(fadeotheropimg, false);
            } else {
                collider_on(X, false);
                set_ACTIVE(X, false);
                renderer_on(X);
                give(X, hide_material);
                state(X, kHidden);
                activate(X, false);
            }
        }
        hideotheroptionchk = false;
        style(hideotheropimg, true);
        // This must follow the loop over Brain: members listed there have just been hidden as
        // others, and this brings them back beside the selected part. Run earlier, it would be
        // undone.
        if (members)
            for (auto& r : *members) show_normally(part(r));
    } else {
        for (auto& r : Brain) {
            engine::GameObject& X = part(r);
            // This loop leaves the selected part's material and state alone, while each part with
            // another name is reset to normal, even one that was in X-ray before Hide others was
            // pressed.
            if (X.name() == P.name()) {
                activate(P, true);
                collider_on(P, true);
            } else {
                show_normally(X);
            }
        }
        hideotheroptionchk = true;
        style(hideotheropimg, false);
        if (members)
            for (auto& r : *members) {
                engine::GameObject& m = part(r);
                activate(m, true);
                renderer_on(m);
                normal_material(m);
                collider_on(m, true);
            }
    }
    Update_LAYER();
}

// Drops the selection and leaves the parts of Brain in normal state but out of the scene, so
// whoever calls this has to activate what should be seen. Objid stays, so the next setobjdetails
// still treats that part as the previous one.
void kmain::viewclickDeactive() {
    using namespace step;
    objectname.clear();
    hideotheroptionchk = true;
    Languageid = 0;
    selectedobj = false;
    for (auto& r : Brain) {
        engine::GameObject& p = part(r);
        collider_on(p, true);
        normal_material(p);
        set_ACTIVE(p, true);
        state(p, kNormal);
        activate(p, false);
    }
    style(hideimg, false);
    style(hideotheropimg, false);
    style(fadeimg, false);
    style(fadeotheropimg, false);
    // Update_LAYER makes its own test for Organ, so the layers are refreshed only when both
    // objects are present.
    if (present(names::Digestive_System)) Update_LAYER();
}

}  // namespace atlas
