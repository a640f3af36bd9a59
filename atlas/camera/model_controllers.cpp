/*
 * Turns touch and mouse input directly into changes of a camera, a model or an image. The
 * controllers poll input in update(), are called by scene controls, or both, and most keep a
 * little state between frames, such as a start point, a baseline distance or a timer. Three free
 * functions supply the shared rotation geometry. A few controllers depend on a neighbour: move
 * needs the rotatetuch on its object, rotatetuch reads a rotatechk found by name, and pantaeget
 * reads the SmoothOrbitCam beside it.
 */
#include "atlas/camera/model_controllers.hpp"

#include <cmath>

#include "atlas/camera/SmoothOrbitCam.hpp"
#include "engine/context.hpp"
#include "engine/input.hpp"
#include "engine/scene.hpp"
#include "engine/time.hpp"

namespace atlas {

using engine::Quat;
using engine::Touch;
using engine::TouchPhase;
using engine::Vec2;
using engine::Vec3;

Quat look_rotation(Vec3 dir) {
    float len = dir.length();
    if (len <= 1e-6f) return Quat::identity();
    // The length test above keeps this division away from zero.
    Vec3 d = dir / len;
    // Positive pitch turns +z downwards, positive yaw turns +z towards +x.
    float pitch = std::asin(engine::clamp(-d.y, -1, 1)) * engine::kRad2Deg;
    // Yaw is measured from +z, so (1, 0, 0) gives 90 degrees. Straight down gives pitch 90 and,
    // from atan2(0, 0), yaw 0.
    float yaw = std::atan2(d.x, d.z) * engine::kRad2Deg;
    return Quat::euler(pitch, yaw, 0);
}

void rotate_around(engine::Transform& t, Vec3 point, Vec3 axis, float degrees) {
    Quat q = Quat::angle_axis(degrees, axis);
    t.set_position(point + q * (t.position() - point));
    // Normalising stops rounding errors from building up when this runs every frame, as rotate1
    // does.
    t.set_rotation((q * t.rotation()).normalized());
}

Quat rotate_towards(const Quat& from, const Quat& to, float max_degrees) {
    float angle = Quat::angle(from, to);
    // Equal rotations would otherwise divide by zero below.
    if (angle <= 0) return to;
    // With 90 degrees to go and a limit of 30 the fraction is 1/3; the cap at 1 prevents overshoot
    // when the limit exceeds the angle.
    return Quat::slerp(from, to, std::min(1.0f, max_degrees / angle));
}

// --- camerademo16119 -------------------------------------------------------------------------

void camerademo16119::start() {
    // A camera on this object takes precedence; without one, the cam set by the scene stays.
    if (auto c = game_object().get_component_shared<engine::Camera>()) cam = engine::Ref<engine::Camera>(c);
}

bool camerademo16119::touch_device() const {
    const engine::Context* ctx = scene().context();
    if (!ctx) return false;
    return ctx->setting("touch_supported") == "1" && ctx->setting("platform") != "web";
}

void camerademo16119::update() {
    if (touch_device())
        handle_touch();
    else
        handle_mouse();
}

void camerademo16119::handle_touch() {
    const engine::Input& in = input();
    if (in.touch_count() == 2) {
        Vec2 now[2] = {in.touch(0).position, in.touch(1).position};
        // The first frame of a pinch only records positions, as there is no earlier separation to
        // compare. After that, fingers moving from 100 to 120 pixels apart give an offset of 20,
        // which narrows the field of view by 2 degrees.
        if (wasZoomingLastFrame) {
            float offset = (now[0] - now[1]).length() - (lastZoomPositions[0] - lastZoomPositions[1]).length();
            ZoomCamera(offset, ZoomSpeedTouch);
        }
        lastZoomPositions = {now[0], now[1]};
        wasZoomingLastFrame = true;
        return;
    }
    // Cleared whenever there are not exactly two touches, so a new pinch is not measured against
    // the fingers of an old one.
    wasZoomingLastFrame = false;
    if (in.touch_count() != 1) return;
    const Touch& t = in.touch(0);
    if (t.phase == TouchPhase::began) {
        lastPanPosition = Vec3{t.position.x, t.position.y, 0};
        panFingerId = t.finger_id;
    } else if (t.phase == TouchPhase::moved && t.finger_id == panFingerId) {
        // A finger whose id differs from the recorded one is ignored, since lastPanPosition was
        // not taken from it.
        PanCamera(Vec3{t.position.x, t.position.y, 0});
    }
}

void camerademo16119::handle_mouse() {
    const engine::Input& in = input();
    Vec2 m = in.mouse_position();
    if (in.mouse_pressed(0)) {
        lastPanPosition = Vec3{m.x, m.y, 0};
    } else if (in.mouse_held(0)) {
        PanCamera(Vec3{m.x, m.y, 0});
    }
    ZoomCamera(in.axis("Mouse ScrollWheel"), ZoomSpeedMouse);
}

void camerademo16119::PanCamera(Vec3 newPanPosition) {
    engine::Camera& c = engine::need(cam);
    // Old minus new makes the camera move against the drag, so the ground seems to follow the
    // pointer. Dragging a quarter of the screen to the right gives -0.25, which moves the camera
    // by -5 along x.
    Vec3 d = c.screen_to_viewport_point(lastPanPosition - newPanPosition);
    engine::Transform& t = transform();
    Vec3 p = t.position() + Vec3{d.x * PanSpeed, 0, d.y * PanSpeed};
    p.x = engine::clamp(p.x, BoundsX.x, BoundsX.y);
    p.z = engine::clamp(p.z, BoundsZ.x, BoundsZ.y);
    t.set_position(p);
    // Advanced even when the bounds stopped the camera, so reversing the drag takes effect at
    // once.
    lastPanPosition = newPanPosition;
}

void camerademo16119::ZoomCamera(float offset, float speed) {
    // The mouse path calls this every frame, mostly with the wheel at rest.
    if (offset == 0) return;
    engine::Camera& c = engine::need(cam);
    c.field_of_view = engine::clamp(c.field_of_view - offset * speed, ZoomBounds.x, ZoomBounds.y);
}

// --- panzoomotho -----------------------------------------------------------------------------

namespace {

engine::Camera& main_camera_of(const engine::Component& c) {
    engine::Camera* cam = c.scene().main_camera();
    // The code relies on engine::miss not returning, because cam is dereferenced next.
    if (!cam) engine::miss("no main camera");
    return *cam;
}

Vec3 screen3(Vec2 p) { return {p.x, p.y, 0}; }

}  // namespace

void panzoomotho::zoom(float increment) {
    engine::Camera& cam = main_camera_of(*this);
    // A positive increment shrinks the visible area, which zooms in.
    cam.orthographic_size = engine::clamp(cam.orthographic_size - increment, zoomOutMin, zoomOutMax);
}

void panzoomotho::update() {
    const engine::Input& in = input();
    if (in.mouse_pressed(0)) touchStart = main_camera_of(*this).screen_to_world_point(screen3(in.mouse_position()));
    if (in.touch_count() != 2) return;
    const Touch& t0 = in.touch(0);
    const Touch& t1 = in.touch(1);
    if (!dorvikpan) {
        // Subtracting each finger's delta recovers last frame's separation. Going from 200 to 230
        // pixels calls zoom(0.3).
        float previous = ((t0.position - t0.delta_position) - (t1.position - t1.delta_position)).length();
        float current = (t0.position - t1.position).length();
        zoom((current - previous) * 0.01f);
    } else {
        engine::Camera& cam = main_camera_of(*this);
        // Moving the camera by this difference brings the grabbed world point back under the
        // pointer, so touchStart needs no update during the drag.
        Vec3 direction = touchStart - cam.screen_to_world_point(screen3(in.mouse_position()));
        cam.transform().set_position(cam.transform().position() + direction);
    }
    // Chosen after the step, so it governs the next two-finger frame. Fingers moving the same way,
    // or at right angles, mean pan; opposing ones mean pinch.
    dorvikpan = Vec2::dot(t0.delta_position.normalized(), t1.delta_position.normalized()) >= 0;
}

// --- pantaeget -------------------------------------------------------------------------------

Vec3 pantaeget::GetWorldPosition(float z) const {
    engine::Ray ray = engine::need(cam).screen_point_to_ray(input().mouse_position());
    // The plane z = `z` with its normal along +z. A ray parallel to it gives its own origin;
    // one pointing away from it gives the point behind the origin, as a plane cast reports it.
    float denom = ray.direction.z;
    // With the origin at z = -10, a direction z of 0.5 and the plane at 0, the distance is 10 /
    // 0.5 = 20.
    float enter = std::fabs(denom) < 1e-8f ? 0.0f : (z - ray.origin.z) / denom;
    return ray.at(enter);
}

void pantaeget::update() {
    const engine::Input& in = input();
    if (in.mouse_pressed(0)) touchStart = GetWorldPosition(groundZ);
    // The component lookup happens only while the button is held, and then a SmoothOrbitCam must
    // be on this object.
    if (in.mouse_held(0) && engine::need_component<SmoothOrbitCam>(&game_object()).dorvikpan) {
        engine::Transform& t = engine::need(Gam).transform();
        t.set_position(t.position() + (touchStart - GetWorldPosition(groundZ)));
    }
}

// --- alltouch --------------------------------------------------------------------------------

void alltouch::update() {
    const engine::Input& in = input();
    if (in.touch_count() != 2) return;
    float separation = (in.touch(0).position - in.touch(1).position).length();
    if (in.touch(0).phase == TouchPhase::began) {
        initialFingersDistance = separation;
        initialScale = transform().local_scale();
    }
    // Scaling starts from initialScale, not the current scale, so frames do not compound: 200
    // pixels widening to 300 gives 1.5 times the initial size.
    if (initialFingersDistance != 0) transform().set_local_scale(initialScale * (separation / initialFingersDistance));
}

// --- magnitude -------------------------------------------------------------------------------

void magnitude::update() {
    for (const Touch& t : input().touches()) {
        // A new touch restarts the path and its length; later movement adds to both.
        if (t.phase == TouchPhase::began) {
            coordinates.clear();
            swipeMagnitude = t.delta_position.length();
            coordinates.push_back(t.position);
        } else if (t.phase == TouchPhase::moved || t.phase == TouchPhase::ended) {
            swipeMagnitude += t.delta_position.length();
            coordinates.push_back(t.position);
        }
    }
    engine::Transform& gt = engine::need(g).transform();
    // The turn is per frame and about g's own y axis: 10 pixels of travel give 30 degrees each
    // frame. The length is never negative, so the swipe direction has no influence.
    gt.set_rotation((gt.rotation() * Quat::angle_axis(swipeMagnitude * 3, {0, 1, 0})).normalized());
}

// --- rotate ----------------------------------------------------------------------------------

namespace {
float angle_deg(float y, float x) { return std::atan2(y, x) * 57.29578f; }
}  // namespace

float rotate::pointer_angle() const {
    Vec3 s = main_camera_of(*this).world_to_screen_point(transform().position());
    Vec2 d = input().mouse_position() - Vec2{s.x, s.y};
    return angle_deg(d.y, d.x);
}

void rotate::on_pointer_down() {
    dragging_ = false;
    Vec3 right = transform().right();
    // Keeps the object from jumping to the pointer. With the pointer at 50 degrees and the object
    // at 20, the base is 30; moving the pointer to 80 then turns the object to 50.
    baseAngle = pointer_angle() - angle_deg(right.y, right.x);
    dragging_ = true;
}

void rotate::update() {
    if (!dragging_) return;
    if (!input().mouse_held(0)) {
        dragging_ = false;
        return;
    }
    // Sets the whole rotation, so any tilt about x or y is lost once a drag runs.
    transform().set_rotation(Quat::angle_axis(pointer_angle() - baseAngle, {0, 0, 1}));
}

// --- rotate1 ---------------------------------------------------------------------------------

void rotate1::start() {
    engine::Transform& tt = engine::need(target).transform();
    // The centre is captured once, so a target that moves later is not followed.
    point = tt.position();
    transform().set_rotation(look_rotation(tt.position() - transform().position()));
}

// 20 * 10 is 200 degrees a second, or 4 degrees in a frame of 0.02 seconds.
void rotate1::update() { rotate_around(transform(), point, {0, 1, 0}, time().delta_time * 20 * speedMod); }

// --- rotatechk -------------------------------------------------------------------------------

void rotatechk::start() {
    if (auto img = game_object().get_component_shared<engine::UIImage>()) i = engine::Ref<engine::UIImage>(img);
    // The flag and the colour must agree, because hidek() decides from the flag alone.
    conview = true;
    engine::need(i).color = engine::Color{1, 0, 0, 1};
}

void rotatechk::hidek() {
    engine::UIImage& img = engine::need(i);
    if (conview) {
        img.color = engine::Color::white();
        conview = false;
    } else {
        img.color = engine::Color{1, 0, 0, 1};
        conview = true;
    }
}

// --- rotatetuch ------------------------------------------------------------------------------

void rotatetuch::update() {
    // The timer runs ahead of the checks below, so it keeps counting even in frames where they
    // return early.
    if (isTicking) {
        timer += time().delta_time;
        if (timer > 2) {
            move1 = true;
            need<engine::Camera>("Main Camera").background = engine::Color{0, 0, 1, 1};
        }
    }
    // rotatechk turns conview on at its start, so touches are ignored here until that image is
    // toggled off.
    if (need<rotatechk>("Img_Audio").conview) return;
    const engine::Input& in = input();
    // A second finger neither resets nor disarms anything, which lets move use two fingers while
    // move1 is still set.
    if (in.touch_count() != 1) return;
    for (const Touch& t : in.touches()) {
        switch (t.phase) {
            case TouchPhase::began:
                isTicking = true;
                fingerStartTime = time().time;
                fingerStartPos = t.position;
                break;
            // Movement restarts the hold but leaves move1 alone; lifting the finger clears it.
            case TouchPhase::moved:
                isTicking = false;
                timer = 0;
                break;
            case TouchPhase::ended:
                isTicking = false;
                move1 = false;
                timer = 0;
                break;
            default: break;
        }
    }
}

// --- move ------------------------------------------------------------------------------------

void move::update() {
    const engine::Input& in = input();
    if (in.touch_count() != 2) return;
    if (!engine::need_component<rotatetuch>(&game_object()).move1) return;
    Vec2 m = in.touch(0).delta_position;
    float dt = time().delta_time;
    engine::Transform& t = transform();
    // The shift follows the object's own x and y axes. A delta of 10 pixels in a 0.02 second frame
    // moves it 10 * 6 * 0.02 = 1.2 units.
    t.set_position(t.position() + t.rotation() * Vec3{m.x * 6 * dt, m.y * 6 * dt, 0});
}

// --- CameraOrbit, ChangeCameraTargets, newscript ---------------------------------------------

void CameraOrbit::MoveVertical(bool up) {
    Vec3 pivot = engine::need(target).transform().position();
    // The axis is the object's current right vector, placed through the target, so the distance to
    // the target is kept.
    rotate_around(transform(), pivot, transform().right(), up ? vertMove : -vertMove);
}

void CameraOrbit::MoveHorizental(bool) {}

void ChangeCameraTargets::update() {
    engine::GameObject* t = target.get();
    if (!t) return;
    Vec3 dir = t->transform().position() - transform().position();
    if (dir.length() <= 1e-6f) return;  // no direction to look along
    // The limit is per frame and grows with scene time: 1 degree a frame at 100 seconds, 2 at 200.
    transform().set_rotation(rotate_towards(transform().rotation(), look_rotation(dir), time().time * 0.01f));
}

void ChangeCameraTargets::GetNewTarget() {}

void newscript::Startch() {
    engine::Transform& gt = engine::need(g).transform();
    // Only x is tested, and a model already below 1 is left unchanged.
    if (gt.local_scale().x < 1) return;
    float v = engine::need(s).value;
    // The value is added, not multiplied: a slider at 0.5 takes a scale of 2 to 2.5 on each axis.
    gt.set_local_scale(gt.local_scale() + Vec3{v, v, v});
}

void newscript::Startchmin() { Startch(); }

}  // namespace atlas
