/*
 * Keeps at most one tooth highlighted. The selection is stored as an object name on TEETH_CUT and
 * compared with the pressed tooth's name, so the teeth need distinct names.
 */
#include "atlas/views/teeth_cut.hpp"

#include "atlas/camera/SmoothOrbitViewchanger.hpp"
#include "atlas/language/TTSDemoSceneManager.hpp"
#include "atlas/selection/part_steps.hpp"
#include "engine/ui/widgets.hpp"

namespace atlas {

void script_teeth_cutmain::start() { engine::need_component<SmoothOrbitViewchanger>(&game_object()).onclick(); }

// Also switches the renderers on, so a hidden tooth shows again after any press.
void script_teeth_cutmain::refesh() {
    for (auto& r : mainvarti) {
        engine::GameObject& tooth = step::part(r);
        step::renderer_on(tooth);
        step::give(tooth, teathcut);
    }
}

void teethclick::on_pointer_down() {
    auto& teeth = need<script_teeth_cutmain>(names::TEETH_CUT);
    const bool was_selected = teeth.objeselected == game_object().name();
    // Runs before the branch because both outcomes must drop the old highlight: with A selected,
    // pressing B restores A before B gets select_m.
    teeth.refesh();
    if (was_selected) {
        teeth.objeselected = names::no_part;
        engine::need_component<SmoothOrbitViewchanger>(&game_object()).onclick();
        return;
    }
    auto& speech = need<TTSDemoSceneManager>(names::Canvas);
    if (speech.Audio_objectname) speech.play_obj(game_object().name());
    step::give(game_object(), select_m);
    need<engine::Text>(names::Objectname).text = game_object().name();
    need<engine::Text>(names::Content).text = Info;
    teeth.objeselected = game_object().name();
}

}  // namespace atlas
