/*
 * Drives the random-event runner over a small scene and checks what it sends, what it reports and
 * what its scene checks catch. A fixture writes the scene to a scratch folder, loads it through
 * the scene manager and hands both manager and script runner to each monkey. Events are observed
 * as script lines through a callback, and failures through the text report. The same seed has to
 * give the same lines, so the scene is loaded afresh before each recorded run.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/io/scene_file.hpp"
#include "engine/runner/monkey.hpp"
#include "engine/scene_manager.hpp"
#include "tests/support/fake_services.hpp"
#include "tests/support/scratch_folder.hpp"

using namespace engine;

namespace {

// Holds something for each kind of target: a camera, a box with a collider to tap, and a button
// whose 100 by 50 rectangle is pinned by zero anchors and pivot.
const char* kScene = R"({
  "objects": [
    { "name": "Main Camera", "position": [0, 0, -10], "components": [ { "kind": "Camera", "orthographic_size": 5 } ] },
    { "name": "Box", "components": [ { "kind": "Renderer", "mesh": "builtin:cube" }, { "kind": "MeshCollider" } ] },
    { "name": "Canvas", "components": [ { "kind": "Canvas" } ], "children": [
      { "name": "Button", "components": [
          { "kind": "RectTransform", "anchor_min": [0, 0], "anchor_max": [0, 0], "pivot": [0, 0], "size_delta": [100, 50] },
          { "kind": "Image" }, { "kind": "Button" } ] } ] }
  ]
})";

class MonkeyTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the runner goes before the stream and the scene
    // manager it was given, and the manager before the world's context.
    fakes::World world;
    platform_test::ScratchFolder scratch;
    std::unique_ptr<SceneManager> scenes;
    std::ostringstream runner_out, report;
    std::unique_ptr<ScriptRunner> runner;

    void SetUp() override {
        platform_test::write_file(scratch / "monkey.json", kScene);
        scenes = std::make_unique<SceneManager>(world.context);
        // Set before the load, so that the first scene already gets its screen size.
        scenes->on_scene_ready = [](Scene& s) { s.set_screen_size(640, 480); };
        std::string err;
        ASSERT_TRUE(scenes->load_now(scratch / "monkey.json", &err)) << err;
        runner = std::make_unique<ScriptRunner>(*scenes, runner_out);
        runner->frame_time = 0.1f;
    }
    // Reloads the scene, runs n events from the seed and returns their script lines. Without the
    // reload, a second run would start from whatever state the first one left.
    std::vector<std::string> events(uint64_t seed, long n) {
        std::string err;
        EXPECT_TRUE(scenes->load_now(scratch / "monkey.json", &err)) << err;
        Monkey m(*scenes, *runner, report, seed);
        std::vector<std::string> lines;
        m.before_event = [&](long, const std::string& line) { lines.push_back(line); };
        EXPECT_TRUE(m.run(n)) << report.str();
        return lines;
    }
};

}  // namespace

TEST_F(MonkeyTest, ASeedGivesTheSameEventsAndEveryKindOfEventComes) {
    auto a = events(42, 400), b = events(42, 400), c = events(43, 400);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    for (const char* kind : {"tap ", "tap-object \"Box\"", "click \"Button\"", "drag ", "pinch ", "pan ", "touch ",
                             "mouse ", "wheel ", "key ", "wait ", "frames ", "show "}) {
        bool seen = false;
        // rfind with position 0 matches only at the start of the line, so this is a prefix test.
        for (auto& line : a) seen = seen || line.rfind(kind, 0) == 0;
        EXPECT_TRUE(seen) << kind;
    }
    // Fields are read back too, by their kind's name: "show "Box" Renderer.mesh".
    bool field_shown = false;
    for (auto& line : a)
        field_shown = field_shown || (line.rfind("show \"", 0) == 0 && line.find("\" ") != std::string::npos &&
                                      line.find('.', line.find("\" ")) != std::string::npos);
    EXPECT_TRUE(field_shown);
    EXPECT_NE(report.str().find("400 events, every check held"), std::string::npos) << report.str();
}

TEST_F(MonkeyTest, AFailedCheckEndsTheRunWithTheSeedAndTheShortestPrefix) {
    Monkey m(*scenes, *runner, report, 5);
    long calls = 0;
    // Reports a fault on its seventh call and an empty string, meaning no fault, otherwise. Being
    // called once per event, it stops the run of 100 after event 7.
    m.checks.push_back([&](Scene&) { return ++calls == 7 ? std::string("the camera fell off") : std::string(); });
    EXPECT_FALSE(m.run(100));
    EXPECT_EQ(m.events_run(), 7);
    const std::string r = report.str();
    EXPECT_NE(r.find("seed 5: after event 7"), std::string::npos) << r;
    EXPECT_NE(r.find("the camera fell off"), std::string::npos) << r;
    EXPECT_NE(r.find("replay with --monkey 7 --seed 5"), std::string::npos) << r;
    // The seven events, one a line, ready to be run as a script.
    std::istringstream lines(r.substr(r.find(":\n") + 2));
    int listed = 0;
    // Script lines are told from the rest of the report by their indent of two spaces.
    for (std::string line; std::getline(lines, line);) listed += line.rfind("  ", 0) == 0;
    EXPECT_EQ(listed, 7);
}

TEST_F(MonkeyTest, TheEngineChecksCatchABrokenTree) {
    Scene& s = *scenes->current();
    EXPECT_EQ(Monkey::check_scene(s), "");
    GameObject* cam = s.find("Main Camera");
    cam->transform().set_local_position({std::numeric_limits<float>::quiet_NaN(), 0, 0});
    EXPECT_NE(Monkey::check_scene(s).find("camera 'Main Camera' has a transform that is not finite"),
              std::string::npos);
    // The position is mended first, so that the next complaint can only come from the box.
    cam->transform().set_local_position({0, 0, -10});
    s.destroy(*s.find("Box"));
    EXPECT_NE(Monkey::check_scene(s).find("destroyed object 'Box'"), std::string::npos);
    // A destroyed object stays in the tree until the next step, which is why the check is clean
    // again only after this.
    s.step(0.1f);
    EXPECT_EQ(Monkey::check_scene(s), "");
}
