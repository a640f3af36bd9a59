/*
 * Implements the small behaviours, most of which keep their state in their own component. The
 * exception is tap-to-highlight, where objscript on each part shares one mainscript on "Game":
 * that keeper holds the name, former colour and description of the highlighted part, so a press
 * can undo the previous highlight before it makes its own. Renderers and texts are fetched when
 * needed, and a missing one ends the handler through engine::miss.
 */
#include "atlas/selection/behaviours.hpp"

#include <cmath>

#include "atlas/scene/names.hpp"
#include "atlas/views/side_menus.hpp"
#include "engine/camera.hpp"
#include "engine/context.hpp"
#include "engine/input.hpp"
#include "engine/log.hpp"
#include "engine/scene.hpp"
#include "engine/time.hpp"

namespace atlas::behaviour {

namespace {

engine::Ref<engine::Renderer> own_renderer(engine::GameObject& o) {
    auto r = o.get_component_shared<engine::Renderer>();
    if (!r) engine::miss("object '" + o.name() + "' has no renderer");
    return engine::Ref<engine::Renderer>(r);
}

}  // namespace

void mainscript::start() {
    selctedobj = false;
    mainobjname = "velun";
}

void mainscript::update() {
    if (!input().key_pressed("Escape")) return;
    engine::Context* ctx = scene().context();
    if (!ctx || !ctx->system) engine::miss("no system service to quit through");
    ctx->system->quit();
}

// The part is looked up by the stored name; if it is not present, the method returns before
// touching colour or flag.
void mainscript::getcolorback() {
    if (!present(mainobjname)) return;
    need<engine::Renderer>(mainobjname).material_instance().color = Colorbackup;
    selctedobj = false;
}

void copyGobj::start() { backupgo = game_object().ref(); }

void objscript::on_pointer_down() {
    const std::string& name = game_object().name();
    engine::log::info(name);
    if (need<conhide>(names::Img_info).conview || need<viewpanhide>(names::Img_Views).conviewd) return;
    auto& keeper = need<mainscript>(names::Game);
    // The part, or a part whose name contains it, is highlighted already.
    if (keeper.mainobjname.find(name) != std::string::npos) return;
    // Must run before mainobjname and Colorbackup are overwritten below, since getcolorback uses
    // both to find the former part and give it its colour back.
    if (keeper.selctedobj) {
        keeper.getcolorback();
        engine::log::info("in color back " + name);
    }
    engine::log::info("in string cheak  " + name);
    keeper.mainObdetail = objscriptOdetail;
    keeper.mainobjname = name;
    rend = own_renderer(game_object());
    auto title = need_object(names::titalText).get_component_shared<engine::Text>();
    if (!title) engine::miss("titalText has no text");
    t = engine::Ref<engine::Text>(title);
    title->text = name;
    auto& material = rend->material_instance();
    // Saved before the highlight is applied; in the opposite order the yellow would be stored as
    // the part's own colour.
    keeper.Colorbackup = material.color;
    material.color = engine::Color(1, 235.0f / 255.0f, 4.0f / 255.0f, 1);
    // The description label is written only while it is active. The keeper holds the same text in
    // mainObdetail either way.
    if (present(names::Textinfo)) {
        auto info = need_object(names::Textinfo).get_component_shared<engine::Text>();
        if (!info) engine::miss("Textinfo has no text");
        tex = engine::Ref<engine::Text>(info);
        info->text = objscriptOdetail;
    }
    keeper.selctedobj = true;
    keeper.mainObdetail = objscriptOdetail;
}

void newraycast::update() {
    for (const engine::Touch& touch : input().touches()) {
        // Only the start of a touch counts; otherwise a resting or moving finger would go on
        // hiding whatever lies under it on later updates.
        if (touch.phase != engine::TouchPhase::began) continue;
        engine::Camera* cam = scene().main_camera();
        if (!cam) engine::miss("no main camera");
        engine::SceneHit hit = scene().pointer_cast(*cam, touch.position);
        if (!hit) continue;
        // The message "Selected" goes to the object hit; nothing answers it.
        std::string name = hit.object->name();
        engine::log::info("name" + name);
        need_object(name).set_active(false);
    }
}

// Colours are stored in the order of components, and on_pointer_exit pairs them by index, so the
// list must not be reordered after start. Clearing first keeps a second run from appending
// duplicates.
void colorchangex::start() {
    originalColor.clear();
    for (auto& r : components)
        originalColor.push_back(engine::need_component<engine::Renderer>(r).material_instance().color);
}

void colorchangex::on_pointer_over() {
    for (auto& r : components) engine::need_component<engine::Renderer>(r).material_instance().color = {1, 0, 0, 1};
}

void colorchangex::on_pointer_exit() {
    for (size_t i = 0; i < components.size(); ++i)
        engine::need_component<engine::Renderer>(components[i]).material_instance().color =
            engine::need_at(originalColor, i);
}

void meterialcolor::start() {
    rend = own_renderer(game_object());
    rend->set_enabled(true);
}

void meterialcolor::update() {
    if (materials.empty()) return;
    engine::need(rend).set_material(engine::need_at(materials, 1));
}

void smothmaterial::start() {
    rend = own_renderer(game_object());
    rend->set_material(material1);
}

// With length 4, t = 5 gives 4 - |5 - 4| = 3 and t = 8 wraps round to 0. fmod keeps the sign of t,
// so t = -1 is shifted to 7 and gives 1. A length of zero would make fmod return NaN, hence the
// early return.
float ping_pong(float t, float length) {
    if (length <= 0) return 0;
    float m = std::fmod(t, 2 * length);
    if (m < 0) m += 2 * length;
    return length - std::fabs(m - length);
}

// Named numbers and colours are blended only where both materials have the key; other entries of
// out stay as they were.
void blend_material(engine::Material& out, const engine::Material& a, const engine::Material& b, float t) {
    out.color = engine::Color::lerp(a.color, b.color, t);
    for (auto& [k, va] : a.floats) {
        auto it = b.floats.find(k);
        if (it != b.floats.end()) out.floats[k] = engine::lerp(va, it->second, t);
    }
    for (auto& [k, ca] : a.colors) {
        auto it = b.colors.find(k);
        if (it != b.colors.end()) out.colors[k] = engine::Color::lerp(ca, it->second, t);
    }
}

// While ok is false the material is left alone. With duration 4 at time 5, p is 3 and the blend
// stands at 0.75 of the way to material2; at time 8 it is back at material1. A duration of zero or
// less holds material1 and avoids the division.
void smothmaterial::update() {
    if (!ok) return;
    if (!material1 || !material2) engine::miss("smothmaterial needs two materials");
    float p = ping_pong(time().time, duration);
    blend_material(engine::need(rend).material_instance(), *material1, *material2, duration > 0 ? p / duration : 0);
}

void hide::on_pointer_down() {
    rend = own_renderer(game_object());
    rend->material_instance().color = engine::Color::clear();
}

// Makes two independent moves: changetothis comes to this object's position, and "BRAIN_FBX" goes
// to the object named "GameObject". The first move stands even if a lookup for the second fails.
void changegameobj::OnMouseDownbut() {
    engine::need(changetothis).transform().set_position(transform().position());
    need_object(names::BRAIN_FBX).transform().set_position(need_object(names::GameObjectSpot).transform().position());
}

}  // namespace atlas::behaviour
