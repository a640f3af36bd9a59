// The frame order documented in engine/scene.hpp, asserted step by step: every hook of a few
// frames is recorded into one list and compared whole, so that any reordering fails here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animator.hpp"
#include "engine/camera.hpp"
#include "engine/collider.hpp"
#include "engine/primitives.hpp"
#include "engine/render.hpp"
#include "engine/scene.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/rect.hpp"
#include "engine/ui/widgets.hpp"

using namespace engine;

namespace {

using Log = std::vector<std::string>;

// Records each hook as "NAME hook"; sees the animated object move between two of them.
struct Recorder : Component {
    Log* log = nullptr;
    std::string name;
    Transform* animated = nullptr;
    bool sequence = false;  // starts the sequence in start()
    Vec3 seen;

    void note(const std::string& hook) { log->push_back(name + " " + hook); }
    std::string motion() {
        if (!animated) return "";
        bool moved = !(animated->local_position() == seen);
        seen = animated->local_position();
        return moved ? " (moved)" : "";
    }

    void awake() override { note("awake"); }
    void on_enable() override { note("on_enable"); }
    void start() override {
        note("start");
        if (sequence) start_sequence("steps", steps());
    }
    void update() override { note("update" + motion()); }
    void late_update() override { note("late_update" + motion()); }
    void after_render() override { note("after_render"); }
    void on_destroy() override { note("on_destroy"); }
    void on_pointer_down() override { note("on_pointer_down"); }
    int ui_events() const override { return ui_press | ui_click; }
    void on_ui_pointer_down(const PointerEvent&) override { note("ui press"); }
    void on_ui_pointer_up(const PointerEvent&) override { note("ui release"); }
    void on_ui_click(const PointerEvent&) override { note("ui click"); }

    Sequence steps() {
        note("sequence first step");
        co_await next_frame();
        note("sequence after next_frame" + motion());
        co_await end_of_frame();
        note("sequence after end_of_frame");
        co_await wait_seconds(0.01f);
        note("sequence after wait_seconds" + motion());
    }
};

class FrameOrder : public ::testing::Test {
protected:
    Log log;
    Scene scene;
    Recorder* first = nullptr;
    Recorder* second = nullptr;
    Recorder* box = nullptr;
    Recorder* button = nullptr;
    Animator* animator = nullptr;

    Recorder& record(GameObject& o, const std::string& name) {
        auto& r = o.add_component<Recorder>();
        r.log = &log;
        r.name = name;
        return r;
    }

    void SetUp() override {
        scene.set_screen_size(640, 480);
        GameObject& cam = scene.create("Main Camera");
        cam.transform().set_local_position({0, 0, -10});
        cam.add_component<Camera>().orthographic_size = 5;

        // Two components on the first object, one on the second: object order, then component order.
        GameObject& a = scene.create("A");
        first = &record(a, "A1");
        first->sequence = true;
        record(a, "A2");
        GameObject& b = scene.create("B");
        second = &record(b, "B");

        // The animated object: a slide that jumps to its end within one frame.
        GameObject& slider = scene.create("Slider");
        animator = &slider.add_component<Animator>();
        animator->slides.push_back({"out", {5, 0, 0}, {0, 0, 0}, 0.001f});
        first->animated = &slider.transform();

        GameObject& target = scene.create("Box");  // at the centre of the screen
        target.add_component<Renderer>().mesh = builtin_mesh("builtin:cube");
        target.add_component<MeshCollider>();
        box = &record(target, "Box");

        GameObject& canvas = scene.create("Canvas");
        canvas.add_component<Canvas>();
        GameObject& b_obj = scene.create("Button", &canvas);  // the lower left corner
        auto& rect = b_obj.add_component<RectTransform>();
        rect.anchor_min = rect.anchor_max = rect.pivot = {0, 0};
        rect.size_delta = {100, 50};
        b_obj.add_component<UIImage>();
        button = &record(b_obj, "Button");
    }

