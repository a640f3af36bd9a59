// Animated view changes: take the camera from the orbit camera for a fixed time, glide it to a
// prepared pose (rotation, zoom, pan offset, pivot) by a constant per-frame factor, hand it back.
// Three kinds share the design: SmoothOrbitViewchanger (view anchors and parts),
// SmoothOrbitViewchanger12 (return from the animation view) and transrorm_animation (glides once
// at creation and also moves the orbit pivot and radius).
#pragma once

#include "atlas/camera/SmoothOrbitCam.hpp"
#include "engine/component.hpp"
#include "engine/math.hpp"

namespace atlas {

class OrbitViewChangeBase : public engine::Component {
public:
    engine::Vec3 CamRotation;
    engine::Quat RotaQuat;
    float CamDistance = 0;
    engine::Vec2 CamPanValues;
    float CamMovingSpeed = 1;
    engine::Ref<SmoothOrbitCam> smoothOrbitCam;
    bool moving = false;
    engine::Ref<engine::GameObject> tempTarget;

    void update() override;  // the glide step, while moving

protected:
    // What differs between the three kinds.
    virtual bool drives_orbit_distance() const { return false; }
    virtual bool holds_smothzoom() const { return true; }
    virtual float duration() const { return 1.2f; }
    virtual void on_change_end() {}
    void creation_common();
    // The scene's orbit camera, looked up at the first glide after the start rather than at the
    // start itself: a body scene starts hundreds of these, and most never glide.
    SmoothOrbitCam& orbit_cam();
    engine::Sequence ViewChange();
    void set_smothzoom(bool on);

private:
    bool find_cam_ = false;
};

class SmoothOrbitViewchanger final : public OrbitViewChangeBase {
public:
    SmoothOrbitViewchanger() { CamMovingSpeed = 2; }
    void start() override;
    void onclick();
};

class SmoothOrbitViewchanger12 final : public OrbitViewChangeBase {
public:
    float timet = 0;
    void start() override;
    void onclick();

protected:
    float duration() const override { return timet; }
    void on_change_end() override { timet = 2.5f; }
};

class transrorm_animation final : public OrbitViewChangeBase {
public:
    void start() override;
    void onclick();

protected:
    bool drives_orbit_distance() const override { return true; }
    bool holds_smothzoom() const override { return false; }
};

}  // namespace atlas
