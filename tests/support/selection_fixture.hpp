// The shared scene of the selection and part-operation tests (content/scenes/fixtures/parts.json):
// seven parts Femur, Tibia, Patella (parent "Skeleton"), Aorta, Liver, Lung (parent "Organs"),
// Biceps (parent "Muscle System") in that order in the part list; groups 1 {Femur, Patella},
// 2 {Aorta, Liver}, 3 {Tibia}, 4 {Lung, Patella}; Spleen (not listed) under the information
// panel; three layer buttons; an inactive cross-section "Colon". 72 pixels per world unit,
// the screen centre (640, 360) is the world origin.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "atlas/camera/SmoothOrbitCam.hpp"
#include "atlas/camera/SmoothOrbitViewchanger.hpp"
#include "atlas/camera/touchman.hpp"
#include "atlas/kinds.hpp"
#include "atlas/language/TTSDemoSceneManager.hpp"
#include "atlas/selection/kmain.hpp"
#include "atlas/selection/knowobjects.hpp"
#include "atlas/views/layers.hpp"
#include "atlas/views/side_menus.hpp"
#include "engine/animator.hpp"
#include "engine/collider.hpp"
#include "engine/io/scene_file.hpp"
#include "engine/render.hpp"
#include "engine/scene.hpp"
#include "tests/support/fake_services.hpp"

namespace seltest {

inline constexpr float kFrame = 1.0f / 60.0f;

struct Fixture {
    fakes::World world;
    std::unique_ptr<engine::Scene> scene_ptr;
    engine::Scene* scene = nullptr;

    explicit Fixture(const std::string& file = FABRICA_SOURCE_DIR "/content/scenes/fixtures/parts.json") {
        atlas::register_kinds(world.registry);
        std::string error;
        scene_ptr = engine::load_scene_file(file, world.context, &error);
        if (!scene_ptr) ADD_FAILURE() << error;
        scene = scene_ptr.get();
        frame();  // creation steps
    }

    void frame(float dt = kFrame) { scene->step(dt); }
    void wait(float seconds) {
        for (int i = 0, n = int(seconds / kFrame + 0.5f); i < n; ++i) frame();
    }

    // Any object, active or not, by name.
    engine::GameObject& obj(const std::string& name) const {
        for (auto& o : scene->objects())
            if (o->name() == name) return *o;
        ADD_FAILURE() << "no object " << name;
        throw std::runtime_error("no object " + name);
    }
    template <class T>
    T& comp(const std::string& name) const {
        T* t = obj(name).get_component<T>();
        if (!t) throw std::runtime_error(name + " lacks the component");
        return *t;
    }

    atlas::kmain& game() const { return comp<atlas::kmain>("Game"); }
    atlas::touchman& focus() const { return comp<atlas::touchman>("CameraSystem"); }
    atlas::knowobjects& know(const std::string& part) const { return comp<atlas::knowobjects>(part); }
    std::string material(const std::string& part) const {
        auto& r = comp<engine::Renderer>(part);
        return r.shared_material ? r.shared_material->name : "none";
    }
    // "<active|inactive> <material> collider <on|off> state <n>", to compare in tables.
    std::string look(const std::string& part) const {
        return std::string(active(part) ? "active " : "inactive ") + material(part) + " collider " +
               (collider(part) ? "on" : "off") + " state " + std::to_string(know(part).knmaterial);
    }
    bool collider(const std::string& part) const { return comp<engine::MeshCollider>(part).enabled(); }
    bool active(const std::string& name) const { return obj(name).active_in_hierarchy(); }
    std::string text(const std::string& name) const { return comp<engine::Text>(name).text; }
    engine::Text& label(const std::string& op) const { return *obj(op).get_component_in_children<engine::Text>(true); }
    bool label_selected(const std::string& op) const {
        const engine::Text& t = label(op);
        return t.color == game().colorsele && t.font == game().fontsele;
    }
    bool flag(const std::string& name, const std::string& param = "back") const {
        return comp<engine::Animator>(name).get_bool(param);
    }

    // Runs an operation as a control would: a failed lookup ends it quietly.
    template <class F>
    bool run(F&& f) {
        return scene->dispatch("test", nullptr, f);
    }

    // A tap: finger 0 down for one frame, up in the next.
    void touch_down(engine::Vec2 p, int finger = 0) {
        scene->input().touch_down(finger, p);
        frame();
    }
    void touch_up(engine::Vec2 p, int finger = 0) {
        scene->input().touch_up(finger, p);
        frame();
    }
    void tap(engine::Vec2 p) {
        touch_down(p);
        touch_up(p);
    }
    // The screen point over a part's centre.
    engine::Vec2 on(const std::string& part) const {
        engine::Vec3 c = comp<engine::Renderer>(part).world_center();
        engine::Vec3 s = scene->main_camera()->world_to_screen_point(c);
        return {s.x, s.y};
    }
    void tap(const std::string& part) { tap(on(part)); }
    // A point with no part under it and no interface over it.
    static engine::Vec2 empty_space() { return {640, 600}; }
};

}  // namespace seltest
