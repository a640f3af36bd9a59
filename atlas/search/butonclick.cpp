/*
 * Turns a press on a suggestion into a selection. start finds the button, its label and the
 * objects it needs; TaskOnClick reads the label at the time of the press, so it acts on the name
 * bo wrote there last. It updates the selection in kmain, then closes the search panel, and last
 * starts the camera move through the part's knowobjects.
 */
#include "atlas/search/butonclick.hpp"

#include "atlas/camera/SmoothOrbitCam.hpp"
#include "atlas/scene/names.hpp"
#include "atlas/search/search_.hpp"
#include "atlas/selection/kmain.hpp"
#include "atlas/selection/knowobjects.hpp"
#include "atlas/selection/part_steps.hpp"
#include "engine/log.hpp"
#include "engine/scene.hpp"

namespace atlas {

namespace {

engine::Ref<engine::GameObject> ref_of(engine::GameObject* o) {
    return o ? o->ref() : engine::Ref<engine::GameObject>();
}

}  // namespace

void butonclick::start() {
    btn = engine::Ref<engine::Button>(game_object().get_component_shared<engine::Button>());
    std::weak_ptr<engine::Component> self = weak_from_this();
    if (auto* b = btn.get())
        b->on_click.add_listener([self] {
            auto me = self.lock();
            if (!me) return;
            auto* s = static_cast<butonclick*>(me.get());
            s->scene().dispatch("TaskOnClick", s, [s] { s->TaskOnClick(); });
        });
    if (auto* text = game_object().get_component_in_children<engine::Text>(true))
        t = engine::Ref<engine::Text>(text->game_object().get_component_shared<engine::Text>());
    searchGa = ref_of(find(names::Search));
    dr_Content = ref_of(find(names::Content));
}

void butonclick::TaskOnClick() {
    using namespace step;
    auto& game = need<kmain>(names::Game);
    const std::string label = engine::need(t).text;

    if (game.objectname == label) {
        engine::GameObject& named = need_object(label);
        normal_material(named);
        game.objectname.clear();
        game.selectedobj = false;
        // A part whose own material is the X-ray one must not stay with the normal material just
        // applied, so its renderer is switched on and X-ray put back.
        if (know(named).knmaterial == kXray) {
            renderer_on(named);
            xray_material(named);
        }
        need<engine::Text>(names::Objectname).text = "Select An Object";
        need<engine::Text>(names::Content).text = "Select An Object for More information";
    } else {
        game.selectedobj = true;
        game.setobjdetails(label);
    }
    engine::log::debug("oneeeeeeeee");

    auto& search = need<search_>(names::Canvas);
    // click_ is a toggle and may leave the panel open or closed; Anim_moveput afterwards closes it
    // in both cases.
    search.click_();
    search.clicked = true;
    search.Anim_moveput();

    // The part is looked up by name again, so it must still be active at this point.
    know(need_object(label)).search_calltoSmoth();
    auto& orbit = need<SmoothOrbitCam>(names::CameraSystem);
    orbit.fadeval(true, 1, panels::INFOHI);
    orbit.fadeval(true, 1, panels::parent);

    engine::Transform& content = engine::need(dr_Content).transform();
    engine::Vec3 p = content.position();
    // Only the height is set, to the same value at each press; x and z keep what they were.
    content.set_position({p.x, -0.0822335f, p.z});
}

}  // namespace atlas
