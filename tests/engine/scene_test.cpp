/*
 * Drives a Scene by hand, one step per frame, and checks lookup, the order of component callbacks,
 * reference lifetime, transforms, animation and the choice of cameras and renderers. Small
 * components push a line into a shared log from their callbacks, and tests compare that log with
 * the order they expect. The fixture points the log at its own vector before each test, so the
 * recording components need that fixture. Many cases turn on the order in which objects were made,
 * whatever order their components were attached in.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animator.hpp"
#include "engine/camera.hpp"
#include "engine/render.hpp"
#include "engine/scene.hpp"

using namespace engine;

namespace {

// Set by the fixture's SetUp; the recording components write through it without a null check.
std::vector<std::string>* g_log = nullptr;

struct Recorder : Component {
    std::string tag;
    explicit Recorder(std::string t = "") : tag(std::move(t)) {}
    void awake() override { g_log->push_back(tag + ".awake"); }
    void start() override { g_log->push_back(tag + ".start"); }
    void update() override { g_log->push_back(tag + ".update"); }
    void late_update() override { g_log->push_back(tag + ".late"); }
    void after_render() override { g_log->push_back(tag + ".after"); }
};

struct Other : Component {};

// Each does one step of the frame and leaves the others as they are.
struct OnlyUpdate : Component {
    void update() override { g_log->push_back("u.update"); }
};
struct OnlyLate : Component {
    void late_update() override { g_log->push_back("l.late"); }
};
struct OnlyAfter : Component {
    void after_render() override { g_log->push_back("r.after"); }
};

// Steps a handler, then fails a lookup: the first step must stay done.
struct Failing : Component {
    int steps = 0;
    void update() override {
        ++steps;
        need<Other>("Nowhere");
        steps += 100;
    }
};

class SceneTest : public ::testing::Test {
protected:
    // Declared before scene, so it is destroyed after it and g_log still points at a live vector
    // while the scene goes.
    std::vector<std::string> log;
    Scene scene;
    void SetUp() override { g_log = &log; }
};

}  // namespace

TEST_F(SceneTest, LookupFindsOnlyActiveObjectsByExactName) {
    GameObject& parent = scene.create("Panel");
    scene.create("Brainl_img_ (1)", &parent);
    EXPECT_NE(scene.find("Brainl_img_ (1)"), nullptr);
    EXPECT_EQ(scene.find("Brainl_img_(1)"), nullptr);
    EXPECT_EQ(scene.find("brainl_img_ (1)"), nullptr);
    parent.set_active(false);
    EXPECT_EQ(scene.find("Brainl_img_ (1)"), nullptr);  // inside an inactive parent
    EXPECT_EQ(scene.find("Panel"), nullptr);
    // A full path still reaches an object that is inactive through its parent.
    EXPECT_NE(scene.find_path("Panel/Brainl_img_ (1)"), nullptr);
    parent.set_active(true);
    EXPECT_NE(scene.find("Brainl_img_ (1)"), nullptr);
}

// Of several objects of one name the lookup gives the first made that is active, through
// renames, destruction and the removal of the destroyed at the end of a frame.
TEST_F(SceneTest, LookupGivesTheFirstActiveObjectOfTheNameInTheOrderMade) {
    GameObject& a = scene.create("Row");
    GameObject& b = scene.create("Row");
    GameObject& c = scene.create("Row");
    EXPECT_EQ(scene.find("Row"), &a);
    a.set_active(false);
    EXPECT_EQ(scene.find("Row"), &b);
    b.set_name("Chosen row");
    EXPECT_EQ(scene.find("Row"), &c);
    EXPECT_EQ(scene.find("Chosen row"), &b);
    b.set_name("Row");  // back in its place, ahead of the one made after it
    EXPECT_EQ(scene.find("Row"), &b);
    EXPECT_EQ(scene.find("Chosen row"), nullptr);
    scene.destroy(b);
    EXPECT_EQ(scene.find("Row"), &c);
    scene.step(1.0f / 60);  // b is removed
    EXPECT_EQ(scene.find("Row"), &c);
    // With a inactive, b gone and c about to be switched off, this last one is the only Row left
    // to find.
    GameObject& d = scene.create("Row");
    c.set_active(false);
    EXPECT_EQ(scene.find("Row"), &d);
    a.set_active(true);
    EXPECT_EQ(scene.find("Row"), &a);
}

TEST_F(SceneTest, ComponentFetchGivesTheFirstOfItsKind) {
    GameObject& o = scene.create("A");
    auto& first = o.add_component<Recorder>("first");
    o.add_component<Recorder>("second");
    EXPECT_EQ(o.get_component<Recorder>(), &first);
    EXPECT_EQ(o.get_component<Other>(), nullptr);
}

TEST_F(SceneTest, FrameOrderRunsEveryUpdateBeforeAnyLateStep) {
    scene.create("A").add_component<Recorder>("a");
    scene.create("B").add_component<Recorder>("b");
    scene.step(1.0f / 60);
    std::vector<std::string> want = {"a.awake",  "b.awake", "a.start", "b.start", "a.update",
                                     "b.update", "a.late",  "b.late",  "a.after", "b.after"};
    EXPECT_EQ(log, want);
}

TEST_F(SceneTest, ObjectsThatStartInactiveAreCreatedWhenFirstActivated) {
    GameObject& o = scene.create("Late");
    o.set_active(false);
    o.add_component<Recorder>("late");
    scene.step(0.1f);
    EXPECT_TRUE(log.empty());
    o.set_active(true);
    // Activation calls awake at once, inside set_active, while start waits for the next step.
    EXPECT_EQ(log, std::vector<std::string>{"late.awake"});
    scene.step(0.1f);
    EXPECT_EQ(log[1], "late.start");
}

TEST_F(SceneTest, AFailedLookupEndsTheHandlerAndKeepsEarlierSteps) {
    auto& f = scene.create("F").add_component<Failing>();
    scene.step(0.1f);
    scene.step(0.1f);
    // Two runs add 1 each; had the handler gone on past the lookup, this would be 202.
    EXPECT_EQ(f.steps, 2);  // ran twice, ended at the lookup both times
}

TEST_F(SceneTest, RefsYieldNothingOnceTheTargetIsDestroyed) {
    GameObject& o = scene.create("Gone");
    auto& c = o.add_component<Other>();
    Ref<GameObject> ro = o.ref();
    Ref<Other> rc(std::static_pointer_cast<Other>(c.shared_from_this()));
    scene.destroy(o);
    scene.step(0.1f);
    EXPECT_FALSE(ro);
    EXPECT_EQ(rc.get(), nullptr);
}

TEST_F(SceneTest, RefsOutliveTheirScene) {
    Ref<GameObject> r;
    {
        Scene other;
        r = other.create("X").ref();
        EXPECT_TRUE(r);
    }
    EXPECT_EQ(r.get(), nullptr);
}

TEST_F(SceneTest, WorldTransformsFollowTheParent) {
    GameObject& rig = scene.create("Rig");
    GameObject& cam = scene.create("Cam", &rig);
    rig.transform().set_position({0, 1, 0});
    rig.transform().set_rotation(Quat::euler(0, 90, 0));
    // A quarter turn about y carries the rig's local -z to world -x: (0, 0, -10) becomes (-10, 0,
    // 0), and adding the rig's (0, 1, 0) gives (-10, 1, 0).
    cam.transform().set_local_position({0, 0, -10});
    Vec3 p = cam.transform().position();
    EXPECT_NEAR(p.x, -10, 1e-4);
    EXPECT_NEAR(p.y, 1, 1e-4);
    EXPECT_NEAR(p.z, 0, 1e-4);
    // Going back, (5, 1, 0) less the rig's position is (5, 0, 0), and world +x is the rig's local
    // +z, hence a local z of 5.
    cam.transform().set_position({5, 1, 0});
    EXPECT_NEAR(cam.transform().local_position().z, 5, 1e-4);
}

TEST_F(SceneTest, ComponentsThatLeaveAStepUndoneKeepTheirOtherStepsInOrderFrameAfterFrame) {
    GameObject& a = scene.create("A");
    a.add_component<OnlyLate>();
    a.add_component<Recorder>("a");
    GameObject& b = scene.create("B");
    b.add_component<OnlyAfter>();
    b.add_component<OnlyUpdate>();
    scene.step(1.0f / 60);
    // The first frame also logs awake and start, which the later frames do not repeat.
    log.clear();
    for (int frame = 0; frame < 3; ++frame) {
        scene.step(1.0f / 60);
        const std::vector<std::string> want = {"a.update", "u.update", "l.late", "a.late", "a.after", "r.after"};
        EXPECT_EQ(log, want) << "frame " << frame;
        log.clear();
    }
    // A component added later to an earlier object takes its place in object order.
    a.add_component<OnlyUpdate>();
    scene.step(1.0f / 60);
    // The two u.update lines are A's new component and B's; A's Recorder was attached earlier and
    // so still updates first.
    const std::vector<std::string> want = {"a.update", "u.update", "u.update", "l.late",
                                           "a.late",   "a.after",  "r.after"};
    EXPECT_EQ(log, want);
}

TEST_F(SceneTest, AnimationControllersAttachedAfterTheFirstFrameMoveTheirObjects) {
    scene.step(1.0f / 60);
    GameObject& o = scene.create("Moving");
    auto& animator = o.add_component<Animator>();
    animator.slides.push_back({"open", {0, 0, 0}, {0, 0, 0}, 0.5f});
    animator.slides.back().when_true = {0, 2, 0};
    scene.step(1.0f / 60);
    animator.set_bool("open", true);
    // One second in 60 steps, after which the object has to stand at the when_true value, y = 2.
    for (int i = 0; i < 60; ++i) scene.step(1.0f / 60);
    EXPECT_NEAR(o.transform().local_position().y, 2, 1e-4);
}

TEST_F(SceneTest, TheMainCameraIsTheFirstActiveMainOneInObjectOrder) {
    GameObject& a = scene.create("A");
    GameObject& b = scene.create("B");
    GameObject& c = scene.create("C");
    // Attached in the order C, B, A, the reverse of object order, so a list kept in order of
    // attachment would fail the cases.
    Camera& cc = c.add_component<Camera>();
    Camera& cb = b.add_component<Camera>();
    // Attached last, to the first object, and not a main camera.
    Camera& ca = a.add_component<Camera>();
    ca.is_main = false;
    struct Case {
        bool a, b, c;
        const Camera* want;
    };
    // A camera that is not main is still given when no main one is active, as in true, false,
    // false. With B and C both active B wins, being made first, and with none active the answer is
    // null.
    const Case cases[] = {
        {true, true, true, &cb},   {true, false, true, &cc},  {false, true, true, &cb},       {true, false, false, &ca},
        {false, false, true, &cc}, {false, true, false, &cb}, {false, false, false, nullptr},
    };
    for (const Case& k : cases) {
        // A and C are switched through the component and B through its object, as both ways have
        // to count.
        ca.set_enabled(k.a);
        b.set_active(k.b);
        cc.set_enabled(k.c);
        EXPECT_EQ(scene.main_camera(), k.want) << k.a << k.b << k.c;
    }
    ca.set_enabled(true);
    b.set_active(true);
    cc.set_enabled(true);
    scene.destroy(b);
    // No step has run since the destroy, so the camera has to be dropped at once and not at the
    // end of the frame.
    EXPECT_EQ(scene.main_camera(), &cc);
    scene.step(1.0f / 60);
    scene.destroy(c);
    scene.step(1.0f / 60);
    EXPECT_EQ(scene.main_camera(), &ca);
}

TEST_F(SceneTest, RenderersAreListedInObjectOrderAsTheyComeAndGo) {
    GameObject& a = scene.create("A");
    GameObject& b = scene.create("B");
    auto& rb = b.add_component<Renderer>();
    EXPECT_EQ(scene.renderers(), (std::vector<Renderer*>{&rb}));
    // Added later to the earlier object, and a second one on it.
    auto& ra = a.add_component<Renderer>();
    a.add_component<Other>();
    auto& ra2 = a.add_component<Renderer>();
    EXPECT_EQ(scene.renderers(), (std::vector<Renderer*>{&ra, &ra2, &rb}));
    GameObject& c = scene.create("C", &a);
    auto& rc = c.add_component<Renderer>();
    // C is a child of A but was made after B, so its renderer goes last: the order is that of
    // creation, not of the tree.
    EXPECT_EQ(scene.renderers(), (std::vector<Renderer*>{&ra, &ra2, &rb, &rc}));
    scene.destroy(a);  // and its child with it
    scene.step(1.0f / 60);
    EXPECT_EQ(scene.renderers(), (std::vector<Renderer*>{&rb}));
}
