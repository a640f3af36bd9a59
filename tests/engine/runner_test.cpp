/*
 * Feeds short scripts to a ScriptRunner and checks both the text it prints and what happens to the
 * loaded scene. The fixture writes a small scene to a scratch folder, loads it through a
 * SceneManager and hands the runner that manager and a string stream. Commands then act on the
 * current scene, whose Counter component records what reached it, while replies and error lines
 * collect in the stream. Since the stream and the runner's error count carry over from one run to
 * the next within a test, checks on a single run clear the stream or compare with the earlier
 * count.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "engine/runner/script_runner.hpp"
#include "engine/scene_manager.hpp"
#include "tests/support/fake_services.hpp"
#include "tests/support/scratch_folder.hpp"

using namespace engine;

namespace {

// Two separate counts tell the routes apart: `presses` rises when a pointer goes down on the
// object's collider, `clicks` when the button's on_click entry calls count().
struct Counter : Component {
    int clicks = 0, presses = 0;
    void count() { ++clicks; }
    void on_pointer_down() override { ++presses; }
};

// The box has no position of its own and the camera sits at x = 0, y = 0, so on the 640 x 480
// screen the box is found at the centre, (320, 240). The button fills 100 x 50 from a corner of
// the canvas, well away from that point.
const char* kScene = R"({
  "assets": { "materials": { "red": { "color": [1, 0, 0] } } },
  "objects": [
    { "name": "Main Camera", "position": [0, 0, -10], "components": [ { "kind": "Camera", "orthographic_size": 5 } ] },
    { "name": "Box", "components": [ { "kind": "Renderer", "mesh": "builtin:cube", "material": "red" },
                                     { "kind": "MeshCollider" }, { "kind": "Counter" } ] },
    { "name": "Canvas", "components": [ { "kind": "Canvas" } ], "children": [
      { "name": "Button", "components": [
          { "kind": "RectTransform", "anchor_min": [0, 0], "anchor_max": [0, 0], "pivot": [0, 0], "size_delta": [100, 50] },
          { "kind": "Image" },
          { "kind": "Button", "on_click": [ { "target": "Box", "kind": "Counter", "method": "count" } ] } ] },
      { "name": "Label", "components": [ { "kind": "RectTransform" }, { "kind": "Text", "text": "Hi there" } ] } ] }
  ]
})";

// Later members use earlier ones and are destroyed before them, so the runner never outlives its
// manager or stream. Keep this order when adding members.
class RunnerTest : public ::testing::Test {
protected:
    platform_test::ScratchFolder scratch;
    fakes::World world;
    std::unique_ptr<SceneManager> scenes;
    std::ostringstream out;
    std::unique_ptr<ScriptRunner> runner;

    void SetUp() override {
        // The kind and its method must be known before load_now meets them in the scene.
        world.registry.kind<Counter>("Counter").method("count", &Counter::count);
        std::string p = scratch / "scene.json";
        // The temporary stream closes at the end of the statement, so the file is complete when it
        // is loaded.
        std::ofstream(p) << kScene;
        scenes = std::make_unique<SceneManager>(world.context);
        scenes->on_scene_ready = [](Scene& s) { s.set_screen_size(640, 480); };
        std::string err;
        ASSERT_TRUE(scenes->load_now(p, &err)) << err;
        runner = std::make_unique<ScriptRunner>(*scenes, out);
    }
    // Gives back all output so far in the test. A test that wants one script's output alone calls
    // out.str("") first.
    std::string run(const std::string& script) {
        std::istringstream in(script);
        runner->run(in);
        return out.str();
    }
    // Needs a loaded scene with "Box" in it; neither the lookup nor the component is checked for
    // null.
    Counter& counter() { return *scenes->current()->find("Box")->get_component<Counter>(); }
};

}  // namespace

// Each command must add to its own count and leave the other alone: the tap goes to the box's
// collider, the click to the button's handler.
TEST_F(RunnerTest, TapObjectPressesTheColliderAndClickPressesTheButtonOnly) {
    run("frames 1\ntap-object Box\nclick Button\n");
    EXPECT_EQ(counter().presses, 1);
    EXPECT_EQ(counter().clicks, 1);
}

TEST_F(RunnerTest, ShowPrintsStateAndOneField) {
    std::string s = run("show Label\nshow Box\nshow Box Counter.enabled\n");
    EXPECT_NE(s.find("Label: active, text \"Hi there\""), std::string::npos) << s;
    EXPECT_NE(s.find("Box: active, material \"red\", collider on"), std::string::npos) << s;
    EXPECT_NE(s.find("Box Counter.enabled = true"), std::string::npos) << s;
}

TEST_F(RunnerTest, ErrorsNameTheLineAndTheRunGoesOn) {
    std::string s =
        run("frames 2\nfly away\nshow Nobody\nclick Nobody\nframes x\nshow Box Counter.nothing\necho done\n");
    EXPECT_NE(s.find("error: line 2: unknown command 'fly'"), std::string::npos) << s;
    EXPECT_NE(s.find("error: line 3: no object named 'Nobody'"), std::string::npos) << s;
    EXPECT_NE(s.find("error: line 4: no active object named 'Nobody'"), std::string::npos) << s;
    EXPECT_NE(s.find("error: line 5:"), std::string::npos) << s;
    EXPECT_NE(s.find("error: line 6:"), std::string::npos) << s;
    EXPECT_NE(s.find("done"), std::string::npos);
    EXPECT_EQ(runner->errors(), 5);
}

// The '#' counts towards the length: with longest - 1 letters the line is exactly at the limit,
// with `longest` letters it is one byte over.
TEST_F(RunnerTest, ALineLongerThanAnyCommandEndsTheScriptWithAnErrorLine) {
    const size_t longest = ScriptRunner::kLongestLine;
    // At the limit a line is read like any other (a comment here), and the lines after it run;
    // one byte more and the script ends there, as a script read from /dev/zero must.
    std::string s = run("echo first\n#" + std::string(longest - 1, 'x') + "\necho second\n#" +
                        std::string(longest, 'y') + "\necho third\n");
    EXPECT_NE(s.find("first\nsecond\n"), std::string::npos) << s.substr(0, 200);
    // The number is spelled out rather than taken from kLongestLine, so changing the limit fails
    // here. The substr keeps a failure from printing a huge text.
    EXPECT_NE(s.find("error: line 4: the line is longer than 1048576 bytes"), std::string::npos) << s.substr(0, 200);
    EXPECT_EQ(s.find("third"), std::string::npos);
    EXPECT_EQ(runner->errors(), 1);
    // The last line needs no newline; a carriage return before one is dropped.
    out.str("");
    // The same runner takes a new script after one that was cut short.
    EXPECT_EQ(run("echo crlf\r\necho last"), "crlf\nlast\n");
}

// A line that says how far the run got comes after the frames before it are drawn, not only
// collected: a program timing the run (the start-up bench) reads the line as it comes.
TEST_F(RunnerTest, EchoComesAfterTheFramesBeforeItAreDrawn) {
    std::vector<std::string> printed_when_finished;
    int frames = 0, frames_when_finished = -1;
    runner->render = [&](Scene&) { ++frames; };
    // Takes a copy of the output at the moment the runner asks for the frames to be finished,
    // which shows what had been printed by then.
    runner->finish_frames = [&] {
        printed_when_finished.push_back(out.str());
        frames_when_finished = frames;
    };
    run("frames 3\nshow Label\n");
    EXPECT_TRUE(printed_when_finished.empty()) << "only echo waits for the drawing";
    const std::string shown = out.str();
    run("echo first-frame\n");
    ASSERT_EQ(printed_when_finished.size(), 1u);
    EXPECT_EQ(printed_when_finished[0], shown) << "finished before the line is printed";
    // The three frames came from the earlier script; `echo` waits for them but draws none itself.
    EXPECT_EQ(frames_when_finished, 3);
    EXPECT_EQ(out.str(), shown + "first-frame\n");
}

TEST_F(RunnerTest, ScreenshotWithoutARendererSaysSo) {
    EXPECT_NE(run("screenshot x.png\n").find("no renderer"), std::string::npos);
}

// A refused line must print one error at the very start of the output and leave frame_count as it
// was, so the check comes before any frame is run, not partway through.
TEST_F(RunnerTest, AbsurdNumbersAreRefusedWithAnErrorLineAndRunNoFrames) {
    // The values cover several kinds of trouble: too large for a screen position, not a number,
    // infinite, negative, or simply too long a run. 2000000000 still fits a 32-bit int, so parsing
    // alone would not stop it.
    const char* lines[] = {
        "tap 1e20 380",
        "tap 1e30 380",
        "mouse move 1e30 1e30",
        "touch down 0 nan 3",
        "touches down 0 0 1e9 0",
        "pinch 320 240 10 1e30 0.2",
        "pinch 320 240 -50 10 0.2",
        "pan 0 0 1e30 1e30 0.1",
        "drag 0 0 5 5 1e9",
        "wait 1e9",
        "wait 3e7",
        "wait inf",
        "frames 2000000000",
        "pan 1 1 2 2 -1",
    };
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        out.str("");
        long before = scenes->current()->time().frame_count;
        int errors = runner->errors();
        run(std::string(line) + "\n");
        EXPECT_EQ(runner->errors(), errors + 1) << out.str();
        // rfind with position 0 looks only at the start, so this is a prefix test.
        EXPECT_EQ(out.str().rfind("error: line 1: ", 0), 0u) << out.str();
        EXPECT_EQ(scenes->current()->time().frame_count, before);
    }
    // A tiny frame time does not turn a short wait into an overflowing frame count.
    runner->frame_time = 1e-30f;
    out.str("");
    // One second at 1e-30 seconds a frame would be 1e30 frames, more than a 64-bit integer can
    // hold.
    run("wait 1\n");
    EXPECT_NE(out.str().find("frames for one command"), std::string::npos) << out.str();
}

// Even the smallest of these distances, 1e20, gives 1e40 when squared, beyond a float's limit of
// about 3.4e38. Both ways of tapping must come through that without a press.
TEST_F(RunnerTest, ACameraSentFarAwayHitsNothingAndDoesNotAbort) {
    GameObject* cam = scenes->current()->find("Main Camera");
    ASSERT_TRUE(cam);
    for (float far : {1e20f, 1e30f, 3e38f}) {
        cam->transform().set_position({far, 0, -10});
        run("tap 320 240\ntap-object Box\n");
        EXPECT_EQ(counter().presses, 0);
    }
}

TEST_F(RunnerTest, TheMouseStandsInForFingersAsInAWindow) {
    // A left click on the box presses it, as a tap would.
    run("frames 1\nmouse move 320 240\nmouse down 320 240\nmouse up 320 240\n");
    EXPECT_EQ(counter().presses, 1) << out.str();
    // The right button holds two fingers that move together; the wheel pinches two apart.
    run("mouse down 300 200 right\n");
    // The two fingers stay down between scripts, since the input belongs to the scene and not to
    // one run.
    EXPECT_EQ(scenes->current()->input().touch_count(), 2);
    run("mouse up 300 200 right\nframes 1\n");
    EXPECT_EQ(scenes->current()->input().touch_count(), 0);
    run("mouse move 500 400\nwheel 1\n");
    // One wheel step leaves its two fingers down when the command returns; the eight frames that
    // follow are enough for the pinch to end and lift them.
    EXPECT_EQ(scenes->current()->input().touch_count(), 2);
    run("frames 8\n");
    EXPECT_EQ(scenes->current()->input().touch_count(), 0);
    EXPECT_EQ(runner->errors(), 0) << out.str();
    EXPECT_NE(run("mouse down 1 1 thumb\nwheel lots\n").find("error: line 2"), std::string::npos);
}
