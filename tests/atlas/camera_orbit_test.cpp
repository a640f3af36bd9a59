// The orbit camera: creation, the orbit step's gains and smoothing, gesture classes, pan,
// limits, hovering and obstacles, and the operations other components call. Expected numbers
// are worked out by hand from the frame time, the touch time delta and the gains.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/animator.hpp"
#include "tests/support/camera_fixture.hpp"

using atlas::SmoothOrbitCam;
using camtest::Rig;
using engine::Vec2;
using engine::Vec3;

namespace {

// Wide enough for float rounding over a few frames and for expected values written with about
// seven digits.
constexpr float kTol = 1e-4f;

void expect_vec(Vec3 got, Vec3 want, float tol = kTol) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

}  // namespace

// The fields are set after add_component and still take effect, because the component reads them
// and the rig's pose in the first scene step.
TEST(OrbitCreation, TakesPoseLimitsPanCameraAndFreezesTheBody) {
    engine::Scene scene;
    engine::GameObject& rig = scene.create("CameraSystem");
    auto& body = rig.add_component<engine::Rigidbody>();
    // The camera sits two levels below the rig, so finding it for targetPanCam takes more than a
    // look at direct children.
    engine::GameObject& holder = scene.create("Holder", &rig);
    engine::GameObject& cam_obj = scene.create("Main Camera", &holder);
    cam_obj.add_component<engine::Camera>();
    auto& orbit = rig.add_component<SmoothOrbitCam>();
    rig.transform().set_euler_angles({-10, 30, 0});
    orbit.distance = 7;
    orbit.yMinLimit = -30;
    // Zoom bounds set on the component do not survive creation: 2 and 15 become 0.7 and 18.
    orbit.zoomOutMin = 2;
    orbit.zoomOutMax = 15;
    // No target: the late step stops at once, so what we see is the creation alone.
    scene.step(0.05f);

    EXPECT_FLOAT_EQ(orbit.zoomOutMin, 0.7f);
    EXPECT_FLOAT_EQ(orbit.zoomOutMax, 18.0f);
    EXPECT_NEAR(orbit.rotationXAxis, 350.0f, kTol);  // read back in [0, 360)
    EXPECT_NEAR(orbit.rotationYAxis, 30.0f, kTol);
    EXPECT_FLOAT_EQ(orbit.lerpDistance, 7.0f);
    // A copy of yMinLimit as it was at creation; ground hovering overwrites yMinLimit and needs
    // the old value to return to.
    EXPECT_FLOAT_EQ(orbit.storedLimit, -30.0f);
    EXPECT_TRUE(body.freeze_rotation);
    EXPECT_EQ(orbit.targetPanCam.get(), &cam_obj);
    EXPECT_EQ(orbit.eventSystem, &scene.events());
}

TEST(OrbitInput, OneFingerGainUsesFrameTimeOverTouchTimeDelta) {
    struct Case {
        bool limit_x, limit_y;
        float yaw, pitch;  // after the moving frame
    };
    // dt 0.05; the finger moves (20, 10) 0.1 s after it went down: r = 0.05 / 0.101.
    // yaw += 10 * 20 * r * 0.01 = 0.990099; pitch -= 10 * 10 * r * 0.01 = 0.4950495.
    const Case cases[] = {
        {false, false, 0.990099f, -0.4950495f}, {true, false, 0.0f, -0.4950495f}, {false, true, 0.990099f, 0.0f}};
    for (const Case& c : cases) {
        Rig r;
        r.orbit.limitToXAxis = c.limit_x;
        r.orbit.limitToYAxis = c.limit_y;
        r.scene.input().touch_down(0, {300, 300});
        r.frame();
        // Without this frame the time delta would be 0.05 instead of 0.1 and the ratio 0.05 /
        // 0.051, about twice the expected gain.
        r.frame();  // held still: no change reported
        r.scene.input().touch_move(0, {320, 310});
        r.frame();
        EXPECT_NEAR(r.orbit.rotationYAxis, c.yaw, kTol);
        EXPECT_NEAR(r.orbit.rotationXAxis, c.pitch, kTol);
        // Decay per second: factor 1 - 0.05 * smoothTime 2 = 0.9 after the integration.
        EXPECT_NEAR(r.orbit.velocityX, c.yaw * 0.9f, kTol);
        // The signs differ because yaw adds velocityX while pitch subtracts velocityY: an upward
        // drag gives a positive velocityY and a falling pitch.
        EXPECT_NEAR(r.orbit.velocityY, -c.pitch * 0.9f, kTol);
        Vec3 e = r.rig.transform().euler_angles();
        // The transform reports angles in [0, 360), so a pitch of -0.495 reads back as about
        // 359.505, while rotationXAxis keeps the sign.
        EXPECT_NEAR(e.x, engine::wrap_degrees(c.pitch), 1e-3f);
        EXPECT_NEAR(e.y, c.yaw, 1e-3f);
        EXPECT_NEAR(e.z, 0.0f, 1e-3f);
        // The next frame, without input, turns on by the decayed velocity.
        r.frame();
        // The second turn adds the decayed velocity, 0.990099 * 0.9, to the first one, giving 1.9
        // times the first yaw. Decaying again afterwards leaves 0.9 * 0.9 = 0.81 of it.
        EXPECT_NEAR(r.orbit.rotationYAxis, c.yaw * 1.9f, kTol);
        EXPECT_NEAR(r.orbit.velocityX, c.yaw * 0.81f, kTol);
    }
}

