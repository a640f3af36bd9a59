// The refresh family: show the part list again and clear the selection.
#include "atlas/scene/names.hpp"
#include "atlas/selection/kmain.hpp"
#include "atlas/selection/part_steps.hpp"
#include "atlas/views/layers.hpp"

namespace atlas {

// Clears only the mark of Isolate. The parts that Isolate deactivated come back through the loop
// in show_all_and_clear.
void kmain::reset() {
    style(isotext, false);
    iso_click = false;
}

// Steps 1 to 4 of refresh, shared with refreshsearch.
void kmain::show_all_and_clear() {
    using namespace step;
    reset();
    objectname.clear();
    hideotheroptionchk = true;
    Languageid = 0;
    selectedobj = false;
    for (auto& r : Brain) {
        engine::GameObject& p = part(r);
        activate(p, true);
        collider_on(p, true);
        normal_material(p);
        set_ACTIVE(p, true);
        state(p, kNormal);
    }
    style(hideimg, false);
    style(hideotheropimg, false);
    style(fadeimg, false);
    style(fadeotheropimg, false);
}

// Setting Objid to 0 makes the first entry of Brain the previous part for the next setobjdetails.
// refreshsearch leaves Objid as it was.
void kmain::refresh() {
    show_all_and_clear();
    Objid = 0;
    if (present(names::SKELETON)) {
        // Lay is used directly here, under the SKELETON test, so this path does not depend on
        // Organ as Update_LAYER does.
        auto& layers = engine::need_component<layer_manage>(Lay);
        layers.Update_LAYER();
        layers.Update_LAYER();
    }
}

void kmain::refreshsearch() {
    show_all_and_clear();
    Update_LAYER();
    Update_LAYER();
}

// A lighter reset: selectedobj, Objid and the Isolate flag survive, and the labels lose their
// highlight colour but keep their font.
void kmain::refresh_for_search() {
    using namespace step;
    objectname.clear();
    hideotheroptionchk = true;
    Languageid = 0;
    // Parts stay as active or inactive as they are.
    for (auto& r : Brain) {
        engine::GameObject& p = part(r);
        collider_on(p, true);
        normal_material(p);
        set_ACTIVE(p, true);
        state(p, kNormal);
    }
    style_colour(hideimg, false);
    style_colour(hideotheropimg, false);
    style_colour(fadeimg, false);
    style_colour(fadeotheropimg, false);
}

}  // namespace atlas
