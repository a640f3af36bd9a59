#include "atlas/camera/SmoothOrbitCam.hpp"

#include "engine/animator.hpp"
#include "engine/camera.hpp"
#include "engine/collider.hpp"
#include "engine/input.hpp"
#include "engine/scene.hpp"
#include "engine/time.hpp"

namespace atlas {

using engine::Quat;
using engine::Vec2;
using engine::Vec3;

void SmoothOrbitCam::fadeval(bool fade0boolf, int /*fadenumptof*/, int fadenumberf) {
    engine::GameObject* panel = nullptr;
    switch (fadenumberf) {
        case 0: panel = home.get(); break;
        case 1: panel = INFOHI.get(); break;
        case 2: panel = parent.get(); break;
        default: return;
    }
    auto& anim = engine::need_component<engine::Animator>(panel);
    anim.set_bool("back", fade0boolf);
    if (fadenumberf == 1) infofade = fade0boolf;
}

void SmoothOrbitCam::ResetValues() {
    Vec3 e = transform().rotation().euler_angles();
    rotationYAxis = e.y;
    rotationXAxis = e.x;
    velocityX = 0;
    velocityY = 0;
    // At radius 0 every accumulator pans by nothing; dividing by it would poison the pan with
    // infinities, so the pan starts afresh instead.
    if (distance == 0) {
        velocityPanX = velocityPanY = 0;
        return;
    }
    velocityPanX = -tempPanPosition.x * 10 / distance;
    velocityPanY = -tempPanPosition.y * 10 / distance;
}

void SmoothOrbitCam::zoom(float increment) {
    engine::Camera* cam = scene().main_camera();
    if (!cam) engine::miss("no main camera to zoom");
    cam->orthographic_size = engine::clamp(cam->orthographic_size - increment, zoomOutMin, zoomOutMax);
}

void SmoothOrbitCam::CalcPan() {
    if (input_blocked()) return;
    velocityPanX += panSpeed * 0.2f * input().axis("Mouse X");
    velocityPanY += panSpeed * 0.2f * input().axis("Mouse Y");
}

void SmoothOrbitCam::CalcPanMobile(float veloDeltaX, float veloDeltaY) {
    if (input_blocked()) return;
    velocityPanX += veloDeltaX;
    velocityPanY += veloDeltaY;
}

void SmoothOrbitCam::start() {
    zoomOutMin = 0.7f;
    zoomOutMax = 18;
    Vec3 e = transform().rotation().euler_angles();
    rotationYAxis = e.y;
    rotationXAxis = e.x;
    lerpDistance = distance;
    if (auto* body = game_object().get_component<engine::Rigidbody>()) body->freeze_rotation = true;
    storedLimit = yMinLimit;
    if (auto* cam = game_object().get_component_in_children<engine::Camera>()) targetPanCam = cam->game_object().ref();
    eventSystem = &scene().events();
}

void SmoothOrbitCam::update() {
    if (!eventSystem) return;
    uiBlocking = eventSystem->is_pointer_over_ui(-1) || eventSystem->is_pointer_over_ui(0) ||
                 eventSystem->is_pointer_over_ui(1) || eventSystem->is_pointer_over_ui(2);
}

void SmoothOrbitCam::late_update() {
    engine::GameObject* tgt = target.get();
    if (!tgt) return;
    const engine::Input& in = input();
    const float dt = time().delta_time;
    const int touches = in.touch_count();
    const bool primary_pan = panKey == kPrimaryMouseKey;

    if (touches == 2) {
        Vec2 m0 = in.touch(0).delta_position.normalized();
        Vec2 m1 = in.touch(1).delta_position.normalized();
        dorvikpan = Vec2::dot(m0, m1) >= 0;
    }

    if (touches == 2 && !dorvikpan) {
        const engine::Touch& t0 = in.touch(0);
        const engine::Touch& t1 = in.touch(1);
        float previous = ((t0.position - t0.delta_position) - (t1.position - t1.delta_position)).length();
        float current = (t0.position - t1.position).length();
        zoom((current - previous) * 0.02f);
    }

    if (touches == 1 && in.touch(0).phase == engine::TouchPhase::moved && !input_blocked()) {
        const engine::Touch& t = in.touch(0);
        float r = dt / (t.delta_time + 0.001f);
        if (!limitToXAxis) velocityX += xSpeed * t.delta_position.x * r * 0.01f;
        if (!limitToYAxis) velocityY += ySpeed * t.delta_position.y * r * 0.01f;
    }

    rotationYAxis += velocityX;
    rotationXAxis -= velocityY;
    if (yMinLimit != 0 || yMaxLimit != 0) rotationXAxis = engine::clamp(rotationXAxis, yMinLimit, yMaxLimit);
    if (xMinLimit != 0 || xMaxLimit != 0) rotationYAxis = engine::clamp(rotationYAxis, xMinLimit, xMaxLimit);

    Quat orbit = Quat::euler(rotationXAxis, rotationYAxis, 0);
    if (useable && EnableOrbiting) rotation = orbit;

    if (touches == 2 && enablePanning && dorvikpan && useable && !primary_pan) {
        const engine::Touch& t0 = in.touch(0);
        const engine::Touch& t1 = in.touch(1);
        float r = dt / (t0.delta_time + 0.001f);
        Vec2 inc = (t0.delta_position * (panSpeed * r * 0.05f) + t1.delta_position * (panSpeed * r * 0.05f)) * 0.5f;
        if (!input_blocked()) {
            velocityPanX += inc.x;
            velocityPanY += inc.y;
        }
    }

    if (touches == 1 && enablePanning && dorvikpan && useable && primary_pan) {
        const engine::Touch& t = in.touch(0);
        float r = dt / (t.delta_time + 0.001f);
        if (!input_blocked()) {
            velocityPanX += panSpeed * t.delta_position.x * r * 0.05f;
            velocityPanY += panSpeed * t.delta_position.y * r * 0.05f;
        }
    }

    if (NoObjectsBetween) {
        engine::SceneHit hit = scene().linecast(tgt->transform().position(), transform().position());
        if (hit) {
            float desired = std::max(distance - hit.distance, distanceMin);
            distance = engine::lerp(distance, desired, dt * smoothTime * 0.5f);
        }
    }

    if (EnableGroundHovering) {
        engine::SceneHit hit = scene().raycast({transform().position(), Vec3{0, -1, 0}});
        if (hit) {
            float p = rotationXAxis;
            if (hit.distance > GroundHoverDistance) yMinLimit = storedLimit;
            if (hit.distance < GroundHoverDistance) {
                yMinLimit = p;
                rotationXAxis = p;
            }
        }
    }

    if (engine::GameObject* t = target.get()) {
        lerpDistance = engine::lerp(lerpDistance, distance, smoothTime * dt);
        transform().set_rotation(rotation);
        transform().set_position(t->transform().position() + rotation * Vec3{0, 0, -lerpDistance} +
                                 Vec3{xOffset, yOffset, 0});
    }

    if (enableAutomaticOrbiting) velocityX = engine::lerp(velocityX, orbitingSpeed, dt * 10);
    velocityX = engine::lerp(velocityX, 0, dt * smoothTime);
    velocityY = engine::lerp(velocityY, 0, dt * smoothTime);

    tempPanPosition = Vec3{velocityPanX * distance / -10, velocityPanY * distance / -10, 0};

    engine::GameObject* pan = targetPanCam.get();
    if (pan && useable && enablePanning) {
        engine::Transform& pt = pan->transform();
        Vec3 p = Vec3::lerp(pt.local_position(), tempPanPosition, dt * smoothTime * 1.5f);
        if (LimitPan) {
            p.x = engine::clamp(p.x, PanLimitsLeftRight.x, PanLimitsLeftRight.y);
            p.y = engine::clamp(p.y, PanLimitsUpDown.x, PanLimitsUpDown.y);
        }
        pt.set_local_position(p);
    }
}

}  // namespace atlas