TEST(OrbitInput, InterfaceBlocksOrbitOnlyWhenConfigured) {
    for (bool blocks : {false, true}) {
        Rig r;
        camtest::add_ui_panel(r.scene, 500);
        r.orbit.UiBlocksInteraction = blocks;
        r.scene.input().touch_down(0, {100, 100});
        r.frame();
        r.scene.input().touch_move(0, {120, 100});
        r.frame();
        EXPECT_TRUE(r.orbit.uiBlocking);
        if (blocks)
            EXPECT_FLOAT_EQ(r.orbit.rotationYAxis, 0.0f);
        else
            EXPECT_GT(r.orbit.rotationYAxis, 1.0f);
    }
}

// What counts is the finger's index, not how many fingers are down: index 3 over the panel is
// ignored, index 2 in the same place is not.
TEST(OrbitInput, UiTestWatchesMouseAndFingersZeroToTwo) {
    Rig r;
    camtest::add_ui_panel(r.scene, 200);
    // Finger 0 (and with it the pointer) away from the panel, finger 3 over it: not blocking.
    r.scene.input().touch_down(0, {300, 300});
    r.scene.input().touch_down(3, {100, 100});
    r.frame();
    EXPECT_FALSE(r.orbit.uiBlocking);
    r.scene.input().touch_up(3, {100, 100});
    r.scene.input().touch_down(2, {100, 100});
    r.frame();
    r.frame();
    EXPECT_TRUE(r.orbit.uiBlocking);
    r.scene.input().touch_up(0, {300, 300});
    r.scene.input().touch_up(2, {100, 100});
    r.frame();
    r.frame();
    // With the fingers lifted, the mouse position alone must be enough to set the flag, and moving
    // off the panel must clear it again.
    r.scene.input().mouse_move({50, 50});
    r.frame();
    EXPECT_TRUE(r.orbit.uiBlocking);
    r.scene.input().mouse_move({450, 50});
    r.frame();
    EXPECT_FALSE(r.orbit.uiBlocking);
}

// The position is target - forward * lerpDistance + offsets. The offsets are added along the world
// axes: although the rig is yawed by 90 degrees, xOffset still moves it along world x. The first
// position is (1 - 4.330 + 0.5, 2 + 2.5 + 0.25, 3) = (-2.830, 4.75, 3).
TEST(OrbitPlacement, RigSitsLerpDistanceBehindTargetOnItsLineOfSight) {
    Rig r;
    r.target.transform().set_position({1, 2, 3});
    // Set before the first frame, so that creation picks the angles up from the pose; later frames
    // write the pose from the stored angles.
    r.rig.transform().set_euler_angles({30, 90, 0});
    r.orbit.xOffset = 0.5f;
    r.orbit.yOffset = 0.25f;
    r.frame();
    // Pitch 30 turns +z down to (0, -0.5, 0.866); yaw 90 then turns it to (0.866, -0.5, 0).
    Vec3 forward{0.8660254f, -0.5f, 0};
    expect_vec(r.rig.transform().forward(), forward);
    expect_vec(r.rig.transform().position(), Vec3{1, 2, 3} - forward * 5 + Vec3{0.5f, 0.25f, 0});

    // lerpDistance follows distance per second: 5 + (10 - 5) * 0.05 * 2 = 5.5.
    r.orbit.distance = 10;
    r.frame();
    EXPECT_NEAR(r.orbit.lerpDistance, 5.5f, kTol);
    expect_vec(r.rig.transform().position(), Vec3{1, 2, 3} - forward * 5.5f + Vec3{0.5f, 0.25f, 0});
}

