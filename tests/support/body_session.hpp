// A headless session on the shipped body scene, as the end-to-end checks share it: the real
// scene file, the headless host's renderer and screen capture, the runner's input, and the
// preference and data folders inside the test's own scratch folder.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include "atlas/kinds.hpp"
#include "atlas/selection/kmain.hpp"
#include "engine/registry.hpp"
#include "engine/runner/script_runner.hpp"
#include "engine/scene_manager.hpp"
#include "platform/desktop/app_host.hpp"
#include "tests/support/scratch_folder.hpp"

namespace platform_test {

inline const std::string kBodySceneFile = FABRICA_SOURCE_DIR "/content/scenes/male.json";

class BodySession : public ::testing::Test {
protected:
    // Opens the body scene at that size. A fixture sets what it needs of `ctx` (settings,
    // services) first, and returns from its SetUp when this skipped or failed:
    //     open(640, 360); if (IsSkipped() || HasFatalFailure()) return;
    void open(int width, int height) {
        engine::register_engine_kinds(registry);
        atlas::register_kinds(registry);
        ctx.registry = &registry;
        ctx.content_roots = {FABRICA_SOURCE_DIR "/content", FABRICA_BINARY_DIR "/content"};
        host = std::make_unique<platform::AppHost>(ctx, true, width, height);
        std::string error;
        if (!host->ready(&error)) GTEST_SKIP() << "no headless OpenGL here: " << error;
        host_ready();
        scenes = std::make_unique<engine::SceneManager>(ctx);
        scenes->on_scene_ready = [this](engine::Scene& s) { host->prepare(s); };
        ASSERT_TRUE(scenes->load_now(kBodySceneFile, &error)) << error << " (are the meshes built?)";
        runner = std::make_unique<engine::ScriptRunner>(*scenes, out);
        host->attach(*runner);
    }

    // Called once the host has put its services into `ctx`, before the scene loads: where a
    // fixture puts a fake of its own in place of one.
    virtual void host_ready() {}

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

    void TearDown() override {
        runner.reset();
        scenes.reset();
        host.reset();
    }

    // Runs script lines; any error line fails the check.
    void run(const std::string& script) {
        std::istringstream in(script);
        int before = runner->errors();
        runner->run(in);
        EXPECT_EQ(runner->errors(), before) << out.str();
    }

    engine::Scene& scene() { return *scenes->current(); }
    atlas::kmain& controller() { return *scene().find("Game")->get_component<atlas::kmain>(); }
    // Any object of that name, shown or not.
    engine::GameObject& obj(const std::string& name) {
        for (auto& o : scene().objects())
            if (o->name() == name) return *o;
        throw std::runtime_error("no object " + name);
    }
    // Whether an object of that name is shown (a lookup by name finds only active objects).
    bool shown(const std::string& name) { return scene().find(name) != nullptr; }

    ScratchFolder dir;
    ScopedEnv config{"XDG_CONFIG_HOME", (dir / "config").c_str()};
    ScopedEnv data{"XDG_DATA_HOME", (dir / "data").c_str()};
    engine::Registry registry;
    engine::Context ctx;
    std::unique_ptr<platform::AppHost> host;
    std::unique_ptr<engine::SceneManager> scenes;
    std::ostringstream out;
    std::unique_ptr<engine::ScriptRunner> runner;
};

}  // namespace platform_test
