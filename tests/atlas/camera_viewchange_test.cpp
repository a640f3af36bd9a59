// Animated view changes: the per-frame glide, the hand-over with the orbit camera through
// useable and smothzoom, the durations of the three kinds, and roll removal.
#include <gtest/gtest.h>

#include <cmath>

#include "atlas/camera/SmoothOrbitViewchanger.hpp"
#include "atlas/selection/kmain.hpp"
#include "tests/support/camera_fixture.hpp"

using atlas::SmoothOrbitViewchanger;
using atlas::SmoothOrbitViewchanger12;
using atlas::transrorm_animation;
using camtest::Rig;
using engine::Vec3;

namespace {

// The glide closes a fixed share of the gap per frame, while the sequences end after a time in
// seconds. The frame length therefore matters for the hand-over but not for the size of a glide
// step.
constexpr float kFrame = 1.0f / 60.0f;

void expect_vec(Vec3 got, Vec3 want, float tol = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

// Adds the two things a view change needs to the camera rig: the game object that holds smothzoom,
// and an anchor whose position is where the pivot glides to.
struct Glide : Rig {
    atlas::kmain& game;
    engine::GameObject& anchor;

    Glide() : game(scene.create("Game").add_component<atlas::kmain>()), anchor(scene.create("Anchor")) {
        // Panning must be on and have its camera, since the tests read the pan from that camera's
        // local position.
        orbit.enablePanning = true;
        orbit.pancamera = engine::Ref<engine::Camera>(cam_obj.get_component_shared<engine::Camera>());
        anchor.transform().set_position({2, 0, 0});
    }

    // Puts a changer of the given kind on the anchor and fills in the pose to reach. The tests
    // step a frame before they call onclick, because the first frame replaces some of these
    // settings, such as CamMovingSpeed.
    template <class T>
    T& changer(Vec3 rotation, float size, engine::Vec2 pan) {
        T& c = anchor.add_component<T>();
        c.CamRotation = rotation;
        c.CamDistance = size;
        c.CamPanValues = pan;
        c.tempTarget = target.ref();
        return c;
    }
    void run(float seconds) {
        // Rounding keeps a quotient just under a whole number from losing a frame: 0.1 s must give
        // 6 frames, not 5.
        for (int i = 0, n = int(std::lround(seconds / kFrame)); i < n; ++i) frame(kFrame);
    }
};

}  // namespace

TEST(ViewChange, GlideFactorIsAlwaysPointSixForThePartChanger) {
    for (float scene_speed : {2.0f, 10.0f, 0.5f}) {
        Glide g;
        auto& c = g.changer<SmoothOrbitViewchanger>({0, 0, 0}, 3, {0, 0});
        // Whatever speed the scene stores is overwritten in the first frame, so editing it there
        // has no effect.
        c.CamMovingSpeed = scene_speed;
        g.frame(kFrame);
        EXPECT_FLOAT_EQ(c.CamMovingSpeed, 0.6f);
    }
}

TEST(ViewChange, FirstGlideFrameMovesEachPartOfThePoseByPointSix) {
    Glide g;
    auto& c = g.changer<SmoothOrbitViewchanger>({0, 90, 0}, 3, {0.4f, -0.2f});
    g.frame(kFrame);
    // A leftover spin is planted so that its reset by onclick can be seen. Without the reset the
    // orbit camera could turn on after the hand-back.
    g.orbit.velocityX = 4;
    c.onclick();
    EXPECT_TRUE(g.game.smothzoom);
    EXPECT_TRUE(c.moving);
    EXPECT_FALSE(g.orbit.useable);
    EXPECT_EQ(g.orbit.velocityX, 0.0f);  // ResetValues at the start
    g.frame(kFrame);
    // The pivot starts at x = 0 and the anchor is at 2, so one step reaches 2 * 0.6 = 1.2.
    expect_vec(g.target.transform().position(), {1.2f, 0, 0});
    // 5 - 2 * 0.6 = 3.8. The pan below follows the same rule: 0.4 * 0.6 = 0.24 and -0.2 * 0.6 =
    // -0.12.
    EXPECT_NEAR(g.cam.orthographic_size, 5 + (3 - 5) * 0.6f, 1e-5f);
    expect_vec(g.cam_obj.transform().local_position(), {0.24f, -0.12f, 0});
    // Normalised lerp from identity towards a 90 degree yaw: (0, 0.6 sin 45, 0, 0.4 + 0.6 cos 45)
    // normalised is a yaw of 2 atan(0.424264 / 0.824264) = 54.4724 degrees.
    Vec3 e = g.rig.transform().euler_angles();
    EXPECT_NEAR(e.y, 54.4724f, 1e-3f);
    EXPECT_NEAR(e.x, 0.0f, 1e-3f);
    // The glide is per frame: a second frame closes 0.6 of what is left, whatever the frame time.
    g.frame(0.2f);
    // After the first step 0.8 is left. The second leaves 0.8 * 0.4 = 0.32, so x is 1.68 although
    // this frame is twelve times as long.
    expect_vec(g.target.transform().position(), {2 - 0.8f * 0.4f, 0, 0});
}

TEST(ViewChange, RollIsRemovedOnTheWay) {
    Glide g;
    auto& c = g.changer<SmoothOrbitViewchanger>({20, 45, 30}, 3, {0, 0});
    g.frame(kFrame);
    c.onclick();
    // Roll is checked in each frame, not just at the end, because interpolating between two poses
    // without roll can still introduce some.
    for (int i = 0; i < 30; ++i) {
        g.frame(kFrame);
        Vec3 e = g.rig.transform().euler_angles();
        // Euler angles run from 0 to 360, so a tiny negative roll reads as nearly 360: 359.99
        // counts as 0.01.
        float roll = std::min(e.z, 360 - e.z);
        EXPECT_NEAR(roll, 0.0f, 1e-2f);
    }
    // Pitch and yaw arrive as requested, but the 30 degrees of roll in the target are dropped.
    expect_vec(g.rig.transform().euler_angles(), {20, 45, 0}, 1e-2f);
}

TEST(ViewChange, HandsBackAfterOnePointTwoSecondsWithoutAJump) {
    Glide g;
    auto& c = g.changer<SmoothOrbitViewchanger>({20, 45, 0}, 3, {0.4f, -0.2f});
    g.frame(kFrame);
    c.onclick();
    // 1.15 s is 69 frames, just short of the end at 1.2 s. The next 6 frames lead to 1.25 s, just
    // past it.
    g.run(1.15f);
    EXPECT_TRUE(c.moving);
    EXPECT_TRUE(g.game.smothzoom);
    EXPECT_FALSE(g.orbit.useable);
    g.run(0.1f);
    EXPECT_FALSE(c.moving);
    EXPECT_FALSE(g.game.smothzoom);
    EXPECT_TRUE(g.orbit.useable);
    // The final pose is copied into the orbit camera's own state. If it kept its old values, its
    // next frame would throw the view back to where it was before the glide.
    expect_vec(g.orbit.tempPanPosition, {0.4f, -0.2f, 0});
    EXPECT_NEAR(g.orbit.velocityPanX, -0.8f, 1e-4f);  // -0.4 * 10 / 5
    EXPECT_NEAR(g.orbit.velocityPanY, 0.4f, 1e-4f);
    EXPECT_NEAR(g.orbit.rotationXAxis, 20.0f, 1e-2f);
    EXPECT_NEAR(g.orbit.rotationYAxis, 45.0f, 1e-2f);
    EXPECT_EQ(g.orbit.velocityX, 0.0f);

    // The pose is noted right after the hand-back, then the orbit camera runs alone for half a
    // second. Drift here would mean that the copied state does not match the glide's end.
    Vec3 rot = g.rig.transform().euler_angles();
    Vec3 pan = g.cam_obj.transform().local_position();
    g.run(0.5f);
    expect_vec(g.rig.transform().euler_angles(), rot, 1e-3f);
    expect_vec(g.cam_obj.transform().local_position(), pan, 1e-4f);
    EXPECT_NEAR(g.cam.orthographic_size, 3.0f, 1e-4f);
}

TEST(ViewChange, PinchDuringGlideIsPulledBackTowardsThePose) {
    Glide g;
    auto& c = g.changer<SmoothOrbitViewchanger>({0, 0, 0}, 3, {0, 0});
    g.frame(kFrame);
    c.onclick();
    // After 12 frames the gap in size is 2 * 0.4^12, about 0.00003, so the pinch starts from 3 for
    // practical purposes.
    g.run(0.2f);
    g.scene.input().touch_down(0, {300, 300});
    g.scene.input().touch_down(1, {400, 300});
    // The two fingers land 100 pixels apart and need a frame as a starting point. Spreading them
    // to 200 pixels then takes 2 off the size.
    g.frame(kFrame);
    g.scene.input().touch_move(0, {250, 300});
    g.scene.input().touch_move(1, {450, 300});
    g.frame(kFrame);  // the glide pulls to 3 first, then the pinch takes 2 off
    EXPECT_NEAR(g.cam.orthographic_size, 1.0f, 1e-3f);
    g.frame(kFrame);
    // With the fingers still, the glide alone acts and closes 0.6 of the gap of 2, which gives
    // 2.2.
    EXPECT_NEAR(g.cam.orthographic_size, 1 + 2 * 0.6f, 1e-3f);
}

TEST(ViewChange, TwoStartsRunTwoSequencesAndTheFirstEndHandsBack) {
    Glide g;
    auto& c = g.changer<SmoothOrbitViewchanger>({0, 30, 0}, 3, {0, 0});
    g.frame(kFrame);
    c.onclick();
    g.run(0.6f);
    // The second start does not cancel the first. The ends fall at 1.2 s and 1.8 s, and the run
    // below stops between them, at 1.25 s.
    c.onclick();
    g.run(0.65f);  // past the first end, before the second
    EXPECT_FALSE(g.game.smothzoom);
    EXPECT_TRUE(g.orbit.useable);
    EXPECT_FALSE(c.moving);
    // Both flags are set back by hand, since otherwise the second end would leave no visible
    // trace.
    g.orbit.useable = false;  // the second end repeats the hand-back
    g.game.smothzoom = true;
    g.run(0.6f);
    EXPECT_TRUE(g.orbit.useable);
    EXPECT_FALSE(g.game.smothzoom);
}

TEST(ViewChange, ClearingMovingStopsTheGlideButNotTheHandBack) {
    Glide g;
    auto& c = g.changer<SmoothOrbitViewchanger>({0, 30, 0}, 3, {0, 0});
    g.frame(kFrame);
    c.onclick();
    g.frame(kFrame);
    // The flag stops the movement but not the running wait, so the orbit camera stays locked until
    // the 1.2 s are over.
    c.moving = false;
    Vec3 pivot = g.target.transform().position();
    float size = g.cam.orthographic_size;
    g.run(0.5f);
    EXPECT_EQ(g.target.transform().position(), pivot);
    EXPECT_EQ(g.cam.orthographic_size, size);
    EXPECT_FALSE(g.orbit.useable);
    // The total is now about 1.32 s, past the end of the wait.
    g.run(0.8f);
    EXPECT_TRUE(g.orbit.useable);
    EXPECT_FALSE(g.game.smothzoom);
}

TEST(ViewChange, WithoutGameNothingStarts) {
    Rig r;
    engine::GameObject& anchor = r.scene.create("Anchor");
    auto& c = anchor.add_component<SmoothOrbitViewchanger>();
    r.frame(kFrame);
    // The missing game object makes onclick throw before it changes its own state or locks the
    // orbit camera, so the view stays usable.
    EXPECT_THROW(c.onclick(), engine::Miss);
    EXPECT_FALSE(c.moving);
    EXPECT_TRUE(r.orbit.useable);
}

TEST(ViewChange, Variant12WaitsOnePointFiveThenTwoPointFive) {
    Glide g;
    // This object must exist before the first frame, in which the variant takes it as tempTarget
    // in place of the one set by changer.
    engine::GameObject& skel = g.scene.create("transform_skeletontarget");
    auto& c = g.changer<SmoothOrbitViewchanger12>({0, 30, 0}, 3, {0, 0});
    c.CamMovingSpeed = 4;
    g.frame(kFrame);
    EXPECT_FLOAT_EQ(c.CamMovingSpeed, 0.4f);
    EXPECT_FLOAT_EQ(c.timet, 1.5f);
    EXPECT_EQ(c.tempTarget.get(), &skel);
    // The first wait is 1.5 s. After it timet is 2.5, so later changes wait longer. Each round
    // looks 0.05 s before and 0.05 s after the expected end.
    for (float duration : {1.5f, 2.5f, 2.5f}) {
        c.onclick();
        EXPECT_TRUE(g.game.smothzoom);
        g.run(duration - 0.05f);
        EXPECT_TRUE(c.moving) << duration;
        g.run(0.1f);
        EXPECT_FALSE(c.moving) << duration;
        EXPECT_FALSE(g.game.smothzoom);
        EXPECT_FLOAT_EQ(c.timet, 2.5f);
    }
}

TEST(ViewChange, TransformAnimationStartsItselfAndMovesPivotAndRadius) {
    Glide g;
    engine::GameObject& pivot = g.scene.create("Pivot");
    auto& c = g.anchor.add_component<transrorm_animation>();
    c.CamDistance = 8;
    c.CamMovingSpeed = 5;
    c.tempTarget = pivot.ref();
    g.frame(kFrame);  // creation starts the change; its first glide runs in the same frame
    EXPECT_TRUE(c.moving);
    // This kind also makes its pivot the orbit camera's target, where the part changer moves the
    // existing one.
    EXPECT_EQ(g.orbit.target.get(), &pivot);
    EXPECT_FALSE(g.game.smothzoom);
    // The factor here is 0.5, not the 5 set above: the radius goes from 5 to 6.5, then to 7.25.
    // The orthographic size stays at 5, because this kind changes the orbit distance instead.
    EXPECT_NEAR(g.orbit.distance, 5 + 3 * 0.5f, 1e-4f);
    expect_vec(pivot.transform().position(), {1, 0, 0});
    g.frame(kFrame);
    EXPECT_NEAR(g.orbit.distance, 6.5f + 1.5f * 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(g.cam.orthographic_size, 5.0f);
    g.run(1.2f);
    EXPECT_FALSE(c.moving);
    EXPECT_TRUE(g.orbit.useable);
}

TEST(ViewChange, TransformAnimationRefusedOverInterfaceWhenBlocking) {
    for (bool blocks : {false, true}) {
        Glide g;
        camtest::add_ui_panel(g.scene, 500);
        g.orbit.UiBlocksInteraction = blocks;
        g.scene.input().mouse_move({100, 100});
        // The pointer must already be over the panel when the component is added, because the
        // change starts in the component's first frame.
        g.frame(kFrame);
        auto& c = g.anchor.add_component<transrorm_animation>();
        c.tempTarget = g.target.ref();
        g.frame(kFrame);
        EXPECT_EQ(c.moving, !blocks);
    }
}