// Each frame first pulls velocityX towards the automatic speed and then decays it, so it settles
// below that speed, at about 0.83 instead of 1.
TEST(OrbitSmoothing, AutomaticOrbitingSettlesWherePullBalancesDecay) {
    Rig r;
    r.orbit.enableAutomaticOrbiting = true;
    r.frame(0.01f);
    // First frame from rest: lerp(0, 1, 0.1) = 0.1, then decayed by 1 - 0.02: 0.098.
    EXPECT_NEAR(r.orbit.velocityX, 0.098f, kTol);
    // The gap to the settled value shrinks by 0.9 * 0.98 = 0.882 a frame, so it is gone long
    // before the last frame.
    for (int i = 0; i < 3000; ++i) r.frame(0.01f);
    // v = (v * 0.9 + 0.1) * 0.98  =>  v = 0.098 / 0.118.
    EXPECT_NEAR(r.orbit.velocityX, 0.098f / 0.118f, 1e-3f);
    EXPECT_NEAR(r.orbit.velocityY, 0.0f, kTol);
}

// A pair of limits that are both zero means no limit, for pitch and yaw alike. Clamped ends are
// compared as exact floats, because the clamp assigns the limit itself.
TEST(OrbitLimits, PitchAndYawLimits) {
    struct Case {
        float ymin, ymax, xmin, xmax;
        Vec2 step;  // finger movement per frame
        bool pitch_clamped, yaw_clamped;
        float pitch_end, yaw_end;  // expected when clamped
    };
    // In rows that drag along one axis the flag and end value of the other axis are fillers; the
    // checks below look only at the dragged axis.
    const Case cases[] = {
        {-20, 80, -360, 360, {0, 60}, true, false, -20, 0},  // long upward drag stops at -20
        {0, 0, -360, 360, {0, 60}, false, false, 0, 0},      // both zero: unbounded
        {-20, 0, -360, 360, {0, 60}, true, false, -20, 0},   // one non-zero limit is enough
        {-20, 80, -360, 360, {60, 0}, false, true, 0, 360}, {-20, 80, 0, 0, {60, 0}, false, false, 0, 0},
    };
    for (const Case& c : cases) {
        Rig r;
        r.orbit.yMinLimit = c.ymin;
        r.orbit.yMaxLimit = c.ymax;
        r.orbit.xMinLimit = c.xmin;
        r.orbit.xMaxLimit = c.xmax;
        Vec2 p{300, 300};
        r.scene.input().touch_down(0, p);
        r.frame();
        // Each frame adds at least 10 * 60 * (0.05 / 0.051) * 0.01, about 5.9 degrees, so 200
        // frames pass 1100 degrees. That is well beyond the limits and the 360 and 720 used for
        // the unbounded rows.
        for (int i = 0; i < 200; ++i) {
            p += c.step;
            r.scene.input().touch_move(0, p);
            r.frame();
        }
        if (c.step.y != 0) {
            if (c.pitch_clamped)
                EXPECT_FLOAT_EQ(r.orbit.rotationXAxis, c.pitch_end);
            else
                EXPECT_LT(r.orbit.rotationXAxis, -360.0f);  // not wrapped either
        }
        if (c.step.x != 0) {
            if (c.yaw_clamped)
                EXPECT_FLOAT_EQ(r.orbit.rotationYAxis, c.yaw_end);
            else
                EXPECT_GT(r.orbit.rotationYAxis, 720.0f);
        }
    }
}