    // One frame as the program runs it, with the renderer's turn marked.
    Log frame(const std::function<void()>& input = {}) {
        log.clear();
        if (input) input();
        scene.begin_frame(1.0f / 60);
        log.push_back("-- render");
        scene.end_frame();
        return log;
    }
};

}  // namespace

TEST_F(FrameOrder, EveryHookOfAFrameRunsInTheDocumentedOrder) {
    // Frame 1: creation (every awake and on_enable before any start), then the per-frame steps.
    EXPECT_EQ(frame(), (Log{"A1 awake",         "A1 on_enable",
                            "A2 awake",         "A2 on_enable",
                            "B awake",          "B on_enable",
                            "Box awake",        "Box on_enable",
                            "Button awake",     "Button on_enable",
                            "A1 start",         "A1 sequence first step",
                            "A2 start",         "B start",
                            "Box start",        "Button start",
                            "A1 update",        "A2 update",
                            "B update",         "Box update",
                            "Button update",    "A1 late_update",
                            "A2 late_update",   "B late_update",
                            "Box late_update",  "Button late_update",
                            "-- render",        "A1 after_render",
                            "A2 after_render",  "B after_render",
                            "Box after_render", "Button after_render"}));

    // Frame 2: a press on the collider comes before the interface and the updates; the sequence
    // waiting for the next frame resumes after every update and before the animation, which
    // has moved the slide by late_update; the end-of-frame wait resumes after after_render.
    animator->set_bool("out", true);
    EXPECT_EQ(frame([&] {
                  scene.input().touch_down(0, {320, 240});
              }),
              (Log{"Box on_pointer_down", "A1 update", "A2 update", "B update", "Box update", "Button update",
                   "A1 sequence after next_frame", "A1 late_update (moved)", "A2 late_update", "B late_update",
                   "Box late_update", "Button late_update", "-- render", "A1 after_render", "A2 after_render",
                   "B after_render", "Box after_render", "Button after_render", "A1 sequence after end_of_frame"}));

    // Frame 3: the finger lifts; the timed wait ran out, so it resumes between update and late.
    EXPECT_EQ(
        frame([&] {
            scene.input().touch_up(0, {320, 240});
        }),
        (Log{"A1 update", "A2 update", "B update", "Box update", "Button update", "A1 sequence after wait_seconds",
             "A1 late_update", "A2 late_update", "B late_update", "Box late_update", "Button late_update", "-- render",
             "A1 after_render", "A2 after_render", "B after_render", "Box after_render", "Button after_render"}));

    // Frames 4 and 5: interface events come after the collider step and before every update;
    // the click comes with the release over the pressed element.
    Log press = frame([&] { scene.input().touch_down(0, {20, 20}); });
    ASSERT_GE(press.size(), 2u);
    EXPECT_EQ(press[0], "Button ui press");
    EXPECT_EQ(press[1], "A1 update");
    Log release = frame([&] { scene.input().touch_up(0, {20, 20}); });
    ASSERT_GE(release.size(), 3u);
    EXPECT_EQ((Log{release[0], release[1], release[2]}), (Log{"Button ui release", "Button ui click", "A1 update"}));
}

TEST_F(FrameOrder, ADestroyedObjectIsToldAtOnceAndRemovedOnlyAtTheEndOfTheFrame) {
    frame();
    GameObject* b = scene.find("B");
    ASSERT_TRUE(b);
    Ref<GameObject> ref = b->ref();
    log.clear();
    scene.input().touch_down(0, {600, 400});
    scene.begin_frame(1.0f / 60);
    scene.destroy(*b);  // as a late_update might
    EXPECT_EQ(log.back(), "B on_destroy");
    EXPECT_TRUE(ref);  // still there while the frame draws
    log.clear();
    scene.end_frame();
    EXPECT_EQ(std::find(log.begin(), log.end(), "B after_render"), log.end());
    EXPECT_FALSE(ref);
    EXPECT_EQ(scene.find("B"), nullptr);
}
