// The drawing and sharing fixture (content/scenes/fixtures/drawing.json) with the recording
// fakes of the device services, driven frame by frame with the primary pointer and keys.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "atlas/camera/SmoothOrbitCam.hpp"
#include "atlas/drawing/OnScreenDrawing.hpp"
#include "atlas/drawing/sharing.hpp"
#include "atlas/kinds.hpp"
#include "atlas/selection/kmain.hpp"
#include "atlas/views/layers.hpp"
#include "atlas/views/side_menus.hpp"
#include "engine/io/scene_file.hpp"
#include "engine/scene.hpp"
#include "tests/support/fake_services.hpp"

namespace drawtest {

inline constexpr float kFrame = 1.0f / 60.0f;

struct Fixture {
    fakes::World world;
    std::unique_ptr<engine::Scene> scene;

    Fixture() {
        atlas::register_kinds(world.registry);
        std::string error;
        scene =
            engine::load_scene_file(FABRICA_SOURCE_DIR "/content/scenes/fixtures/drawing.json", world.context, &error);
        if (!scene) throw std::runtime_error(error);
        frame();
        // The menus are closed: the selection controller starts as if a panel were up.
        game().panel_on_screen = false;
    }

    void frame() { scene->step(kFrame); }

    engine::GameObject& obj(const std::string& name) const {
        for (auto& o : scene->objects())
            if (o->name() == name) return *o;
        throw std::runtime_error("no object " + name);
    }
    atlas::OnScreenDrawing& drawing() const { return *obj("Main Camera").get_component<atlas::OnScreenDrawing>(); }
    atlas::kmain& game() const { return *obj("Game").get_component<atlas::kmain>(); }
    atlas::SmoothOrbitCam& orbit() const { return *obj("CameraSystem").get_component<atlas::SmoothOrbitCam>(); }
    bool active(const std::string& name) const { return obj(name).active_in_hierarchy(); }

    // The primary pointer: each call is one frame.
    void press(engine::Vec2 p) {
        scene->input().mouse_move(p);
        scene->input().mouse_button(0, true);
        frame();
    }
    void move(engine::Vec2 p) {
        scene->input().mouse_move(p);
        frame();
    }
    void release() {
        scene->input().mouse_button(0, false);
        frame();
    }
    void key(const std::string& k) {
        scene->input().key(k, true);
        frame();
        scene->input().key(k, false);
        frame();
    }
    void stroke(engine::Vec2 from, engine::Vec2 to) {
        press(from);
        move(to);
        release();
    }
};

}  // namespace drawtest
