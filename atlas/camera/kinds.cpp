/*
 * Registers the camera component kinds under string names, with the fields and methods that can be
 * reached through those names. Each kind gets a builder, and calls chained on it bind a name to a
 * member. The three glide kinds pass through one shared helper first and then add what is their
 * own. Values that code alone decides are exposed as properties whose setter does nothing.
 */
#include "atlas/kinds.hpp"

#include "atlas/camera/SmoothOrbitCam.hpp"
#include "atlas/camera/SmoothOrbitViewchanger.hpp"
#include "atlas/camera/model_controllers.hpp"
#include "atlas/camera/touch_timing.hpp"

namespace atlas {

namespace {

// One list serves the three glide kinds, whose common members live in OrbitViewChangeBase and are
// named here through T. A field added to that base needs a line here to be reachable in all three.
// RotaQuat is left out because creation_common() derives it from CamRotation.
template <class T>
engine::KindBuilder<T>& glide_fields(engine::KindBuilder<T>& k) {
    k.field("CamRotation", &T::CamRotation)
        .field("CamDistance", &T::CamDistance)
        .field("CamPanValues", &T::CamPanValues)
        .field("CamMovingSpeed", &T::CamMovingSpeed)
        .field("smoothOrbitCam", &T::smoothOrbitCam)
        .field("moving", &T::moving)
        .field("tempTarget", &T::tempTarget);
    // Handing the same builder back lets the caller chain its own fields and methods after the
    // shared ones.
    return k;
}

}  // namespace

void register_camera_kinds(engine::Registry& r) {
    // Settings and run-time state such as velocityX and tempPanPosition are listed side by side.
    // The members rotation and eventSystem are not registered, nor are the methods fadeval and
    // CalcPanMobile, so code that works by name cannot reach them.
    r.kind<SmoothOrbitCam>("SmoothOrbitCam")
        .field("target", &SmoothOrbitCam::target)
        .field("pancamera", &SmoothOrbitCam::pancamera)
        .field("useable", &SmoothOrbitCam::useable)
        .field("INFOHI", &SmoothOrbitCam::INFOHI)
        .field("home", &SmoothOrbitCam::home)
        .field("parent", &SmoothOrbitCam::parent)
        .field("EnableOrbiting", &SmoothOrbitCam::EnableOrbiting)
        .field("xSpeed", &SmoothOrbitCam::xSpeed)
        .field("ySpeed", &SmoothOrbitCam::ySpeed)
        .field("distance", &SmoothOrbitCam::distance)
        .field("distanceMin", &SmoothOrbitCam::distanceMin)
        .field("limitToXAxis", &SmoothOrbitCam::limitToXAxis)
        .field("limitToYAxis", &SmoothOrbitCam::limitToYAxis)
        .field("yMinLimit", &SmoothOrbitCam::yMinLimit)
        .field("yMaxLimit", &SmoothOrbitCam::yMaxLimit)
        .field("xMinLimit", &SmoothOrbitCam::xMinLimit)
        .field("xMaxLimit", &SmoothOrbitCam::xMaxLimit)
        .field("smoothTime", &SmoothOrbitCam::smoothTime)
        .field("enablePanning", &SmoothOrbitCam::enablePanning)
        .field("panKey", &SmoothOrbitCam::panKey)
        .field("panSpeed", &SmoothOrbitCam::panSpeed)
        .field("LimitPan", &SmoothOrbitCam::LimitPan)
        .field("PanLimitsLeftRight", &SmoothOrbitCam::PanLimitsLeftRight)
        .field("PanLimitsUpDown", &SmoothOrbitCam::PanLimitsUpDown)
        .field("xOffset", &SmoothOrbitCam::xOffset)
        .field("yOffset", &SmoothOrbitCam::yOffset)
        .field("enableAutomaticOrbiting", &SmoothOrbitCam::enableAutomaticOrbiting)
        .field("orbitingSpeed", &SmoothOrbitCam::orbitingSpeed)
        .field("NoObjectsBetween", &SmoothOrbitCam::NoObjectsBetween)
        .field("EnableGroundHovering", &SmoothOrbitCam::EnableGroundHovering)
        .field("GroundHoverDistance", &SmoothOrbitCam::GroundHoverDistance)
        .field("UiBlocksInteraction", &SmoothOrbitCam::UiBlocksInteraction)
        .field("zoomOutMin", &SmoothOrbitCam::zoomOutMin)
        .field("zoomOutMax", &SmoothOrbitCam::zoomOutMax)
        .field("lerpDistance", &SmoothOrbitCam::lerpDistance)
        .field("storedLimit", &SmoothOrbitCam::storedLimit)
        .field("rotationYAxis", &SmoothOrbitCam::rotationYAxis)
        .field("rotationXAxis", &SmoothOrbitCam::rotationXAxis)
        .field("velocityX", &SmoothOrbitCam::velocityX)
        .field("velocityY", &SmoothOrbitCam::velocityY)
        .field("targetPanCam", &SmoothOrbitCam::targetPanCam)
        .field("uiBlocking", &SmoothOrbitCam::uiBlocking)
        .field("tempPanPosition", &SmoothOrbitCam::tempPanPosition)
        .field("velocityPanX", &SmoothOrbitCam::velocityPanX)
        .field("velocityPanY", &SmoothOrbitCam::velocityPanY)
        .field("dorvikpan", &SmoothOrbitCam::dorvikpan)
        .field("infofade", &SmoothOrbitCam::infofade)
        .method("ResetValues", &SmoothOrbitCam::ResetValues)
        .method("zoom", &SmoothOrbitCam::zoom)
        .method("CalcPan", &SmoothOrbitCam::CalcPan);

    // The builder is held in a local because glide_fields takes a non-const reference, which a
    // temporary could not bind to.
    auto sov = r.kind<SmoothOrbitViewchanger>("SmoothOrbitViewchanger");
    // CamMovingSpeed is registered for this kind as well, but start() replaces whatever was loaded
    // with 6 / 10 = 0.6.
    glide_fields(sov).method("onclick", &SmoothOrbitViewchanger::onclick);

    auto sov12 = r.kind<SmoothOrbitViewchanger12>("SmoothOrbitViewchanger12");
    // timet is likewise overwritten: start() sets 1.5 and the end of each glide sets 2.5.
    // tempTarget is also replaced in start(), by the object found by name.
    glide_fields(sov12)
        .field("timet", &SmoothOrbitViewchanger12::timet)
        .method("onclick", &SmoothOrbitViewchanger12::onclick);

    auto ta = r.kind<transrorm_animation>("transrorm_animation");
    // For this kind CamDistance is the orbit radius, not the orthographic size that the other two
    // glide to. Its tempTarget becomes the orbit camera's target when a glide starts.
    glide_fields(ta).method("onclick", &transrorm_animation::onclick);
    // bgtouchdeselect keeps its timing private; the duration is shown for the runner.
    r.kind<bgtouchdeselect>("bgtouchdeselect")
        .property<float>(
            "touchDuration", [](const bgtouchdeselect& c) { return c.touch_duration(); },
            [](bgtouchdeselect&, float) {});
    r.kind<TOUCHTIMING>("TOUCHTIMING")
        .field("selectobjname", &TOUCHTIMING::selectobjname)
        .method("getclick", &TOUCHTIMING::getclick);

    // The speeds and bounds are compile-time constants of the class and so have no entry.
    // wasZoomingLastFrame and lastZoomPositions belong together: while the flag is true, the
    // vector must hold two positions, because the touch code reads entries 0 and 1.
    r.kind<camerademo16119>("camerademo16119")
        .field("cam", &camerademo16119::cam)
        .field("lastPanPosition", &camerademo16119::lastPanPosition)
        .field("panFingerId", &camerademo16119::panFingerId)
        .field("wasZoomingLastFrame", &camerademo16119::wasZoomingLastFrame)
        .field("lastZoomPositions", &camerademo16119::lastZoomPositions);
    // zoomOutMin must not exceed zoomOutMax, since zoom() passes them to a clamp as its lower and
    // upper bound.
    r.kind<panzoomotho>("panzoomotho")
        .field("touchStart", &panzoomotho::touchStart)
        .field("zoomOutMin", &panzoomotho::zoomOutMin)
        .field("zoomOutMax", &panzoomotho::zoomOutMax)
        .field("dorvikpan", &panzoomotho::dorvikpan)
        .method("zoom", &panzoomotho::zoom);
    // cam supplies the pointer ray and Gam is the object that moves. The kind also relies on a
    // SmoothOrbitCam on its own object, which no field here expresses.
    r.kind<pantaeget>("pantaeget")
        .field("touchStart", &pantaeget::touchStart)
        .field("cam", &pantaeget::cam)
        .field("Gam", &pantaeget::Gam)
        .field("groundZ", &pantaeget::groundZ);
    // Both values are the baseline of a pinch. A distance of 0 means that none has been taken, and
    // scaling is then skipped.
    r.kind<alltouch>("alltouch")
        .field("initialFingersDistance", &alltouch::initialFingersDistance)
        .field("initialScale", &alltouch::initialScale);
    // A swipeMagnitude other than 0 turns g from the first frame, before any touch: 2 gives 6
    // degrees a frame.
    r.kind<magnitude>("magnitude")
        .field("swipeMagnitude", &magnitude::swipeMagnitude)
        .field("coordinates", &magnitude::coordinates)
        .field("g", &magnitude::g);
    // Only the angle offset is registered; whether a drag is running stays private to the class.
    r.kind<rotate>("rotate").field("baseAngle", &rotate::baseAngle);
    // speedMod is fixed in code, so it is shown but not read from scenes.
    r.kind<rotate1>("rotate1")
        .field("target", &rotate1::target)
        .field("point", &rotate1::point)
        .property<float>(
            "speedMod", [](const rotate1& c) { return c.speedMod; }, [](rotate1&, float) {});
    // conview is forced to true in start(), so a loaded value does not survive it. rotatetuch
    // reads this flag from the object named "Img_Audio".
    r.kind<rotatechk>("rotatechk")
        .field("conview", &rotatechk::conview)
        .field("i", &rotatechk::i)
        .method("hidek", &rotatechk::hidek);
    // timer, isTicking and move1 form one small state machine, and move reads move1 from the same
    // object. Setting move1 by name therefore arms moving without the two-second hold.
    r.kind<rotatetuch>("rotatetuch")
        .field("fingerStartTime", &rotatetuch::fingerStartTime)
        .field("fingerStartPos", &rotatetuch::fingerStartPos)
        .field("timer", &rotatetuch::timer)
        .field("isTicking", &rotatetuch::isTicking)
        .field("move1", &rotatetuch::move1);
    r.kind<move>("move");
    // vertMove is the step in degrees for one MoveVertical call; the bool argument picks its sign.
    r.kind<CameraOrbit>("CameraOrbit")
        .field("target", &CameraOrbit::target)
        .field("vertMove", &CameraOrbit::vertMove)
        .method("MoveVertical", &CameraOrbit::MoveVertical)
        .method("MoveHorizental", &CameraOrbit::MoveHorizental);
    // With no target set, the component leaves its rotation alone.
    r.kind<ChangeCameraTargets>("ChangeCameraTargets")
        .field("target", &ChangeCameraTargets::target)
        .method("GetNewTarget", &ChangeCameraTargets::GetNewTarget);
    // s supplies the amount and g is the object scaled; each call reads the slider afresh.
    r.kind<newscript>("newscript")
        .field("s", &newscript::s)
        .field("g", &newscript::g)
        .method("Startch", &newscript::Startch)
        .method("Startchmin", &newscript::Startchmin);
    // This kind and the three after it add no members to Component, so the name is all there is to
    // register.
    r.kind<example>("example");
    r.kind<Panzoom>("Panzoom");
    r.kind<postransform>("postransform");
    r.kind<organadjust>("organadjust");
}

}  // namespace atlas
