// End to end on the camera fixture scene, driven through the scripted runner: orbit, pinch,
// pan, the pitch limit and the double-tap glide to a part's prepared pose.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "atlas/camera/SmoothOrbitCam.hpp"
#include "atlas/camera/SmoothOrbitViewchanger.hpp"
#include "atlas/camera/touchman.hpp"
#include "atlas/kinds.hpp"
#include "atlas/selection/kmain.hpp"
#include "engine/runner/script_runner.hpp"
#include "engine/scene_manager.hpp"
#include "tests/support/fake_services.hpp"

using engine::Vec2;
using engine::Vec3;

namespace {

class CameraRun : public ::testing::Test {
protected:
    fakes::World world;
    std::unique_ptr<engine::SceneManager> scenes;
    std::ostringstream out;
    std::unique_ptr<engine::ScriptRunner> runner;
    int line = 0;

    void SetUp() override {
        atlas::register_kinds(world.registry);
        scenes = std::make_unique<engine::SceneManager>(world.context);
        std::string err;
        ASSERT_TRUE(scenes->load_now(FABRICA_SOURCE_DIR "/content/scenes/fixtures/camera-orbit.json", &err)) << err;
        runner = std::make_unique<engine::ScriptRunner>(*scenes, out);
        run("frames 2");
    }
    void TearDown() override { EXPECT_EQ(runner->errors(), 0) << out.str(); }

    void run(const std::string& l) { runner->run_line(l, ++line); }
    engine::Scene& scene() { return *scenes->current(); }
    atlas::SmoothOrbitCam& orbit() { return *scene().find("CameraSystem")->get_component<atlas::SmoothOrbitCam>(); }
    engine::GameObject& rig() { return *scene().find("CameraSystem"); }
    engine::GameObject& camera() { return *scene().find("Main Camera"); }
    float size() { return camera().get_component<engine::Camera>()->orthographic_size; }
    // The runner moves one finger a frame; two fingers moving in the same frame are fed here.
    void two_fingers(Vec2 a, Vec2 b) {
        scene().input().touch_move(0, a);
        scene().input().touch_move(1, b);
        runner->frame();
    }
};

}  // namespace

TEST_F(CameraRun, OneFingerDragTurnsTheRigAndTheTurnDecaysAfterTheLift) {
    run("drag 900 300 1100 300 0.25");
    float yaw_at_lift = orbit().rotationYAxis;
    EXPECT_GT(yaw_at_lift, 5.0f);
    EXPECT_NEAR(rig().transform().euler_angles().y, yaw_at_lift, 1e-3f);
    run("frames 1");
    float first_step = orbit().rotationYAxis - yaw_at_lift;
    EXPECT_GT(first_step, 0.0f);
    run("wait 2");
    float before = orbit().rotationYAxis;
    run("frames 1");
    float late_step = orbit().rotationYAxis - before;
    EXPECT_LT(late_step, first_step * 0.05f);
    // The rig still sits on the line of sight, radius 10 behind the target.
    Vec3 target = scene().find("Target")->transform().position();
    Vec3 back = target - rig().transform().forward() * orbit().lerpDistance;
    EXPECT_NEAR((rig().transform().position() - back).length(), 0.0f, 1e-3f);
}

TEST_F(CameraRun, TwoFingersApartZoomInEvenOverTheInterface) {
    ASSERT_TRUE(scene().events().is_pointer_over_ui(Vec2{100, 100}));  // the information panel
    scene().input().touch_down(0, {100, 100});
    scene().input().touch_down(1, {200, 100});
    runner->frame();
    two_fingers({80, 100}, {220, 100});  // separation 100 -> 140: size 5 - 40 * 0.02
    EXPECT_TRUE(orbit().uiBlocking);
    EXPECT_NEAR(size(), 4.2f, 1e-4f);
    two_fingers({60, 100}, {240, 100});
    EXPECT_NEAR(size(), 3.4f, 1e-4f);
}

