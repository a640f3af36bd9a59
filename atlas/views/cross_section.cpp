/*
 * Handles selection of parts inside a cross-section. A press on a part goes through cavityclick,
 * which either hands the part's name to the touch focus or, in zoomed state, acts on the selected
 * part. The cavitiman on the section holds the shared state: objeselected names the selected part,
 * and refesh() gives every listed part its normal material back. Selecting means calling refesh()
 * first and then giving one part the selection material.
 */
#include "atlas/views/cross_section.hpp"

#include <algorithm>
#include <initializer_list>

#include "atlas/camera/SmoothOrbitCam.hpp"
#include "atlas/camera/SmoothOrbitViewchanger.hpp"
#include "atlas/camera/touchman.hpp"
#include "atlas/language/TTSDemoSceneManager.hpp"
#include "atlas/scene/names.hpp"
#include "atlas/selection/part_steps.hpp"
#include "atlas/views/side_menus.hpp"
#include "engine/camera.hpp"
#include "engine/input.hpp"
#include "engine/scene.hpp"

namespace atlas {

namespace {

// Read-aloud is switched off when a cross-section part is touched or the section is reset.
void read_aloud_off(engine::GameObject& speech_object, const engine::Component& from) {
    auto& speech = engine::need_component<TTSDemoSceneManager>(&speech_object);
    // Returning here leaves speech started in another way, such as a part name from play_obj(),
    // running.
    if (!speech.Audio_speak) return;
    speech.Audio_speak = false;
    from.need<engine::UIImage>(names::Audioicon).color = speech.c;
    speech.stop();
}

bool among(const std::string& name, std::initializer_list<const char*> names) {
    return std::any_of(names.begin(), names.end(), [&](const char* n) { return name == n; });
}

}  // namespace

// Chosen by the exact names of both the base material and the part. "Adrenal cortex" gets
// AdrenalGland under "Kidney Cross", but plain sobj under "EAR_TEXTURE". Without a base material
// no case matches and the result is null. Renaming a material or part in the scene silently drops
// its special material.
engine::MaterialPtr cavitiman::material_for(const std::string& part) const {
    const std::string base = sobj ? sobj->name : "";
    if (base == "Kidney Cross" && among(part, {"Adrenal Gland", "Adrenal medulla", "Adrenal cortex"}))
        return AdrenalGland;
    if (base == "Urinaey system" && among(part, {"Kidney stone in ureter", "Kidney stone in minor"})) return stone;
    if (base == "BREAST_TEXTURE" && among(part, {"Intercostal muscle", "External obliquue", "Pectoralis"}))
        return AdrenalMUSCLE;
    if (base == "EAR_TEXTURE" && among(part, {"Eustachian tube", "Ear canal", "Temporal bone", "Skin", "Outer ear"}))
        return EA;
    return sobj;
}

// Resets the look of the section but leaves objeselected and selectedobj alone; callers that
// change the selection must update them.
void cavitiman::refesh() {
    auto& side = engine::need_component<viewpanhide>(slidemenu);
    if (side.conviewd) side.hidek();
    read_aloud_off(engine::need(canvasG), *this);
    engine::need(myScrollRect).set_vertical_normalized_position(1);
    for (auto& r : mainvarti) {
        engine::GameObject& p = step::part(r);
        step::renderer_on(p);
        step::give(p, material_for(p.name()));
    }
}

void cavitiman::search_calltoSmoth() { engine::need_component<SmoothOrbitViewchanger>(&game_object()).onclick(); }

void cavityclick::start() {
    engine::GameObject* g = find(names::Game);
    // A missing object gives an empty reference here; it is needed only once the part is pressed
    // or deselected.
    dr_game = g ? g->ref() : engine::Ref<engine::GameObject>();
}

void cavityclick::on_pointer_down() {
    if (engine::need_component<kmain>(dr_game).smothzoom) return;
    auto& speech = engine::need_component<TTSDemoSceneManager>(canvasG);
    if (speech.Audio_objectname) speech.play_obj(game_object().name());
    read_aloud_off(engine::need(canvasG), *this);

    engine::Camera* cam = scene().main_camera();
    if (!cam) engine::miss("no main camera");
    // The press counts only if the pointer's ray hits something in the scene and no interface
    // element lies under it.
    if (!scene().pointer_cast(*cam, input().mouse_position()) ||
        scene().events().is_pointer_over_ui(input().mouse_position()))
        return;

    auto& focus = engine::need_component<touchman>(dr_CameraSystem);
    // While the focus is already zoomed, only the part selected before responds, and its camera
    // pose and highlight are applied again. Presses on other parts end here.
    if (focus.dobletapzom) {
        if (engine::need_component<cavitiman>(Vertibrak).objeselected == game_object().name()) search_calltoSmoth();
        return;
    }
    focus.startdoublezoom();
    focus.objclickcalltoknow = true;
    focus.objectname = game_object().name();
    // Marks a selection as under way, but objeselected does not change yet; search_calltoSmoth()
    // or backclick() writes it.
    engine::need_component<cavitiman>(Vertibrak).selectedobj = true;
}

void cavityclick::search_calltoSmoth() {
    engine::need_component<SmoothOrbitViewchanger>(&game_object()).onclick();
    auto& manager = engine::need_component<cavitiman>(Vertibrak);
    // Must come before the selection material is given, as it resets the materials of all listed
    // parts and would wipe the new highlight.
    manager.refesh();
    auto& orbit = need<SmoothOrbitCam>(names::CameraSystem);
    orbit.fadeval(true, 1, panels::INFOHI);
    orbit.fadeval(true, 1, panels::parent);
    step::give(game_object(), select_m);
    need<engine::Text>(names::Objectname).text = game_object().name();
    need<engine::Text>(names::Content).text = Info;
    manager.objeselected = game_object().name();
}

// Works as a toggle. If this part is selected, the selection is cleared and the information panels
// fade out; otherwise the part is selected as in search_calltoSmoth(), but without its camera move
// and with the section's name as title.
void cavityclick::backclick() {
    auto& manager = engine::need_component<cavitiman>(Vertibrak);
    if (manager.objeselected == game_object().name()) {
        manager.refesh();
        manager.objeselected = names::no_part;
        manager.selectedobj = false;
        auto& orbit = need<SmoothOrbitCam>(names::CameraSystem);
        orbit.fadeval(false, 1, panels::INFOHI);
        orbit.fadeval(false, 1, panels::parent);
        engine::need_component<kmain>(dr_game).kisoleback();
    } else {
        need<engine::Text>(names::panentnametxt).text = engine::need(Vertibrak).name();
        manager.refesh();
        auto& orbit = need<SmoothOrbitCam>(names::CameraSystem);
        orbit.fadeval(true, 1, panels::INFOHI);
        orbit.fadeval(true, 1, panels::parent);
        step::give(game_object(), select_m);
        need<engine::Text>(names::Objectname).text = game_object().name();
        need<engine::Text>(names::Content).text = Info;
        manager.objeselected = game_object().name();
        // Spoken last, because refesh() above can stop the same speech object and would cut the
        // name off.
        auto& speech = engine::need_component<TTSDemoSceneManager>(canvasG);
        if (speech.Audio_objectname) speech.play_obj(game_object().name());
    }
}

}  // namespace atlas
