/*
 * Checks how coroutine sequences run on a scene's clock. Small components hand a coroutine to
 * start_sequence, then a test advances the scene with steps of chosen length and reads what the
 * coroutine left in plain fields or in a log. The last test asks the scene how long it may wait
 * before another frame is due.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/scene.hpp"

using namespace engine;

namespace {

// Overlapping runs share open, while finished counts the runs that got past the wait, which tells
// a completed run from a stopped one.
struct Window : Component {
    bool open = false;
    int finished = 0;
    Sequence Example() {
        open = true;
        co_await wait_seconds(0.5f);
        open = false;
        ++finished;
    }
    void start_window() { start_sequence("Example", Example()); }
};

// log has to point at a vector before a frame renders, since after_render writes through it.
struct EndOfFrame : Component {
    std::vector<std::string>* log = nullptr;
    Sequence run() {
        log->push_back("first");
        co_await end_of_frame();
        log->push_back("end");
    }
    void after_render() override { log->push_back("after"); }
};

}  // namespace

TEST(Sequence, FirstStepRunsAtOnceAndTheWaitIsTimedInSceneSeconds) {
    Scene scene;
    auto& w = scene.create("CameraSystem").add_component<Window>();
    scene.step(1.0f / 60);
    w.start_window();
    EXPECT_TRUE(w.open);
    for (int i = 0; i < 29; ++i) scene.step(1.0f / 60);  // 29 frames < 0.5 s
    EXPECT_TRUE(w.open);
    // Thirty steps come to about 0.5 s, where float rounding may fall either side; the 31st, at
    // about 0.517 s, is surely past the wait.
    scene.step(1.0f / 60);
    scene.step(1.0f / 60);
    EXPECT_FALSE(w.open);
}

TEST(Sequence, EachStartRunsItsOwnSequenceAndTheFirstToFinishCloses) {
    Scene scene;
    auto& w = scene.create("CameraSystem").add_component<Window>();
    scene.step(0.1f);
    w.start_window();
    scene.step(0.3f);
    w.start_window();  // a second window opened 0.3 s later
    // The first run is now at 0.55 s and closes; the second is at 0.25 s and still waits.
    scene.step(0.25f);
    EXPECT_FALSE(w.open);  // the first one closed it
    EXPECT_EQ(w.finished, 1);
    scene.step(0.3f);
    EXPECT_EQ(w.finished, 2);
}

TEST(Sequence, StoppedByNameOrByDeactivation) {
    Scene scene;
    GameObject& o = scene.create("O");
    auto& w = o.add_component<Window>();
    scene.step(0.1f);
    w.start_window();
    w.stop_sequence("Example");
    scene.step(1);
    EXPECT_TRUE(w.open);
    EXPECT_EQ(w.finished, 0);
    w.start_window();
    o.set_active(false);
    // Reactivating shows that the stopped sequence does not pick up again, even after twice its
    // wait.
    o.set_active(true);
    scene.step(1);
    EXPECT_EQ(w.finished, 0);
}

TEST(Sequence, EndOfFrameResumesAfterRendering) {
    Scene scene;
    std::vector<std::string> log;
    auto& e = scene.create("E").add_component<EndOfFrame>();
    e.log = &log;
    scene.step(0.1f);
    log.clear();
    e.start_sequence("run", e.run());
    scene.step(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "after", "end"}));
}

namespace {

struct EveryFrame : Component {
    Sequence run() {
        for (;;) co_await next_frame();
    }
};

}  // namespace

// What a window that sleeps between events asks: how soon the scene needs a frame on its own.
TEST(Sequence, NextWakeIsTheFirstTimedWakeOrNowWhileSomethingRunsEveryFrame) {
    Scene scene;
    scene.step(0.1f);
    EXPECT_EQ(scene.next_wake(), std::numeric_limits<float>::infinity()) << "nothing on the clock";

    auto& w = scene.create("CameraSystem").add_component<Window>();
    scene.step(0.1f);
    w.start_window();
    EXPECT_NEAR(scene.next_wake(), 0.5f, 1e-4f);
    scene.step(0.2f);
    EXPECT_NEAR(scene.next_wake(), 0.3f, 1e-4f);

    scene.input().touch_down(0, {10, 10});
    scene.step(0.1f);
    EXPECT_EQ(scene.next_wake(), 0) << "a finger is held";
    scene.input().touch_up(0, {10, 10});
    scene.step(0.05f);  // the frame the finger lifts in still shows it
    scene.step(0.05f);
    // 0.2 + 0.1 + 0.05 + 0.05 s have passed since the start, so 0.1 s of the 0.5 s wait is left.
    EXPECT_NEAR(scene.next_wake(), 0.1f, 1e-4f) << "the finger has lifted";
    scene.step(0.2f);
    EXPECT_EQ(scene.next_wake(), std::numeric_limits<float>::infinity()) << "the window has closed";

    auto& each = scene.create("Ticker").add_component<EveryFrame>();
    each.start_sequence("run", each.run());
    EXPECT_EQ(scene.next_wake(), 0);
}