// Two fingers make a pan unless their directions point against each other. The dot product of the
// unit directions is about 0.98 in the first row and -1 in the second; a product of zero, from a
// still finger or a right angle, still counts as a pan.
TEST(OrbitGesture, TwoFingerClassFromNormalisedMovements) {
    struct Case {
        Vec2 p0, m0, p1, m1;
        bool pan;
    };
    // The tiny movements start at 0.5 because floats there are about 6e-8 apart. Near 300 the
    // spacing is about 3e-5, so a step of 8e-6 would be rounded away and the 1e-5 threshold could
    // not be tested.
    const Case cases[] = {
        {{300, 300}, {10, 0}, {400, 300}, {5, 1}, true},          // same way
        {{300, 300}, {10, 0}, {400, 300}, {-10, 0}, false},       // against each other
        {{300, 300}, {10, 0}, {400, 300}, {0, 0}, true},          // one finger still
        {{300, 300}, {10, 0}, {400, 300}, {0, 10}, true},         // at right angles
        {{0.5f, 0.5f}, {8e-6f, 0}, {400, 300}, {-10, 0}, true},   // below 1e-5: no direction
        {{0.5f, 0.5f}, {3e-5f, 0}, {400, 300}, {-10, 0}, false},  // above 1e-5: a direction
    };
    for (const Case& c : cases) {
        Rig r;
        r.scene.input().touch_down(0, c.p0);
        r.scene.input().touch_down(1, c.p1);
        r.frame();
        // Preset to the opposite of the expected class, so a frame that leaves the flag untouched
        // fails.
        r.orbit.dorvikpan = !c.pan;
        r.scene.input().touch_move(0, c.p0 + c.m0);
        r.scene.input().touch_move(1, c.p1 + c.m1);
        r.frame();
        EXPECT_EQ(r.orbit.dorvikpan, c.pan) << c.m0.x << " " << c.m1.x;
    }
}

// The fingers all move the same way, which with two of them would turn the flag to true. With one
// or three it must keep the last class, which one-finger panning relies on.
TEST(OrbitGesture, ClassKeptWithOtherTouchCounts) {
    for (int fingers : {1, 3}) {
        Rig r;
        r.orbit.dorvikpan = false;
        for (int f = 0; f < fingers; ++f) r.scene.input().touch_down(f, {300.0f + 50 * f, 300});
        r.frame();
        for (int f = 0; f < fingers; ++f) r.scene.input().touch_move(f, {310.0f + 50 * f, 300});
        r.frame();
        EXPECT_FALSE(r.orbit.dorvikpan);
    }
}

// Zooming subtracts from the orthographic size, so spreading the fingers makes it smaller. Spread
// 10 takes the separation from 100 to 120 and calls for 20 * 0.02 = 0.4, giving 4.6. Spread 500
// asks for 20 and ends at the lower bound 0.7; spread -45 leaves a separation of 10 and adds 1.8.
TEST(OrbitZoom, PinchChangesSizeEvenOverInterfaceAndDuringChange) {
    struct Case {
        float spread;  // each finger moves outwards by this much
        float size;
    };
    // Separation 100 -> 100 + 2 * spread; zoom((current - previous) * 0.02).
    const Case cases[] = {{10, 5 - 0.4f}, {-10, 5 + 0.4f}, {500, 0.7f}, {-45, 5 + 1.8f}};
    for (const Case& c : cases) {
        Rig r;
        camtest::add_ui_panel(r.scene, 1000);
        r.orbit.UiBlocksInteraction = true;
        // Both gates that stop panning, a covered pointer and useable being false, are closed
        // here, and the pinch must still work.
        r.orbit.useable = false;
        r.scene.input().touch_down(0, {300, 300});
        r.scene.input().touch_down(1, {400, 300});
        r.frame();
        r.scene.input().touch_move(0, {300 - c.spread, 300});
        r.scene.input().touch_move(1, {400 + c.spread, 300});
        r.frame();
        EXPECT_TRUE(r.orbit.uiBlocking);
        EXPECT_NEAR(r.cam.orthographic_size, c.size, kTol);
    }
}

// The first frame has to run before zoom is called, since creation sets the bounds. Each call
// starts from the clamped size: after -100 the size is 18, so zoom(3) gives 15 and not 102.
TEST(OrbitZoom, ZoomClampsToCreationBounds) {
    Rig r;
    r.frame();
    r.orbit.zoom(-100);
    EXPECT_FLOAT_EQ(r.cam.orthographic_size, 18.0f);
    r.orbit.zoom(3);
    EXPECT_FLOAT_EQ(r.cam.orthographic_size, 15.0f);
    r.orbit.zoom(100);
    EXPECT_FLOAT_EQ(r.cam.orthographic_size, 0.7f);
}

