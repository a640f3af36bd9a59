// Isolate: the part selected last stays alone in the scene (with its group) while the camera
// glides to it; the second press brings the rest back without touching materials.
#include <sstream>

#include "atlas/scene/names.hpp"
#include "atlas/selection/kmain.hpp"
#include "atlas/selection/part_steps.hpp"
#include "engine/log.hpp"

namespace atlas {

void kmain::kisole() {
    using namespace step;
    // No test of selectedobj: Objid survives deselection.
    engine::GameObject& P = part(engine::need_at(Brain, size_t(Objid)));
    if (!iso_click) {
        for (auto& r : Brain) {
            engine::GameObject& X = part(r);
            if (X.name() == P.name()) {
                renderer_on(X);
                normal_material(X);
                state(X, kNormal);
                collider_on(P, true);
                activate(P, true);
                know(P).search_calltoSmoth();
            } else {
                activate(X, false);
            }
        }
        if (Parts* members = group(SelectedGroupobj))
            for (auto& r : *members) {
                engine::GameObject& m = part(r);
                renderer_on(m);
                normal_material(m);
                collider_on(m, true);
                set_ACTIVE(m, true);
                state(m, kNormal);
                activate(m, true);
            }
        iso_click = true;
        style(isotext, true);
    } else {
        for (auto& r : Brain) activate(part(r), true);
        style(isotext, false);
        iso_click = false;
    }
}

void kmain::kisoleback() {
    auto& title = need<engine::Text>(names::Objectname);
    auto& cam = engine::need(camera);
    engine::Vec3 p = cam.transform().local_position();
    std::ostringstream line;
    line << title.text << p.x << " \t" << p.y << " " << cam.orthographic_size;
    engine::log::info(line.str());
}

}  // namespace atlas
