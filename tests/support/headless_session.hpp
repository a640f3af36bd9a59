// A headless session of the desktop host: the host's renderer and screen capture, a scene
// manager, the runner's input, and the preference and data folders inside the test's own
// scratch folder. The end-to-end checks build on it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "engine/registry.hpp"
#include "engine/runner/script_runner.hpp"
#include "engine/scene_manager.hpp"
#include "platform/desktop/app_host.hpp"
#include "tests/support/scratch_folder.hpp"

namespace platform_test {

class HeadlessSession : public ::testing::Test {
protected:
    // Makes the host at that size and loads the scene file. A fixture registers its kinds and
    // sets what it needs of `ctx` (content roots, settings) first, and returns from its SetUp
    // when this skipped or failed:
    //     open_scene(640, 360, file); if (IsSkipped() || HasFatalFailure()) return;
    void open_scene(int width, int height, const std::string& file) {
        ctx.registry = &registry;
        host = std::make_unique<platform::AppHost>(ctx, true, width, height);
        std::string error;
        if (!host->ready(&error)) GTEST_SKIP() << "no headless OpenGL here: " << error;
        host_ready();
        scenes = std::make_unique<engine::SceneManager>(ctx);
        scenes->on_scene_ready = [this](engine::Scene& s) { host->prepare(s); };
        ASSERT_TRUE(scenes->load_now(file, &error)) << error << " (are the meshes built?)";
        runner = std::make_unique<engine::ScriptRunner>(*scenes, out);
        host->attach(*runner);
    }

    // Called once the host has put its services into `ctx`, before the scene loads: where a
    // fixture puts a fake of its own in place of one.
    virtual void host_ready() {}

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

    ScratchFolder dir;
    ScopedEnv config{"XDG_CONFIG_HOME", (dir / "config").c_str()};
    ScopedEnv data{"XDG_DATA_HOME", (dir / "data").c_str()};
    // The sound library's client keeps its runtime files here instead of a folder of its own in /tmp.
    ScopedEnv sound_runtime{"PULSE_RUNTIME_PATH", (dir / "pulse").c_str()};
    engine::Registry registry;
    engine::Context ctx;
    std::unique_ptr<platform::AppHost> host;
    std::unique_ptr<engine::SceneManager> scenes;
    std::ostringstream out;
    std::unique_ptr<engine::ScriptRunner> runner;
};

}  // namespace platform_test