// velocityPanX and velocityPanY are running totals that tempPanPosition is derived from. A larger
// radius leaves the total alone and scales the offset: 0.4901961 gives -0.245 at distance 5 and
// -0.49 at distance 10.
TEST(OrbitPan, TwoFingerPanAccumulatesAndDrawsTheCamera) {
    struct Case {
        const char* what;
        float distance;
        bool blocked, useable, primary_key, panning;
        float accumulated_x;  // velocityPanX after the moving frame
    };
    // Both fingers move (10, 4) 0.05 s after going down: r = 0.05 / 0.051;
    // increment = 0.5 * 2 * 10 * r * 0.05 = 0.4901961 in x, 0.1960784 in y.
    const Case cases[] = {
        {"pan", 5, false, true, false, true, 0.4901961f},  {"larger radius", 10, false, true, false, true, 0.4901961f},
        {"blocked", 5, true, true, false, true, 0},        {"during a change", 5, false, false, false, true, 0},
        {"one-finger key", 5, false, true, true, true, 0}, {"panning off", 5, false, true, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rig r;
        // The panel of 1000 lies under both fingers and the one of 10 under neither, so only the
        // row marked blocked meets the interface.
        camtest::add_ui_panel(r.scene, c.blocked ? 1000 : 10);
        r.orbit.UiBlocksInteraction = true;
        r.orbit.enablePanning = c.panning;
        r.orbit.useable = c.useable;
        r.orbit.distance = c.distance;
        // With the primary mouse key as panKey, panning belongs to one finger and two fingers no
        // longer add to the total.
        if (c.primary_key) r.orbit.panKey = atlas::kPrimaryMouseKey;
        r.scene.input().touch_down(0, {300, 300});
        r.scene.input().touch_down(1, {400, 300});
        r.frame();
        r.scene.input().touch_move(0, {310, 304});
        r.scene.input().touch_move(1, {410, 304});
        r.frame();
        EXPECT_NEAR(r.orbit.velocityPanX, c.accumulated_x, kTol);
        // The fingers move 4 up for every 10 sideways, hence the factor 0.4.
        EXPECT_NEAR(r.orbit.velocityPanY, c.accumulated_x * 0.4f, kTol);
        // tempPanPosition = accumulator * distance / -10, also while panning is off.
        Vec3 temp{c.accumulated_x * c.distance / -10, c.accumulated_x * 0.4f * c.distance / -10, 0};
        expect_vec(r.orbit.tempPanPosition, temp);
        // The camera moves towards it by 0.05 * 2 * 1.5 = 0.15 of the way per frame of 0.05 s.
        Vec3 cam = (c.useable && c.panning) ? temp * 0.15f : Vec3{};
        expect_vec(r.cam_obj.transform().local_position(), cam);
    }
}

// The pan depends on the class left by the last two-finger gesture; the orbit does not, so with
// dorvikpan set a single finger pans and turns at the same time.
TEST(OrbitPan, OneFingerPanNeedsLastGestureToBeAPanAndAlsoOrbits) {
    for (bool last_was_pan : {true, false}) {
        Rig r;
        r.orbit.enablePanning = true;
        r.orbit.panKey = atlas::kPrimaryMouseKey;
        r.scene.input().touch_down(0, {300, 300});
        r.frame();
        // Set between the press and the move, because a frame with one finger leaves the class as
        // it is.
        r.orbit.dorvikpan = last_was_pan;
        r.scene.input().touch_move(0, {320, 310});
        r.frame();
        // r = 0.05 / 0.051: pan 20 * r * 0.05 = 0.9803922, 10 * r * 0.05 = 0.4901961;
        // orbit 10 * 20 * r * 0.01 = 1.9607843.
        EXPECT_NEAR(r.orbit.velocityPanX, last_was_pan ? 0.9803922f : 0, kTol);
        EXPECT_NEAR(r.orbit.velocityPanY, last_was_pan ? 0.4901961f : 0, kTol);
        EXPECT_NEAR(r.orbit.rotationYAxis, 1.9607843f, kTol);
    }
}

// The limits act on the camera's local position, not on the totals or tempPanPosition. In x the
// target is 5, and 0.15 of the way is already 0.75, so the camera is held at 0.1 in the first
// frame after the change.
TEST(OrbitPan, LimitsHoldTheCameraWhileTheAccumulatorRunsOn) {
    Rig r;
    r.orbit.enablePanning = true;
    r.orbit.LimitPan = true;
    r.orbit.PanLimitsLeftRight = {-0.1f, 0.1f};
    r.orbit.PanLimitsUpDown = {-0.05f, 0.05f};
    r.cam_obj.transform().set_local_position({0, 0, 2});
    // This frame creates the component and already draws z towards 0 once, which is why the
    // expected z carries the factor 0.85 twice.
    r.frame();
    r.orbit.velocityPanX = -10;  // tempPanPosition.x = 5
    r.orbit.velocityPanY = 4;    // tempPanPosition.y = -2
    r.frame();
    // z is not limited: 2 * (1 - 0.15) after two frames of lerp towards 0.
    expect_vec(r.cam_obj.transform().local_position(), {0.1f, -0.05f, 2 * 0.85f * 0.85f});
    for (int i = 0; i < 20; ++i) r.frame();
    // Unlike the orbit velocities, the pan totals do not decay, so the value is unchanged after 20
    // more frames.
    EXPECT_FLOAT_EQ(r.orbit.velocityPanX, -10.0f);
    EXPECT_NEAR(r.cam_obj.transform().local_position().x, 0.1f, 1e-6f);
    // Back inside: the camera leaves the limit at once, lerping from it.
    r.orbit.velocityPanX = 0;
    r.frame();
    EXPECT_NEAR(r.cam_obj.transform().local_position().x, 0.1f * 0.85f, kTol);
}

// ResetValues makes the orbit continue from a pose that something else has set: it takes the
// angles from the rig, stops the turning and works the pan totals back from tempPanPosition. The
// next frame then computes -1 * 5 / -10 = 0.5 and 0.5 * 5 / -10 = -0.25, the same offset as
// before.
TEST(OrbitOperations, ResetValuesReadsPoseAndInvertsPanFormula) {
    Rig r;
    r.orbit.enablePanning = true;
    r.frame();
    r.orbit.velocityX = 3;
    r.orbit.velocityY = -2;
    // The pitch of -10 comes back as 350 and is not converted to a negative angle, so the limit of
    // 80 applies to it in the next frame.
    r.rig.transform().set_euler_angles({-10, 30, 0});
    r.orbit.tempPanPosition = {0.5f, -0.25f, 0};
    r.orbit.ResetValues();
    EXPECT_NEAR(r.orbit.rotationXAxis, 350.0f, kTol);
    EXPECT_NEAR(r.orbit.rotationYAxis, 30.0f, kTol);
    EXPECT_EQ(r.orbit.velocityX, 0.0f);
    EXPECT_EQ(r.orbit.velocityY, 0.0f);
    EXPECT_NEAR(r.orbit.velocityPanX, -1.0f, kTol);  // -0.5 * 10 / 5
    EXPECT_NEAR(r.orbit.velocityPanY, 0.5f, kTol);
    r.frame();
    // The pan offset survives the round trip; the read-back pitch 350 is clamped to 80.
    expect_vec(r.orbit.tempPanPosition, {0.5f, -0.25f, 0});
    EXPECT_FLOAT_EQ(r.orbit.rotationXAxis, 80.0f);
}

// Working back from the offset divides by distance, so radius 0 needs its own result: both totals
// become 0. An infinite or undefined total would otherwise reach the camera position through the
// lerp.
TEST(OrbitOperations, ResetValuesAtRadiusZeroKeepsThePanFinite) {
    Rig r;
    r.orbit.enablePanning = true;
    r.frame();
    r.orbit.distance = 0;
    r.orbit.tempPanPosition = {0.5f, 0, 0};
    // Starts away from zero so that the expected 0 can only come from ResetValues.
    r.orbit.velocityPanX = 3;
    r.orbit.ResetValues();
    EXPECT_EQ(r.orbit.velocityPanX, 0.0f);
    EXPECT_EQ(r.orbit.velocityPanY, 0.0f);
    r.frame();
    Vec3 p = r.cam_obj.transform().local_position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

// CalcPan adds panSpeed * 0.2 * axis, while CalcPanMobile adds its arguments as given, without
// panSpeed. Unblocked, the totals are 2 * 0.2 * 5 + 0.25 = 2.25 and 2 * 0.2 * 2 - 0.5 = 0.3.
TEST(OrbitOperations, CalcPanAndCalcPanMobileAddUnlessBlocked) {
    for (bool blocked : {false, true}) {
        Rig r;
        // Gives the mouse a starting point, so the next move yields a difference of (50, 20) and
        // axes of 5 and 2.
        r.scene.input().mouse_move({300, 300});
        r.frame();
        r.scene.input().mouse_move({350, 320});  // axes 5 and 2 in this frame
        r.frame();
        r.orbit.UiBlocksInteraction = true;
        // Written by hand after the last frame, since a frame works the flag out anew from what
        // lies under the pointer. It matters only together with UiBlocksInteraction.
        r.orbit.uiBlocking = blocked;
        r.orbit.panSpeed = 2;
        r.orbit.CalcPan();
        r.orbit.CalcPanMobile(0.25f, -0.5f);
        EXPECT_NEAR(r.orbit.velocityPanX, blocked ? 0 : 2 * 0.2f * 5 + 0.25f, kTol);
        EXPECT_NEAR(r.orbit.velocityPanY, blocked ? 0 : 2 * 0.2f * 2 - 0.5f, kTol);
    }
}

// The third argument picks the panel: 0 is home, 1 is INFOHI, 2 is parent, and 3 or -1 touch none.
// The second argument has no influence in these rows. infofade ends up true in the row that passes
// true for panel 1.
TEST(OrbitOperations, FadevalSetsBackOnTheChosenPanel) {
    struct Case {
        bool value;
        int ignored, panel;
        bool home, info, parent, infofade;
    };
    // All flags start true; infofade starts false.
    const Case cases[] = {{false, 1, 0, false, true, true, false}, {false, 99, 1, true, false, true, false},
                          {true, -7, 1, true, true, true, true},   {false, 1, 2, true, true, false, false},
                          {false, 1, 3, true, true, true, false},  {false, 1, -1, true, true, true, false}};
    for (const Case& c : cases) {
        Rig r;
        // The flag starts as true so that writing false is visible; in the row that passes true,
        // the effect shows through infofade instead.
        auto panel = [&](const char* name) -> engine::Animator& {
            engine::GameObject& o = r.scene.create(name);
            auto& a = o.add_component<engine::Animator>();
            a.set_bool("back", true);
            return a;
        };
        auto& home = panel("home");
        auto& info = panel("INFOHI");
        auto& parent = panel("parent");
        r.orbit.home = home.game_object().ref();
        r.orbit.INFOHI = info.game_object().ref();
        r.orbit.parent = parent.game_object().ref();
        r.orbit.fadeval(c.value, c.ignored, c.panel);
        EXPECT_EQ(home.get_bool("back"), c.home);
        EXPECT_EQ(info.get_bool("back"), c.info);
        EXPECT_EQ(parent.get_bool("back"), c.parent);
        EXPECT_EQ(r.orbit.infofade, c.infofade);
    }
}

// Two ways for a panel to be unusable: no object assigned to INFOHI, and an object without an
// Animator. Both throw engine::Miss, and infofade stays false because the first call throws before
// setting it.
TEST(OrbitOperations, FadevalWithoutPanelOrControllerEndsWithoutEffect) {
    Rig r;
    engine::GameObject& bare = r.scene.create("bare");
    r.orbit.parent = bare.ref();
    EXPECT_THROW(r.orbit.fadeval(true, 1, 1), engine::Miss);  // no INFOHI
    EXPECT_FALSE(r.orbit.infofade);
    EXPECT_THROW(r.orbit.fadeval(true, 1, 2), engine::Miss);  // no controller
}

// Turning off either flag keeps the rig's rotation still while rotationYAxis goes on integrating,
// here by 10 * 40 * (0.05 / 0.051) * 0.01, about 3.9 degrees.
TEST(OrbitState, UseableAndEnableOrbitingGateTheRotationNotTheAngles) {
    for (int which = 0; which < 2; ++which) {
        Rig r;
        if (which == 0)
            r.orbit.useable = false;
        else
            r.orbit.EnableOrbiting = false;
        r.orbit.enablePanning = true;
        // Gives tempPanPosition.x = -2 * 5 / -10 = 1, so a camera that follows the pan moves
        // towards positive x.
        r.orbit.velocityPanX = -2;
        r.scene.input().touch_down(0, {300, 300});
        r.frame();
        r.scene.input().touch_move(0, {340, 300});
        r.frame();
        EXPECT_GT(r.orbit.rotationYAxis, 1.0f);
        expect_vec(r.rig.transform().euler_angles(), {0, 0, 0});
        // The pan camera follows only while useable.
        float x = r.cam_obj.transform().local_position().x;
        if (which == 0)
            EXPECT_EQ(x, 0.0f);
        else
            EXPECT_GT(x, 0.0f);
    }
}

// The first frame runs while the component is enabled, so that creation is over. After that
// neither decay, input nor placement may change anything.
TEST(OrbitState, DisabledComponentFreezesEverything) {
    Rig r;
    camtest::add_ui_panel(r.scene, 1000);
    r.frame();
    r.orbit.velocityX = 2;
    // Cleared by hand: the later touch lies over the panel, so the flag would become true if the
    // component still ran.
    r.orbit.uiBlocking = false;
    r.orbit.set_enabled(false);
    Vec3 pos = r.rig.transform().position();
    r.scene.input().touch_down(0, {300, 300});
    r.frame();
    r.scene.input().touch_move(0, {340, 300});
    r.frame();
    EXPECT_EQ(r.orbit.velocityX, 2.0f);
    EXPECT_EQ(r.orbit.rotationYAxis, 0.0f);
    EXPECT_FALSE(r.orbit.uiBlocking);
    EXPECT_EQ(r.rig.transform().position(), pos);
}

// The fingers move apart, which with a target would set dorvikpan to false and shrink the size to
// 5 - 20 * 0.02 = 4.6. Both staying as they were shows that the step ends before the gesture is
// read.
TEST(OrbitState, MissingTargetDoesNothingBeforeReadingInput) {
    Rig r;
    r.orbit.target = {};
    r.orbit.dorvikpan = true;
    r.scene.input().touch_down(0, {300, 300});
    r.scene.input().touch_down(1, {400, 300});
    r.frame();
    r.scene.input().touch_move(0, {290, 300});
    r.scene.input().touch_move(1, {410, 300});
    r.frame();
    EXPECT_TRUE(r.orbit.dorvikpan);
    EXPECT_FLOAT_EQ(r.cam.orthographic_size, 5.0f);
    expect_vec(r.rig.transform().position(), {0, 0, 0});
}

// Near the ground the current pitch becomes the minimum, so the camera cannot be turned further
// down towards it. Once it is high enough, yMinLimit returns to the value kept from creation.
TEST(OrbitCasts, GroundHoveringFreezesPitchMinimumBelowHoverHeight) {
    Rig r;
    // The cube is 1 high and centred at y = -0.5, so its top lies at y = 0 and the rig's y is its
    // height above the ground.
    camtest::add_collider(r.scene, "Ground", "builtin:cube", {0, -0.5f, 0}, {100, 1, 100});
    r.orbit.EnableGroundHovering = true;
    r.target.transform().set_position({0, 3, 0});
    r.rig.transform().set_position({0, 3, -5});  // 3 above the ground
    r.frame();
    EXPECT_FLOAT_EQ(r.orbit.yMinLimit, 0.0f);  // the pitch at that moment
    // Dragging upwards would lower the pitch; the minimum holds it.
    Vec2 p{300, 300};
    r.scene.input().touch_down(0, p);
    r.frame();
    // Without the raised minimum each frame would lower the pitch by at least 10 * 30 * (0.05 /
    // 0.051) * 0.01, about 2.9 degrees, down to the usual limit of -20.
    for (int i = 0; i < 10; ++i) {
        p += Vec2{0, 30};
        r.scene.input().touch_move(0, p);
        r.frame();
    }
    EXPECT_FLOAT_EQ(r.orbit.rotationXAxis, 0.0f);
    // High above the ground the stored minimum comes back.
    r.scene.input().touch_up(0, p);
    r.target.transform().set_position({0, 20, 0});
    r.frame();
    r.frame();
    EXPECT_FLOAT_EQ(r.orbit.yMinLimit, -20.0f);
}

// The obstacle changes distance itself, not just the radius in use, so nothing brings the old
// value back when the wall is gone.
TEST(OrbitCasts, ObstaclePullsTheRadiusInAndItStaysIn) {
    struct Case {
        float obstacle_z;  // the obstacle's face towards the target is at obstacle_z + 0.1
        float distance;    // after one frame of 0.05 s
    };
    // h = -(z + 0.1); desired = max(5 - h, 1); distance = lerp(5, desired, 0.05 * 2 * 0.5).
    const Case cases[] = {{-2, 5 + (3.1f - 5) * 0.05f}, {-4.5f, 5 + (1 - 5) * 0.05f}};
    for (const Case& c : cases) {
        Rig r;
        r.orbit.NoObjectsBetween = true;
        r.orbit.distanceMin = 1;
        // Puts the rig where the orbit would place it, so that the wall already stands between it
        // and the target in the first frame.
        r.rig.transform().set_position({0, 0, -5});
        auto& wall = camtest::add_collider(r.scene, "Wall", "builtin:cube", {0, 0, c.obstacle_z}, {4, 4, 0.2f});
        r.frame();
        EXPECT_NEAR(r.orbit.distance, c.distance, kTol);
        wall.set_active(false);
        r.frame();
        EXPECT_NEAR(r.orbit.distance, c.distance, kTol);
    }
}
