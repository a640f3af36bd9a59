// Small self-contained controllers that move a camera or a model straight from touch or mouse
// input. Nothing else calls them; their operations are for controls in the scenes.
#pragma once

#include <vector>

#include "engine/camera.hpp"
#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/ui/widgets.hpp"

namespace atlas {

// Top-down camera: pans on the ground plane, zooms by field of view.
class camerademo16119 : public engine::Component {
public:
    static constexpr float PanSpeed = 20;
    static constexpr float ZoomSpeedTouch = 0.1f;
    static constexpr float ZoomSpeedMouse = 0.5f;
    static constexpr engine::Vec2 BoundsX{-10, 5};
    static constexpr engine::Vec2 BoundsZ{-18, -4};
    static constexpr engine::Vec2 ZoomBounds{10, 85};

    engine::Ref<engine::Camera> cam;
    engine::Vec3 lastPanPosition;
    int panFingerId = 0;
    bool wasZoomingLastFrame = false;
    std::vector<engine::Vec2> lastZoomPositions = std::vector<engine::Vec2>(2);

    void start() override;
    void update() override;

private:
    // Touch handling needs a touch device that is not the web player (build settings
    // "touch_supported" = "1" and "platform" other than "web"); otherwise the mouse drives it.
    bool touch_device() const;
    void handle_touch();
    void handle_mouse();
    void PanCamera(engine::Vec3 newPanPosition);
    void ZoomCamera(float offset, float speed);
};

// Orthographic pan and pinch of the main camera.
class panzoomotho : public engine::Component {
public:
    engine::Vec3 touchStart;
    float zoomOutMin = 1;
    float zoomOutMax = 8;
    bool dorvikpan = false;

    void update() override;
    void zoom(float increment);
};

// Drags Gam in the plane z = groundZ while the orbit camera on this object is in pan mode.
class pantaeget : public engine::Component {
public:
    engine::Vec3 touchStart;
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::GameObject> Gam;
    float groundZ = 0;

    void update() override;
    engine::Vec3 GetWorldPosition(float z) const;
};

// Pinch to scale this object.
class alltouch : public engine::Component {
public:
    float initialFingersDistance = 0;
    engine::Vec3 initialScale;

    void update() override;
};

// Swipe to spin g about its vertical axis; the spin keeps its rate until the next touch.
class magnitude : public engine::Component {
public:
    float swipeMagnitude = 0;
    std::vector<engine::Vec2> coordinates;
    engine::Ref<engine::GameObject> g;

    void update() override;
};

// Turns a flat object about the viewing axis by dragging around it.
class rotate : public engine::Component {
public:
    float baseAngle = 0;

    void on_pointer_down() override;
    void update() override;  // the drag, while the press that began on the collider is held

private:
    float pointer_angle() const;
    bool dragging_ = false;
};

// Circles around a target at 200 degrees a second.
class rotate1 : public engine::Component {
public:
    engine::Ref<engine::GameObject> target;
    float speedMod = 10;  // not scene-settable
    engine::Vec3 point;

    void start() override;
    void update() override;
};

// A two-state image toggle, red while on.
class rotatechk : public engine::Component {
public:
    bool conview = false;
    engine::Ref<engine::UIImage> i;

    void start() override;
    void hidek();
};

// Hold one finger still for more than 2 seconds to arm moving.
class rotatetuch : public engine::Component {
public:
    float fingerStartTime = 0;
    engine::Vec2 fingerStartPos;
    float timer = 0;
    bool isTicking = false;
    bool move1 = false;

    void update() override;
};

// Two-finger move of an object armed by its rotatetuch.
class move : public engine::Component {
public:
    void update() override;
};

// Stepwise orbit about a target.
class CameraOrbit : public engine::Component {
public:
    engine::Ref<engine::GameObject> target;
    float vertMove = 15;

    void MoveVertical(bool up);
    void MoveHorizental(bool left);
};

// Turns towards a target, faster the longer the scene runs.
class ChangeCameraTargets : public engine::Component {
public:
    engine::Ref<engine::GameObject> target;

    void update() override;
    void GetNewTarget();
};

// Grows g by the slider's value.
class newscript : public engine::Component {
public:
    engine::Ref<engine::Slider> s;
    engine::Ref<engine::GameObject> g;

    void Startch();
    void Startchmin();
};

// Kinds that scenes may carry but that do nothing.
class example : public engine::Component {};
class Panzoom : public engine::Component {};
class postransform : public engine::Component {};
class organadjust : public engine::Component {};

// Shared geometry of the controllers.
// The rotation that looks along `dir` with y up; identity for a zero direction.
engine::Quat look_rotation(engine::Vec3 dir);
// Turns `t` about the world axis through `point` by `degrees`, position and rotation.
void rotate_around(engine::Transform& t, engine::Vec3 point, engine::Vec3 axis, float degrees);
// `from` turned towards `to` by at most `max_degrees`.
engine::Quat rotate_towards(const engine::Quat& from, const engine::Quat& to, float max_degrees);

}  // namespace atlas
