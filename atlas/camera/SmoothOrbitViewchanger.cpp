/*
 * Glides the scene's orbit camera to a prepared pose over a fixed time. A click, or creation in
 * one kind, starts the ViewChange sequence, which sets useable to false on the orbit camera and
 * raises moving. While moving is set, update() closes part of the remaining gap every frame. When
 * the wait ends, the sequence drops moving before it gives the camera back, so the two do not
 * overlap.
 */
#include "atlas/camera/SmoothOrbitViewchanger.hpp"

#include "atlas/selection/kmain.hpp"
#include "engine/camera.hpp"
#include "engine/scene.hpp"

namespace atlas {

using engine::Quat;
using engine::Vec3;

namespace {

engine::Ref<SmoothOrbitCam> find_orbit_cam(engine::Scene& s) {
    SmoothOrbitCam* c = s.find_component<SmoothOrbitCam>();
    if (!c) return {};
    return engine::Ref<SmoothOrbitCam>(std::static_pointer_cast<SmoothOrbitCam>(c->shared_from_this()));
}

}  // namespace

// RotaQuat is built once here, so a later change to CamRotation does not alter the glide target.
void OrbitViewChangeBase::creation_common() {
    find_cam_ = true;
    RotaQuat = Quat::euler(CamRotation);
}

SmoothOrbitCam& OrbitViewChangeBase::orbit_cam() {
    if (find_cam_) {
        find_cam_ = false;
        smoothOrbitCam = find_orbit_cam(scene());
    }
    return engine::need(smoothOrbitCam);
}

void OrbitViewChangeBase::set_smothzoom(bool on) { need<kmain>("Game").smothzoom = on; }

engine::Sequence OrbitViewChangeBase::ViewChange() {
    SmoothOrbitCam& cam = orbit_cam();
    cam.ResetValues();
    moving = true;
    cam.useable = false;
    if (drives_orbit_distance()) cam.target = tempTarget;

    co_await engine::wait_seconds(duration());

    if (holds_smothzoom()) set_smothzoom(false);
    // Runs after the wait, so a duration changed here counts from the next glide:
    // SmoothOrbitViewchanger12 waits 1.5 seconds first and 2.5 afterwards.
    on_change_end();
    moving = false;
    SmoothOrbitCam& cam_end = orbit_cam();
    cam_end.useable = true;
    cam_end.tempPanPosition = Vec3{CamPanValues.x, CamPanValues.y, 0};
    cam_end.ResetValues();
}

void OrbitViewChangeBase::update() {
    if (!moving) return;
    const float s = CamMovingSpeed;
    SmoothOrbitCam& cam = orbit_cam();

    engine::Transform& pivot = engine::need(tempTarget).transform();
    // The factor is per frame, not per second: at 0.6, three frames leave 0.4 * 0.4 * 0.4, about 6
    // percent of the gap.
    pivot.set_position(Vec3::lerp(pivot.position(), transform().position(), s));

    Quat q = Quat::lerp(cam.transform().rotation(), RotaQuat, s);

    if (drives_orbit_distance()) {
        cam.distance = engine::lerp(cam.distance, CamDistance, s);
    } else {
        engine::Camera& pc = engine::need(cam.pancamera);
        pc.orthographic_size = engine::lerp(pc.orthographic_size, CamDistance, s);
    }

    engine::Transform& pan = engine::need(cam.targetPanCam).transform();
    Vec3 pan_from = pan.local_position();

    Vec3 e = q.euler_angles();
    // Interpolating between two rotations can bring in roll, so it is rebuilt from pitch and yaw
    // alone.
    q = Quat::euler(e.x, e.y, 0);

    cam.rotation = q;

    pan.set_local_position(Vec3::lerp(pan_from, Vec3{CamPanValues.x, CamPanValues.y, 0}, s));
}

void SmoothOrbitViewchanger::start() {
    creation_common();
    CamMovingSpeed = 6;
    CamMovingSpeed /= 10;
}

void SmoothOrbitViewchanger::onclick() {
    set_smothzoom(true);
    start_sequence("ViewChange", ViewChange());
}

void SmoothOrbitViewchanger12::start() {
    creation_common();
    CamMovingSpeed /= 10;
    timet = 1.5f;
    tempTarget = need_object("transform_skeletontarget").ref();
}

void SmoothOrbitViewchanger12::onclick() {
    set_smothzoom(true);
    start_sequence("ViewChange", ViewChange());
}

void transrorm_animation::start() {
    creation_common();
    CamMovingSpeed /= 10;
    onclick();
}

void transrorm_animation::onclick() {
    SmoothOrbitCam& cam = orbit_cam();
    // start() comes through here too, so a pointer over the interface at creation can suppress
    // that glide.
    if (cam.UiBlocksInteraction && scene().events().is_pointer_over_ui(-1)) return;
    start_sequence("ViewChange", ViewChange());
}

}  // namespace atlas
