// A headless session on the shipped body scene, as the end-to-end checks share it: the real
// scene file in the headless host, and the steps of a first visit.
#pragma once

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "atlas/kinds.hpp"
#include "atlas/selection/kmain.hpp"
#include "tests/support/headless_session.hpp"

namespace platform_test {

inline const std::string kBodySceneFile = FABRICA_SOURCE_DIR "/content/scenes/male.json";

class BodySession : public HeadlessSession {
protected:
    // Opens the body scene at that size. A fixture sets what it needs of `ctx` (settings,
    // services) first, and returns from its SetUp when this skipped or failed:
    //     open(640, 360); if (IsSkipped() || HasFatalFailure()) return;
    void open(int width, int height) {
        engine::register_engine_kinds(registry);
        atlas::register_kinds(registry);
        ctx.content_roots = {FABRICA_SOURCE_DIR "/content", FABRICA_BINARY_DIR "/content"};
        open_scene(width, height, kBodySceneFile);
    }

    // As a first visit goes: a touch on the empty left edge (at height `edge_y`) ends the turning
    // introduction, the male body is chosen from the view menu the scene opens on, and the
    // camera's glide back to the start pose is let finish.
    void choose_male_body(int edge_y) {
        const std::string y = std::to_string(edge_y);
        run("touch down 0 5 " + y + "\ntouch up 0 5 " + y);
        run("frames 2\nclick MaleChoice");
        settle();
    }

    // Lets a glide and the panel slides finish in a few long frames: drawing the whole body for
    // every sixtieth of a second would make each check far slower.
    void settle() {
        runner->frame_time = 0.3f;
        run("frames 6");
        runner->frame_time = 1.0f / 60.0f;
    }

    atlas::kmain& controller() { return *scene().find("Game")->get_component<atlas::kmain>(); }
    // Any object of that name, shown or not.
    engine::GameObject& obj(const std::string& name) {
        for (auto& o : scene().objects())
            if (o->name() == name) return *o;
        throw std::runtime_error("no object " + name);
    }
    // Whether an object of that name is shown (a lookup by name finds only active objects).
    bool shown(const std::string& name) { return scene().find(name) != nullptr; }
};

}  // namespace platform_test
