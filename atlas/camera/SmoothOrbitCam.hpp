// The orbit camera of the camera rig "CameraSystem": one finger orbits, two fingers pan or
// pinch-zoom the orthographic child camera, with decaying velocities. Also slides the three
// screen panels (fadeval) and re-synchronises after an animated view change (ResetValues).
#pragma once

#include <string>

#include "engine/camera.hpp"
#include "engine/component.hpp"
#include "engine/math.hpp"

namespace engine {
class EventSystem;
}

namespace atlas {

// panKey value that selects one-finger panning (the primary mouse button's key code).
inline constexpr const char* kPrimaryMouseKey = "Mouse0";

class SmoothOrbitCam : public engine::Component {
public:
    // Settings (scene content).
    engine::Ref<engine::GameObject> target;
    engine::Ref<engine::Camera> pancamera;
    bool useable = true;
    engine::Ref<engine::GameObject> INFOHI;
    engine::Ref<engine::GameObject> home;
    engine::Ref<engine::GameObject> parent;
    bool EnableOrbiting = true;
    float xSpeed = 10;
    float ySpeed = 10;
    float distance = 5;
    float distanceMin = 3;
    bool limitToXAxis = false;
    bool limitToYAxis = false;
    float yMinLimit = -20;
    float yMaxLimit = 80;
    float xMinLimit = -360;
    float xMaxLimit = 360;
    float smoothTime = 2;
    bool enablePanning = false;
    std::string panKey;  // key code; "" is none
    float panSpeed = 1;
    bool LimitPan = false;
    engine::Vec2 PanLimitsLeftRight;  // x minimum, y maximum
    engine::Vec2 PanLimitsUpDown;
    float xOffset = 0;
    float yOffset = 0;
    bool enableAutomaticOrbiting = false;
    float orbitingSpeed = 1;
    bool NoObjectsBetween = false;
    bool EnableGroundHovering = true;
    float GroundHoverDistance = 5;
    bool UiBlocksInteraction = false;
    float zoomOutMin = 0.7f;
    float zoomOutMax = 15;

    // Run-time state.
    float lerpDistance = 0;
    float storedLimit = 0;
    float rotationYAxis = 0;
    float rotationXAxis = 0;
    engine::Quat rotation;  // identity until the first orbit step, never a degenerate zero
    float velocityX = 0;
    float velocityY = 0;
    engine::Ref<engine::GameObject> targetPanCam;
    bool uiBlocking = false;
    engine::Vec3 tempPanPosition;
    float velocityPanX = 0;
    float velocityPanY = 0;
    bool dorvikpan = false;
    engine::EventSystem* eventSystem = nullptr;
    bool infofade = false;

    // Sets the "back" flag of panel 0 home, 1 INFOHI, 2 parent; the second argument is unused.
    void fadeval(bool fade0boolf, int fadenumptof, int fadenumberf);
    void ResetValues();
    void zoom(float increment);
    void CalcPan();
    void CalcPanMobile(float veloDeltaX, float veloDeltaY);

    void start() override;        // creation steps
    void update() override;       // user-interface test
    void late_update() override;  // orbit step

private:
    bool input_blocked() const { return UiBlocksInteraction && uiBlocking; }
};

}  // namespace atlas
