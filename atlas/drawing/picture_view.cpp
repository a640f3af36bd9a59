/*
 * Writes the state of a scene into a JSON note and brings a scene back to what a note says.
 * describe_view gathers camera, menu, model, selection and parts. view_scene checks that a note is
 * readable and names a plain scene; restore_view calls it first, then applies menus, parts and
 * selection, the end of the introduction, the camera and the layers, in that order. Malformed
 * values throw inside the helpers, and restore_view turns this into false and an error text.
 */
#include "atlas/drawing/picture_view.hpp"

#include <cmath>

#include <nlohmann/json.hpp>

#include "atlas/app/LOAD2LEVEL.hpp"
#include "atlas/app/model_choice.hpp"
#include "atlas/camera/SmoothOrbitCam.hpp"
#include "atlas/scene/names.hpp"
#include "atlas/selection/kmain.hpp"
#include "atlas/selection/knowobjects.hpp"
#include "atlas/selection/part_steps.hpp"
#include "atlas/views/layers.hpp"
#include "atlas/views/view_menu.hpp"
#include "engine/animator.hpp"
#include "engine/camera.hpp"

namespace atlas {

using nlohmann::json;

namespace {

constexpr int kVersion = 1;

json vec(engine::Vec3 v) { return json::array({v.x, v.y, v.z}); }

// No view of the atlas has a coordinate, angle, distance or state anywhere near this; a note
// that says more was not written by a picture of it, and its numbers would put the camera at
// infinity or overflow a conversion.
constexpr double kLargestNumber = 1e6;

float within_range(const json& n, const std::string& what) {
    const double v = n.get<double>();
    // The test is negated so that NaN, which fails every comparison, is refused along with
    // infinities. 1000000 passes and 1000001 does not. It runs on the double, before the narrowing
    // to float and before a caller's cast to int.
    if (!(std::fabs(v) <= kLargestNumber)) throw std::runtime_error(what + " is out of range");
    return float(v);
}

// Reads back what vec writes. The shape is checked before any element is converted, so a short
// array or a text among the numbers throws the same message.
engine::Vec3 vec_of(const json& j) {
    if (!j.is_array() || j.size() != 3 || !j[0].is_number() || !j[1].is_number() || !j[2].is_number())
        throw std::runtime_error("a point needs three numbers");
    return {within_range(j[0], "a point"), within_range(j[1], "a point"), within_range(j[2], "a point")};
}

float number(const json& j, const char* key) {
    // contains comes first because the const operator[] of the JSON library requires the key to
    // exist; it also answers false when j is not an object.
    if (!j.contains(key) || !j[key].is_number()) throw std::runtime_error(std::string("no number '") + key + "'");
    return within_range(j[key], std::string("the number '") + key + "'");
}

bool plain_name(const std::string& n) {
    if (n.empty() || n.size() > 100 || n[0] == '.') return false;
    // The characters are taken as unsigned because isalnum is undefined for negative values. A
    // name such as "a/b", "a b" or ".a" fails, while "a-1.b" passes.
    for (unsigned char c : n)
        if (!std::isalnum(c) && c != '-' && c != '_' && c != '.') return false;
    return true;
}

kmain* controller(engine::Scene& scene) {
    // Null when the scene has no such object or the object has no kmain; the callers test for it
    // and carry on without a controller.
    engine::GameObject* game = scene.find(names::Game);
    return game ? game->get_component<kmain>() : nullptr;
}

void restore_parts(engine::Scene& scene, const json& parts) {
    kmain* k = controller(scene);
    for (const json& p : parts) {
        if (!p.is_object() || !p.contains("name") || !p["name"].is_string())
            throw std::runtime_error("a part without a name");
        const std::string name = p["name"].get<std::string>();
        engine::GameObject* part = nullptr;
        // The knowobjects test passes over other objects that share the name. The loop does not
        // stop at a match, so the last live one wins; a name with no match is skipped, not treated
        // as damage.
        for (auto& o : scene.objects())
            if (!o->destroyed() && o->name() == name && o->get_component<knowobjects>()) part = o.get();
        if (!part) continue;
        // State and flags are read before the dispatch, so a wrong type throws through to
        // restore_view and is reported as damage. A missing flag counts as true, but a missing
        // state throws.
        const int state = static_cast<int>(number(p, "state"));
        const bool active = p.value("active", true);
        const bool ACTIVE = p.value("ACTIVE", true);
        scene.dispatch("restore part", nullptr, [&] {
            using namespace step;
            activate(*part, active);
            renderer_on(*part);
            // A hidden part keeps its renderer on; it gets the controller's hide material, or a
            // null one without a controller, and loses its collider. The other states switch the
            // collider back on, which matters if the part was hidden before.
            if (state == kHidden) {
                give(*part, k ? k->hide_material : nullptr);
                collider_on(*part, false);
            } else {
                if (state == kXray)
                    xray_material(*part);
                else
                    normal_material(*part);
                collider_on(*part, true);
            }
            // Only the hidden and x-ray states are kept as they stand; any other number becomes
            // kNormal, in line with the material chosen above. The function needs its step::
            // prefix because the local number of the same name hides it.
            state == kHidden || state == kXray ? step::state(*part, state) : step::state(*part, kNormal);
            set_ACTIVE(*part, ACTIVE);
        });
    }
}

void restore_camera(engine::Scene& scene, const json& c) {
    engine::GameObject* rig = scene.find(names::CameraSystem);
    SmoothOrbitCam* orbit = rig ? rig->get_component<SmoothOrbitCam>() : nullptr;
    if (!orbit) return;
    // A missing number throws here, with the fields before it already changed. In a scene without
    // the rig or its SmoothOrbitCam nothing is read at all, so the camera part of the note is not
    // checked either.
    orbit->rotationXAxis = number(c, "rotationXAxis");
    orbit->rotationYAxis = number(c, "rotationYAxis");
    orbit->distance = number(c, "distance");
    orbit->lerpDistance = number(c, "lerpDistance");
    orbit->velocityPanX = number(c, "velocityPanX");
    orbit->velocityPanY = number(c, "velocityPanY");
    // Leftover turning speed would carry the view away from the restored angles, so it is zeroed;
    // the two pan values come from the note instead.
    orbit->velocityX = orbit->velocityY = 0;
    // A picture shows a still view unless the camera was turning by itself when it was taken.
    orbit->enableAutomaticOrbiting = c.contains("turning") && c["turning"].is_boolean() && c["turning"].get<bool>();
    // Rebuilt from the two angles just read, so that the stored rotation and the axes agree.
    orbit->rotation = engine::Quat::euler(orbit->rotationXAxis, orbit->rotationYAxis, 0);
    if (engine::GameObject* pivot = orbit->target.get(); pivot && c.contains("pivot"))
        pivot->transform().set_position(vec_of(c.at("pivot")));
    // at throws on a missing key, so position and rotation are required. The pan offset is needed
    // only if the orbit has a pan camera and the size only if there is a main camera, while the
    // pivot may be absent.
    rig->transform().set_position(vec_of(c.at("position")));
    rig->transform().set_rotation(engine::Quat::euler(vec_of(c.at("rotation"))));
    if (engine::GameObject* pan = orbit->targetPanCam.get()) pan->transform().set_local_position(vec_of(c.at("pan")));
    if (engine::Camera* cam = scene.main_camera()) cam->orthographic_size = number(c, "orthographic_size");
}

// Whether the main view menu is on screen, or nothing when the scene has none.
std::optional<bool> menu_shown(engine::Scene& scene) {
    engine::GameObject* menu = scene.find(names::Views_select);
    auto* slide = menu ? menu->get_component<engine::Animator>() : nullptr;
    if (!slide) return std::nullopt;
    return slide->get_bool(flags::SlideOut);
}

// The model on screen and the main view menu, as the picture shows them: the menu closes the
// way the view menu button closes it (the layer menu that this opens closes again), and the
// female model is chosen as her button chooses it.
void restore_menus(engine::Scene& scene, const json& view) {
    // Acts only when the note says the menu was closed and it is open now. A note with true, or
    // without the entry, leaves the menu as the scene has it.
    if (view.contains("menu") && view["menu"].is_boolean() && !view["menu"].get<bool>() &&
        menu_shown(scene).value_or(false))
        scene.dispatch("restore menu", nullptr, [&] {
            engine::need_component<viewscript>(scene.find(names::Canvas)).click();
            auto& layers = engine::need_component<layermenu_script>(scene.find(names::layerSideMenuInOut));
            if (layers.conviewd) layers.option();
        });
    // Only "female" leads to a choice; any other text, or no entry, keeps the model the scene
    // already shows.
    if (view.value("model", "") == "female")
        scene.dispatch("restore model", nullptr,
                       [&] { engine::need_component<Malefemalescript>(scene.find(names::MF)).F(); });
}

}  // namespace

std::string describe_view(engine::Scene& scene) {
    json view = {{"version", kVersion}, {"scene", scene.name()}};
    // What the scene lacks is left out of the note instead of failing: without a rig there is no
    // "camera" entry, and restore_view then skips the camera.
    if (engine::GameObject* rig = scene.find(names::CameraSystem))
        if (auto* orbit = rig->get_component<SmoothOrbitCam>()) {
            json c = {
                {"position", vec(rig->transform().position())},
                {"rotation", vec(rig->transform().rotation().euler_angles())},
                {"turning", orbit->enableAutomaticOrbiting},
                {"rotationXAxis", orbit->rotationXAxis},
                {"rotationYAxis", orbit->rotationYAxis},
                {"distance", orbit->distance},
                {"lerpDistance", orbit->lerpDistance},
                {"velocityPanX", orbit->velocityPanX},
                {"velocityPanY", orbit->velocityPanY},
                {"pan", vec(orbit->targetPanCam ? orbit->targetPanCam->transform().local_position() : engine::Vec3{})}};
            if (engine::Camera* cam = scene.main_camera()) c["orthographic_size"] = cam->orthographic_size;
            // The point the camera turns about, which a glide to a part takes to the part.
            if (engine::GameObject* pivot = orbit->target.get()) c["pivot"] = vec(pivot->transform().position());
            view["camera"] = c;
        }
    if (std::optional<bool> shown = menu_shown(scene)) view["menu"] = *shown;
    if (scene.find("FeMale")) view["model"] = "female";
    kmain* k = controller(scene);
    // Null is written when nothing is selected, so a name still standing in objectname is not
    // taken for a selection.
    view["selected"] = k && k->selectedobj ? json(k->objectname) : json(nullptr);
    json parts = json::array();
    for (auto& o : scene.objects()) {
        if (o->destroyed()) continue;
        if (auto* know = o->get_component<knowobjects>())
            parts.push_back({{"name", o->name()},
                             {"state", know->knmaterial},
                             {"active", o->active_self()},
                             {"ACTIVE", know->ACTIVE}});
    }
    view["parts"] = parts;
    return view.dump();
}

std::optional<std::string> view_scene(const std::string& note, std::string* error) {
    // With false as the third argument, broken text gives a discarded value instead of an
    // exception. The checks below then run from outer to inner, each relying on the one before,
    // and the first that fails sets the message.
    json view = json::parse(note, nullptr, false);
    std::string why;
    if (view.is_discarded() || !view.is_object())
        why = "the view note is not readable";
    else if (!view.contains("scene") || !view["scene"].is_string())
        why = "the view note names no scene";
    else if (!plain_name(view["scene"].get<std::string>()))
        why = "the view note names no plain scene name";
    if (!why.empty()) {
        if (error) *error = why;
        return std::nullopt;
    }
    return view["scene"].get<std::string>();
}

// The caller has to pass the scene the note names, as the two are not compared here. error may be
// null.
bool restore_view(engine::Scene& scene, const std::string& note, std::string* error) {
    if (!view_scene(note, error)) return false;
    // view_scene has already parsed this same text with success, so this call can stand outside
    // the try.
    const json view = json::parse(note);
    try {
        const json* parts = nullptr;
        // The model is chosen before the parts, so their states are applied with that model in
        // place.
        restore_menus(scene, view);
        if (view.contains("parts")) {
            if (!view["parts"].is_array()) throw std::runtime_error("the parts are not a list");
            parts = &view["parts"];
        }
        std::string selected;
        if (view.contains("selected") && view["selected"].is_string()) selected = view["selected"].get<std::string>();
        // A part is hidden while selected only by hiding it after selecting it; any other
        // selected part shows the selection material over its state, so it is selected last.
        bool selected_hidden = false;
        if (parts)
            for (const json& p : *parts)
                if (p.is_object() && p.contains("name") && p["name"] == selected && p.contains("state") &&
                    p["state"].is_number() && p["state"].get<double>() == kHidden)
                    selected_hidden = true;
        // backclick both selects and deselects, so it must run once, on a part that is not yet
        // selected; of the two calls below exactly one is made.
        auto select = [&] {
            if (selected.empty()) return;
            scene.dispatch("restore selection", nullptr, [&] {
                engine::GameObject* part = scene.find(selected);
                if (!part) engine::miss("no part '" + selected + "' to select");
                engine::need_component<knowobjects>(part).backclick();
            });
        };
        // For a selected part noted as hidden, this puts the selection first and restore_parts
        // then lays the hide material over it. For a selected x-ray part the order is reversed,
        // and the selection goes over the x-ray look.
        if (selected_hidden) select();
        if (parts) restore_parts(scene, *parts);
        if (!selected_hidden) select();
        // restore_parts hides the part directly and does not style the controller's hide image, so
        // that is done here.
        if (selected_hidden)
            scene.dispatch("restore the Hide label", nullptr, [&] {
                if (kmain* k = controller(scene)) k->style(k->hideimg, true);
            });
        // The picture's view is what the scene opens on: no introduction turns it away.
        if (auto* intro = scene.find_component<LOAD2LEVEL>())
            scene.dispatch("end the introduction", intro, [&] { intro->end_introduction(); });
        // Comes after the selection and the introduction, since both can move the view; the note's
        // values are then the last ones written.
        if (view.contains("camera")) {
            if (!view["camera"].is_object()) throw std::runtime_error("the camera is not an object");
            restore_camera(scene, view["camera"]);
        }
        // Runs last, so the controller updates its layers from the final part states.
        scene.dispatch("restore layers", nullptr, [&] {
            if (kmain* k = controller(scene)) k->Update_LAYER();
        });
    } catch (const std::exception& e) {
        // Nothing is rolled back: with a camera entry that is not an object, for example, the
        // menus, parts and selection are already changed when false is returned.
        if (error) *error = std::string("the view note is damaged: ") + e.what();
        return false;
    }
    return true;
}

}  // namespace atlas
