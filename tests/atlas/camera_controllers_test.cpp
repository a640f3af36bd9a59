// The small camera and model controllers. Screen 1280 x 720; an orthographic camera of size 5
// at z = -10 shows 72 pixels per world unit, the origin at the screen centre (640, 360).
#include <gtest/gtest.h>

#include <cmath>

#include "atlas/camera/model_controllers.hpp"
#include "engine/context.hpp"
#include "tests/support/camera_fixture.hpp"

using namespace atlas;
using engine::Vec2;
using engine::Vec3;

namespace {

// Checks each axis by itself against an absolute tolerance, so a failure tells which axis is off.
void expect_vec(Vec3 got, Vec3 want, float tol = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

// Leaves the other camera settings at their defaults, among them the orthographic size of 5 on
// which the pixel sums in these tests rest.
engine::Camera& add_main_camera(engine::Scene& s, const char* name = "Main Camera") {
    engine::GameObject& o = s.create(name);
    o.transform().set_position({0, 0, -10});
    return o.add_component<engine::Camera>();
}

// The scene is given a pointer to this context, so a TouchContext must be declared before its
// scene and outlive it.
struct TouchContext {
    engine::Context ctx;
    TouchContext(bool touch, const char* platform = "android") {
        ctx.settings = {{"touch_supported", touch ? "1" : "0"}, {"platform", platform}};
    }
};

}  // namespace

TEST(CameraDemo, TouchPanFollowsOnlyTheFingerThatBeganIt) {
    TouchContext tc(true);
    engine::Scene s(&tc.ctx);
    engine::GameObject& o = s.create("TopCam");
    o.transform().set_position({0, 5, -10});
    auto& demo = o.add_component<camerademo16119>();
    o.add_component<engine::Camera>();
    s.input().touch_down(0, {600, 300});
    s.step(0.05f);
    s.input().touch_move(0, {664, 336});  // viewport (-0.05, -0.05) back: (-1, 0, -1) world
    s.step(0.05f);
    // 64 of 1280 pixels and 36 of 720 are each 0.05 of the screen, and one unit of travel for that
    // means 20 units for a whole screen. Vertical movement goes into z, and the height of 5 stays.
    expect_vec(o.transform().position(), {-1, 5, -11});
    EXPECT_EQ(demo.panFingerId, 0);

    // A second finger comes and the first leaves: the remaining finger does not pan.
    s.input().touch_down(1, {900, 300});
    s.step(0.05f);
    s.input().touch_up(0, {664, 336});
    // One step lets the finger be seen ending and the next has it gone, so the move that follows
    // belongs to finger 1 alone.
    s.step(0.05f);
    s.step(0.05f);
    s.input().touch_move(1, {1000, 400});
    s.step(0.05f);
    expect_vec(o.transform().position(), {-1, 5, -11});

    // Bounds: x in [-10, 5], z in [-18, -4].
    s.input().touch_up(1, {1000, 400});
    s.step(0.05f);
    s.step(0.05f);
    // A new finger has to begin a new pan here, or the bounds below would not be reached at all.
    s.input().touch_down(2, {0, 0});
    s.step(0.05f);
    s.input().touch_move(2, {-12800, -7200});
    s.step(0.05f);
    // Ten screens back at 20 units each would be 200 units on both axes; from (-1, -11) that is
    // held at the upper bounds, 5 for x and -4 for z.
    expect_vec(o.transform().position(), {5, 5, -4});
}

TEST(CameraDemo, TouchPinchZoomsFieldOfViewFromTheSecondFrame) {
    TouchContext tc(true);
    engine::Scene s(&tc.ctx);
    engine::GameObject& o = s.create("TopCam");
    o.add_component<camerademo16119>();
    auto& cam = o.add_component<engine::Camera>();
    cam.field_of_view = 60;
    s.input().touch_down(0, {300, 300});
    s.input().touch_down(1, {400, 300});
    // Both fingers only land in this frame, so there is no earlier separation to compare with and
    // the view must not change.
    s.step(0.05f);
    EXPECT_FLOAT_EQ(cam.field_of_view, 60.0f);
    s.input().touch_move(1, {420, 300});  // separation +20, speed 0.1
    s.step(0.05f);
    // The separation grows from 100 to 120 pixels, and 20 * 0.1 takes 2 degrees off: spreading the
    // fingers narrows the view.
    EXPECT_NEAR(cam.field_of_view, 58.0f, 1e-4f);
}

TEST(CameraDemo, MouseWheelZoomOnlyForNonZeroOffset) {
    // Both wheel directions expect 85, the upper bound. From 100 a notch gives 99.95 and two
    // notches back give 100.1, and either is then pulled down to 85, so these cases show whether
    // the zoom ran, not which way it went.
    struct Case {
        const char* platform;
        bool touch;
        float notches;
        float fov;
    };
    // Without touch (or in the web player) the mouse drives it; a zero offset leaves a field of
    // view outside the bounds alone. One notch is 0.1 on the axis, times speed 0.5.
    const Case cases[] = {
        {"desktop", false, 0, 100}, {"desktop", false, 1, 85}, {"web", true, 0, 100}, {"web", true, -2, 85}};
    for (const Case& c : cases) {
        TouchContext tc(c.touch, c.platform);
        engine::Scene s(&tc.ctx);
        engine::GameObject& o = s.create("TopCam");
        o.add_component<camerademo16119>();
        auto& cam = o.add_component<engine::Camera>();
        cam.field_of_view = 100;
        // A step before the wheel turns lets the components start, so the notches fall into a
        // frame of their own.
        s.step(0.05f);
        s.input().mouse_wheel(c.notches);
        s.step(0.05f);
        EXPECT_NEAR(cam.field_of_view, c.fov, 1e-4f) << c.platform << " " << c.notches;
    }
    // And the wheel inside the bounds: 60 - 0.1 * 0.5.
    TouchContext tc(false, "desktop");
    engine::Scene s(&tc.ctx);
    engine::GameObject& o = s.create("TopCam");
    o.add_component<camerademo16119>();
    // The field of view is not set here, so the expected value also depends on the camera's
    // default of 60.
    auto& cam = o.add_component<engine::Camera>();
    s.step(0.05f);
    s.input().mouse_wheel(1);
    s.step(0.05f);
    EXPECT_NEAR(cam.field_of_view, 59.95f, 1e-4f);
}

TEST(PanZoomOrtho, ActsByTheGestureClassOfThePreviousFrame) {
    engine::Scene s;
    engine::Camera& cam = add_main_camera(s);
    // The component sits on an object of its own and is handed no camera; the main camera is the
    // one expected to move.
    auto& pz = s.create("PZ").add_component<panzoomotho>();
    s.input().touch_down(0, {300, 300});
    s.input().touch_down(1, {400, 300});
    s.step(0.05f);  // still fingers: the class becomes pan for the next frame
    EXPECT_TRUE(pz.dorvikpan);
    s.input().touch_move(0, {290, 300});
    s.input().touch_move(1, {410, 300});
    s.step(0.05f);
    // Acted as a pan: the world point under the pointer (10 px left) stays put.
    expect_vec(cam.transform().position(), {10 / 72.0f, 0, -10});
    EXPECT_FLOAT_EQ(cam.orthographic_size, 5.0f);
    // Both fingers moved apart by 10 pixels in that frame, which was still handled as a pan but
    // makes the next one a zoom.
    EXPECT_FALSE(pz.dorvikpan);
    s.input().touch_move(0, {280, 300});
    s.input().touch_move(1, {420, 300});
    s.step(0.05f);
    // The separation goes from 120 to 140 pixels, so the size drops by 0.2 to 4.8.
    EXPECT_NEAR(cam.orthographic_size, 5 - 20 * 0.01f, 1e-5f);
    // Bounds 1 and 8.
    pz.zoom(100);
    // A positive amount is subtracted from the size: 4.8 - 100 stops at 1, and the negative call
    // below takes 1 + 100 back down to 8.
    EXPECT_FLOAT_EQ(cam.orthographic_size, 1.0f);
    pz.zoom(-100);
    EXPECT_FLOAT_EQ(cam.orthographic_size, 8.0f);
}

TEST(PanTarget, DragsGamOnlyInPanMode) {
    for (bool pan_mode : {true, false}) {
        engine::Scene s;
        engine::Camera& cam = add_main_camera(s);
        engine::GameObject& rig = s.create("CameraSystem");
        // The pan mode flag lives on this neighbour on the same object, not on the component under
        // test.
        auto& orbit = rig.add_component<SmoothOrbitCam>();
        auto& pt = rig.add_component<pantaeget>();
        engine::GameObject& gam = s.create("Model");
        pt.cam = engine::Ref<engine::Camera>(cam.game_object().get_component_shared<engine::Camera>());
        pt.Gam = gam.ref();
        s.step(0.05f);
        orbit.dorvikpan = pan_mode;
        s.input().touch_down(0, {640, 360});
        s.step(0.05f);
        // The finger lands on the screen centre, which is the world origin.
        expect_vec(pt.touchStart, {0, 0, 0});
        s.input().touch_move(0, {712, 360});  // one unit to the right on the plane z = 0
        s.step(0.05f);
        // The model moves by the start point minus the current one, 0 - 1 = -1, so it goes against
        // the finger.
        expect_vec(gam.transform().position(), pan_mode ? Vec3{-1, 0, 0} : Vec3{});
    }
}

TEST(AllTouch, ScalesOnlyAfterAGestureBeganWithTheFirstTouch) {
    for (bool together : {true, false}) {
        engine::Scene s;
        engine::GameObject& o = s.create("Model");
        o.transform().set_local_scale({2, 2, 2});
        o.add_component<alltouch>();
        s.input().touch_down(0, {300, 300});
        // With this extra step the second finger arrives too late for the gesture to begin, and
        // the later spread must do nothing.
        if (!together) s.step(0.05f);  // the first touch is no longer beginning
        s.input().touch_down(1, {400, 300});
        s.step(0.05f);
        s.input().touch_move(1, {450, 300});
        s.step(0.05f);
        // The separation grows from 100 to 150 pixels, a factor of 1.5, which turns a scale of 2
        // into 3.
        expect_vec(o.transform().local_scale(), together ? Vec3{3, 3, 3} : Vec3{2, 2, 2});
    }
}

TEST(Magnitude, SwipeSpinsWithoutDecayUntilTheNextTouch) {
    engine::Scene s;
    engine::GameObject& g = s.create("Spin");
    auto& m = s.create("Swipe").add_component<magnitude>();
    m.g = g.ref();
    s.input().touch_down(0, {100, 100});
    s.step(0.05f);
    s.input().touch_move(0, {103, 104});  // length 5: 15 degrees a frame
    s.step(0.05f);
    // The finger moved by 3 and 4 pixels, so the length is 5, and three degrees for each pixel
    // give the 15.
    EXPECT_FLOAT_EQ(m.swipeMagnitude, 5.0f);
    EXPECT_NEAR(g.transform().euler_angles().y, 15.0f, 1e-3f);
    s.input().touch_up(0, {103, 104});
    s.step(0.05f);
    s.step(0.05f);
    // The frame in which the finger ends and the one after it each add another 15 degrees to the
    // first 15.
    EXPECT_NEAR(g.transform().euler_angles().y, 45.0f, 1e-3f);
    EXPECT_EQ(m.coordinates.size(), 3u);  // began, moved, ended
    s.input().touch_down(0, {500, 500});
    s.step(0.05f);
    // A new touch clears the recorded points and the length, which is what stops the spin; just
    // its own beginning is left in the list.
    EXPECT_FLOAT_EQ(m.swipeMagnitude, 0.0f);
    EXPECT_EQ(m.coordinates.size(), 1u);
}

TEST(Rotate, DragTurnsAboutTheViewAxisKeepingTheGrabOffset) {
    engine::Scene s;
    add_main_camera(s);
    // The face reaches 1 unit, or 72 pixels, from the centre, so a touch 50 pixels out lands on
    // the dial.
    engine::GameObject& o = camtest::add_collider(s, "Dial", "builtin:cube", {0, 0, 0}, {2, 2, 0.1f}, {0, 0, 30});
    auto& r = o.add_component<rotate>();
    s.input().touch_down(0, {640 + 50, 360});  // pointer at 0 degrees, the dial's right at 30
    s.step(0.05f);
    // The grab offset is the pointer's angle minus the dial's: 0 - 30.
    EXPECT_NEAR(r.baseAngle, -30.0f, 1e-3f);
    s.input().touch_move(0, {640, 360 + 50});  // pointer at 90 degrees
    s.step(0.05f);
    Vec3 right = o.transform().right();
    // Taking the offset away from the new pointer angle gives 90 - (-30) = 120, so the dial turns
    // by the same 90 degrees as the pointer.
    EXPECT_NEAR(std::atan2(right.y, right.x) * engine::kRad2Deg, 120.0f, 1e-3f);
    // After the lift, moving the pointer turns nothing.
    s.input().touch_up(0, {640, 360 + 50});
    s.step(0.05f);
    // This puts the pointer at 180 degrees; a drag still going on would turn the dial on to 210.
    s.input().mouse_move({640 - 50, 360});
    s.step(0.05f);
    right = o.transform().right();
    EXPECT_NEAR(std::atan2(right.y, right.x) * engine::kRad2Deg, 120.0f, 1e-3f);
}

TEST(Rotate1, CirclesTheTargetAtTwoHundredDegreesASecondLookingAtIt) {
    engine::Scene s;
    engine::GameObject& target = s.create("Target");
    target.transform().set_position({1, 0, 0});
    engine::GameObject& o = s.create("Orbiter");
    o.transform().set_position({1, 0, -5});
    // Starts off looking elsewhere, so the final direction shows that the orbiter was turned to
    // its target.
    o.transform().set_euler_angles({0, 70, 0});
    auto& r = o.add_component<rotate1>();
    r.target = target.ref();
    s.step(0.1f);  // creation looks at the target, then 20 degrees round it
    float a = 20 * engine::kDeg2Rad;
    // 200 degrees a second for 0.1 s is 20 degrees. The offset (0, 0, -5) from the target turns to
    // about (-1.71, 0, -4.70), and the distance stays 5.
    expect_vec(o.transform().position(), {1 - 5 * std::sin(a), 0, -5 * std::cos(a)});
    expect_vec(o.transform().forward(), (Vec3{1, 0, 0} - o.transform().position()).normalized());
}

TEST(RotateCheck, TogglesRedAndWhite) {
    engine::Scene s;
    engine::GameObject& o = s.create("Img_Audio");
    auto& img = o.add_component<engine::UIImage>();
    auto& chk = o.add_component<rotatechk>();
    // The first step runs the creation, which switches the toggle on and paints the image red.
    s.step(0.05f);
    EXPECT_TRUE(chk.conview);
    EXPECT_EQ(img.color, (engine::Color{1, 0, 0, 1}));
    chk.hidek();
    EXPECT_FALSE(chk.conview);
    EXPECT_EQ(img.color, engine::Color::white());
    chk.hidek();
    EXPECT_TRUE(chk.conview);
    EXPECT_EQ(img.color, (engine::Color{1, 0, 0, 1}));
}

TEST(RotateTouch, ArmsAfterMoreThanTwoStillSecondsAndMoveMovesTheArmedObject) {
    // Arming takes a still finger and a toggle that is off; each of the last two cases breaks one
    // of these conditions.
    struct Case {
        const char* what;
        bool audio_on;
        int move_at;  // frame of a small move, or -1
        bool armed;
    };
    const Case cases[] = {{"still", false, -1, true}, {"moved once", false, 10, false}, {"toggle on", true, -1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Scene s;
        engine::Camera& cam = add_main_camera(s);
        engine::GameObject& audio = s.create("Img_Audio");
        audio.add_component<engine::UIImage>();
        auto& chk = audio.add_component<rotatechk>();
        engine::GameObject& o = s.create("Model");
        o.transform().set_euler_angles({0, 90, 0});
        auto& rt = o.add_component<rotatetuch>();
        o.add_component<move>();
        s.step(0.1f);
        // The toggle is on after creation, so one call switches it off.
        if (!c.audio_on) chk.hidek();
        s.input().touch_down(0, {300, 300});
        s.step(0.1f);
        // 19 steps of 0.1 s bring the hold to 1.9 s. In the moved case the finger shifts by 5
        // pixels about halfway, and then rests for just about a second until the check, which is
        // too short to arm even if the count restarts.
        for (int i = 0; i < 19; ++i) {
            if (i == c.move_at) s.input().touch_move(0, {305, 300});
            s.step(0.1f);
        }
        EXPECT_FALSE(rt.move1);  // 1.9 s
        // Two steps go to 2.1 s, clearly past the limit, so rounding in the sum of the steps
        // cannot decide the result.
        s.step(0.1f);
        s.step(0.1f);
        EXPECT_EQ(rt.move1, c.armed);
        EXPECT_EQ(cam.background == (engine::Color{0, 0, 1, 1}), c.armed);
        // A second finger: the armed object moves along its own axes by 6 * dt per pixel.
        s.input().touch_down(1, {600, 300});
        // The second finger gets a frame to land before both fingers move.
        s.step(0.1f);
        s.input().touch_move(0, {310, 300});
        s.input().touch_move(1, {610, 300});
        s.step(0.1f);
        // Local x of a 90 degree yaw is world -z; the first finger moved 10 px (5 after a move).
        float px = c.move_at >= 0 ? 5 : 10;
        // For the armed model 10 pixels * 6 * 0.1 s make 6 units towards negative z; the others
        // must stay at the origin.
        expect_vec(o.transform().position(), c.armed ? Vec3{0, 0, -px * 6 * 0.1f} : Vec3{});
    }
}

TEST(CameraOrbitSteps, MoveVerticalTurnsAboutTheRightAxisThroughTheTarget) {
    engine::Scene s;
    engine::GameObject& target = s.create("Target");
    engine::GameObject& o = s.create("Cam");
    o.transform().set_position({0, 0, -10});
    auto& co = o.add_component<CameraOrbit>();
    co.target = target.ref();
    // The method is called directly with no step of the scene, and one call turns by a fixed 15
    // degrees.
    co.MoveVertical(true);
    float a = 15 * engine::kDeg2Rad;
    // On a circle of radius 10, 15 degrees up is about (0, 2.59, -9.66).
    expect_vec(o.transform().position(), {0, 10 * std::sin(a), -10 * std::cos(a)});
    expect_vec(o.transform().forward(), (Vec3{} - o.transform().position()).normalized());
    // The opposite call has to undo the first exactly, or repeated use would drift.
    co.MoveVertical(false);
    expect_vec(o.transform().position(), {0, 0, -10});
    co.MoveHorizental(true);
    expect_vec(o.transform().position(), {0, 0, -10});
}

TEST(ChangeTargets, TurnStepGrowsWithRunningTime) {
    engine::Scene s;
    engine::GameObject& target = s.create("Target");
    target.transform().set_position({10, 0, 10});  // 45 degrees of yaw away
    engine::GameObject& o = s.create("Cam");
    auto& ct = o.add_component<ChangeCameraTargets>();
    s.step(100);                                      // at most 100 * 0.01 = 1 degree
    EXPECT_EQ(o.transform().euler_angles().y, 0.0f);  // no target yet
    // The step without a target turned nothing but still counted towards the running time, so the
    // next limit is 2 degrees and not 1.
    ct.target = target.ref();
    s.step(100);  // time 200: 2 degrees
    EXPECT_NEAR(o.transform().euler_angles().y, 2.0f, 1e-2f);
    s.step(100);  // time 300: 3 more
    EXPECT_NEAR(o.transform().euler_angles().y, 5.0f, 1e-2f);
    // The limits go on as 4, 5, 6 and so on, and reach the missing 40 degrees in the seventh step;
    // the remaining steps check that the turn stops at the target and does not pass it.
    for (int i = 0; i < 10; ++i) s.step(100);
    EXPECT_NEAR(o.transform().euler_angles().y, 45.0f, 1e-2f);
}

TEST(NewScript, GrowsBySliderValueOnlyFromScaleOne) {
    struct Case {
        float x;
        Vec3 after;
    };
    // Only x decides: at 1 the slider's 0.25 is added to all three axes, while at 0.5 nothing
    // changes, although y and z are above 1 in both cases.
    const Case cases[] = {{1, {1.25f, 2.25f, 3.25f}}, {0.5f, {0.5f, 2, 3}}};
    for (const Case& c : cases) {
        engine::Scene s;
        engine::GameObject& g = s.create("Model");
        g.transform().set_local_scale({c.x, 2, 3});
        engine::GameObject& so = s.create("Slider");
        auto& slider = so.add_component<engine::Slider>();
        slider.value = 0.25f;
        auto& n = s.create("Grow").add_component<newscript>();
        n.g = g.ref();
        n.s = engine::Ref<engine::Slider>(so.get_component_shared<engine::Slider>());
        n.Startch();
        expect_vec(g.transform().local_scale(), c.after);
        // This call adds the slider's value once more and takes nothing away, so an x of 1.25
        // becomes 1.5.
        n.Startchmin();
        if (c.x >= 1) expect_vec(g.transform().local_scale(), c.after + Vec3{0.25f, 0.25f, 0.25f});
    }
}