TEST_F(CameraRun, TwoFingersMovingTheSameWayPan) {
    scene().input().touch_down(0, {800, 300});
    scene().input().touch_down(1, {900, 300});
    runner->frame();  // size 5: the touch focus sets the pan gain 0.05
    for (int i = 1; i <= 10; ++i) two_fingers({800.0f + 20 * i, 300}, {900.0f + 20 * i, 300});
    // Per frame: 0.5 * 2 * 0.05 * 20 * r * 0.05 with r = (1/60) / (1/60 + 0.001).
    float r = (1 / 60.0f) / (1 / 60.0f + 0.001f);
    EXPECT_NEAR(orbit().velocityPanX, 10 * 0.05f * r, 1e-4f);
    EXPECT_NEAR(orbit().tempPanPosition.x, -10 * 0.05f * r * 10 / 10, 1e-4f);
    EXPECT_LT(camera().transform().local_position().x, -0.1f);  // the picture follows the fingers
    EXPECT_FLOAT_EQ(size(), 5.0f);
    EXPECT_EQ(orbit().rotationYAxis, 0.0f);
}

TEST_F(CameraRun, LongUpwardDragStopsAtThePitchLimit) {
    run("drag 900 250 900 700 1.0");
    EXPECT_FLOAT_EQ(orbit().rotationXAxis, -20.0f);
    EXPECT_NEAR(rig().transform().euler_angles().x, 340.0f, 1e-3f);
    run("drag 900 250 900 700 1.0");
    EXPECT_FLOAT_EQ(orbit().rotationXAxis, -20.0f);
}

TEST_F(CameraRun, DoubleTapOnSelectedPartGlidesToItsPoseAndHandsBackWithoutAJump) {
    auto& game = *scene().find("Game")->get_component<atlas::kmain>();
    auto& focus = *rig().get_component<atlas::touchman>();
    engine::GameObject& femur = *scene().find("Femur");
    auto& changer = *femur.get_component<atlas::SmoothOrbitViewchanger>();

    run("tap-object Femur");  // selects it and opens the double-tap window
    ASSERT_TRUE(game.selectedobj) << out.str();
    ASSERT_EQ(game.objectname, "Femur");
    run("touch down 0 208 432");  // the second press, inside the window
    EXPECT_TRUE(changer.moving);
    EXPECT_TRUE(game.smothzoom);
    EXPECT_FALSE(orbit().useable);
    run("touch up 0 208 432");
    EXPECT_TRUE(game.selectedobj);  // the open window kept the second lift from deselecting

    // A press on another part during the glide is not taken.
    run("wait 0.3");
    run("touch down 0 352 432");  // Tibia
    EXPECT_FALSE(focus.objclickcalltoknow);
    EXPECT_EQ(game.objectname, "Femur");
    run("touch up 0 352 432");

    run("wait 0.7");  // one second into the glide: the pose is reached
    EXPECT_TRUE(changer.moving);
    Vec3 e = rig().transform().euler_angles();
    EXPECT_NEAR(e.x, 20.0f, 1e-2f);
    EXPECT_NEAR(e.y, 30.0f, 1e-2f);
    EXPECT_NEAR(e.z, 0.0f, 1e-2f);
    EXPECT_NEAR(size(), 3.0f, 1e-3f);
    Vec3 pan = camera().transform().local_position();
    EXPECT_NEAR(pan.x, 0.5f, 1e-3f);
    EXPECT_NEAR(pan.y, -0.25f, 1e-3f);
    EXPECT_NEAR((scene().find("Target")->transform().position() - femur.transform().position()).length(), 0, 1e-3f);

    run("wait 0.25");  // past 1.2 s from the second press
    EXPECT_FALSE(changer.moving);
    EXPECT_FALSE(game.smothzoom);
    EXPECT_TRUE(orbit().useable);

    Vec3 pos = rig().transform().position();
    pan = camera().transform().local_position();
    run("frames 3");
    EXPECT_NEAR((rig().transform().position() - pos).length(), 0, 1e-3f);
    EXPECT_NEAR((camera().transform().local_position() - pan).length(), 0, 1e-4f);
    EXPECT_NEAR(rig().transform().euler_angles().y, 30.0f, 1e-2f);

    // Orbiting resumes from the new pose.
    run("drag 900 300 920 300 0.1");
    EXPECT_GT(orbit().rotationYAxis, 30.0f);
    EXPECT_LT(orbit().rotationYAxis, 40.0f);
    EXPECT_NEAR(orbit().rotationXAxis, 20.0f, 1e-2f);
}
