// setobjdetails: the one place where a selection is applied.
#include "atlas/camera/SmoothOrbitViewchanger.hpp"
#include "atlas/language/TTSDemoSceneManager.hpp"
#include "atlas/scene/names.hpp"
#include "atlas/selection/kmain.hpp"
#include "atlas/selection/part_steps.hpp"

namespace atlas {

// Works in two halves: the part at Objid gets its own look back, then Brain is searched for the
// name and the match is highlighted. If no part bears the name, Objid does not move and the
// previous part is highlighted again.
void kmain::setobjdetails(std::string name) {
    using namespace step;
    Update_LAYER();
    isparentselectfirst = false;

    // The previous part is the one at Objid when the call begins.
    engine::GameObject& previous = part(engine::need_at(Brain, size_t(Objid)));
    engine::need_component<SmoothOrbitViewchanger>(&previous).moving = false;
    fadeother_click = false;
    engine::need(imfotextpanel).text = engine::need_at(know(previous).objectinfo, 0);
    style(fadeotheropimg, false);
    set_ACTIVE(previous, true);
    selectedobj = true;
    engine::need(myScrollRect).set_vertical_normalized_position(1);
    // Takes the selection material off by the recorded state. A part in state 3 matches neither
    // case and keeps the material it has.
    if (know(previous).knmaterial == kXray) {
        renderer_on(previous);
        xray_material(previous);
    } else if (know(previous).knmaterial == kNormal) {
        normal_material(previous);
    }
    objectname = name;
    // Cleared before the group search at the end, so a part in no group finishes with 0.
    SelectedGroupobj = 0;

    auto& speech = engine::need_component<TTSDemoSceneManager>(canvasG);
    if (speech.Audio_objectname) speech.play_obj(name);
    if (speech.Audio_speak) {
        speech.Audio_speak = false;
        need<engine::UIImage>(names::Audioicon).color = engine::Color::white();
        speech.stop();
    }

    style(hideimg, false);
    // The search runs to the end, so the last of several equal names wins: matches at 4 and 9
    // leave Objid at 9.
    for (size_t i = 0; i < Brain.size(); ++i) {
        engine::GameObject& p = part(Brain[i]);
        if (p.name() != name) continue;
        engine::need(Objtital).text = p.name();
        Objid = int(i);
        engine::need(imfotextpanel).text = engine::need_at(know(p).objectinfo, 0);
    }

    engine::GameObject& selected = part(engine::need_at(Brain, size_t(Objid)));
    // Selecting a hidden part moves it from state 3 to 1. The selection material covers the X-ray
    // one at once, but the state lasts: it lights the X-ray label, and a later deselection shows
    // the part see-through.
    if (know(selected).knmaterial == kHidden) {
        renderer_on(selected);
        xray_material(selected);
        state(selected, kXray);
    }
    give(selected, Select_material);
    style(fadeimg, know(selected).knmaterial == kXray);

    // A later group wins over an earlier one.
    for (int g = 1; g <= 4; ++g)
        for (auto& member : *group(g))
            if (part(member).name() == objectname) SelectedGroupobj = g;
}

}  // namespace atlas
