#include "atlas/app/LOAD2LEVEL.hpp"

#include "atlas/camera/SmoothOrbitCam.hpp"
#include "atlas/scene/names.hpp"
#include "engine/input.hpp"

namespace atlas {

void LOAD2LEVEL::start() {
    first = !ended_;
    engine::need(OBJ).set_active(true);
}

void LOAD2LEVEL::end_introduction() {
    ended_ = true;
    first = false;
    engine::need(ANIM).set_active(false);
    engine::need(OBJ).set_active(true);
}

void LOAD2LEVEL::update() {
    // Only touches count (the first finger; on a desktop the left mouse button is that finger).
    if (!first || input().touch_count() < 1) return;
    engine::need(objname).text = "Select An Object";
    engine::need(Content).text = "Select An Object for More information";
    engine::need(ANIM).set_active(false);
    engine::need(OBJ).set_active(true);
    need<SmoothOrbitCam>(names::CameraSystem).enableAutomaticOrbiting = false;
    first = false;
}

}  // namespace atlas
