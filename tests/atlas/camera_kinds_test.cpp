// Scene files reach the camera components by kind and field name: every field a scene sets
// must land in the member of that name.
#include <gtest/gtest.h>

#include <fstream>

#include "atlas/camera/SmoothOrbitCam.hpp"
#include "atlas/camera/SmoothOrbitViewchanger.hpp"
#include "atlas/camera/model_controllers.hpp"
#include "atlas/camera/touch_timing.hpp"
#include "atlas/kinds.hpp"
#include "engine/io/scene_file.hpp"
#include "tests/support/fake_services.hpp"
#include "tests/support/scratch_folder.hpp"

namespace {

// The numeric fields of SmoothOrbitCam run from 11 to 30 in the order in which the test reads them
// back, with lower limits negated, so a value that lands in a neighbouring member shows up. Keep
// the numbers consecutive when a field is added, or the loop over them no longer matches.
// References appear both as a bare name ("Target") and as a path ("CameraSystem/Main Camera").
const char* kScene = R"({
  "objects": [
    { "name": "Target" },
    { "name": "home", "components": [ { "kind": "Animator" } ] },
    { "name": "transform_skeletontarget" },
    { "name": "CameraSystem", "components": [
      { "kind": "SmoothOrbitCam", "target": "Target", "pancamera": "CameraSystem/Main Camera",
        "useable": false, "home": "home", "EnableOrbiting": false, "xSpeed": 11, "ySpeed": 12,
        "distance": 13, "distanceMin": 14, "limitToXAxis": true, "limitToYAxis": true,
        "yMinLimit": -15, "yMaxLimit": 16, "xMinLimit": -17, "xMaxLimit": 18, "smoothTime": 19,
        "enablePanning": true, "panKey": "Mouse0", "panSpeed": 20, "LimitPan": true,
        "PanLimitsLeftRight": [-21, 22], "PanLimitsUpDown": [-23, 24], "xOffset": 25, "yOffset": 26,
        "enableAutomaticOrbiting": true, "orbitingSpeed": 27, "NoObjectsBetween": true,
        "EnableGroundHovering": false, "GroundHoverDistance": 28, "UiBlocksInteraction": true,
        "zoomOutMin": 29, "zoomOutMax": 30 } ],
      "children": [ { "name": "Main Camera", "components": [ { "kind": "Camera" } ] } ] },
    { "name": "Anchor", "components": [
      { "kind": "SmoothOrbitViewchanger", "CamRotation": [1, 2, 3], "CamDistance": 4,
        "CamPanValues": [5, 6], "CamMovingSpeed": 7, "tempTarget": "Target" },
      { "kind": "SmoothOrbitViewchanger12", "CamMovingSpeed": 8 },
      { "kind": "transrorm_animation", "CamDistance": 9 } ] },
    { "name": "Others", "components": [
      { "kind": "bgtouchdeselect" }, { "kind": "TOUCHTIMING", "selectobjname": "Femur" },
      { "kind": "camerademo16119" }, { "kind": "panzoomotho", "zoomOutMin": 2, "zoomOutMax": 3 },
      { "kind": "pantaeget", "Gam": "Target", "groundZ": 4 }, { "kind": "alltouch" },
      { "kind": "magnitude", "g": "Target" }, { "kind": "rotate" }, { "kind": "rotate1" },
      { "kind": "rotatetuch" }, { "kind": "move" }, { "kind": "CameraOrbit", "vertMove": 5 },
      { "kind": "ChangeCameraTargets" }, { "kind": "newscript", "g": "Target" },
      { "kind": "example" }, { "kind": "Panzoom" }, { "kind": "postransform" }, { "kind": "organadjust" } ] }
  ]
})";

}  // namespace

// Goes through a real file and the scene loader, then reads the members back without stepping a
// frame. The first frame of an orbit camera replaces zoomOutMin and zoomOutMax with 0.7 and 18, so
// a step here would wipe out the 29 and 30 from the scene.
TEST(CameraKinds, SceneFieldsLandInTheirMembers) {
    fakes::World world;
    atlas::register_kinds(world.registry);
    platform_test::ScratchFolder scratch;
    std::string path = scratch / "scene.json";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the loader opens it.
    std::ofstream(path) << kScene;
    std::string err;
    auto scene = engine::load_scene_file(path, world.context, &err);
    // Stops the test here on failure, since the lines below dereference the scene; err carries the
    // loader's reason.
    ASSERT_TRUE(scene) << err;

    auto& o = *scene->find("CameraSystem")->get_component<atlas::SmoothOrbitCam>();
    EXPECT_EQ(o.target.get(), scene->find("Target"));
    // pancamera refers to a component, so the comparison goes through the object that owns it. The
    // path in the scene and the bare name here must lead to the same object.
    EXPECT_EQ(&o.pancamera->game_object(), scene->find("Main Camera"));
    EXPECT_EQ(o.home.get(), scene->find("home"));
    EXPECT_FALSE(o.useable);
    EXPECT_FALSE(o.EnableOrbiting);
    // Same order as in kScene, with the four lower limits negated to keep the sequence rising:
    // index 4 is -yMinLimit = 15 and index 10 is -PanLimitsLeftRight.x = 21.
    const float floats[] = {o.xSpeed,
                            o.ySpeed,
                            o.distance,
                            o.distanceMin,
                            -o.yMinLimit,
                            o.yMaxLimit,
                            -o.xMinLimit,
                            o.xMaxLimit,
                            o.smoothTime,
                            o.panSpeed,
                            -o.PanLimitsLeftRight.x,
                            o.PanLimitsLeftRight.y,
                            -o.PanLimitsUpDown.x,
                            o.PanLimitsUpDown.y,
                            o.xOffset,
                            o.yOffset,
                            o.orbitingSpeed,
                            o.GroundHoverDistance,
                            o.zoomOutMin,
                            o.zoomOutMax};
    // Small whole numbers are exact in a float, so plain equality is enough. The printed index
    // gives the member's place in the array.
    for (int i = 0; i < int(std::size(floats)); ++i) EXPECT_EQ(floats[i], float(11 + i)) << i;
    EXPECT_TRUE(o.limitToXAxis && o.limitToYAxis && o.enablePanning && o.LimitPan && o.enableAutomaticOrbiting &&
                o.NoObjectsBetween && o.UiBlocksInteraction);
    EXPECT_FALSE(o.EnableGroundHovering);
    // The key is written as the name "Mouse0" in the scene and must arrive as the key constant.
    EXPECT_EQ(o.panKey, atlas::kPrimaryMouseKey);

    engine::GameObject& anchor = *scene->find("Anchor");
    auto& v = *anchor.get_component<atlas::SmoothOrbitViewchanger>();
    EXPECT_EQ(v.CamRotation, (engine::Vec3{1, 2, 3}));
    EXPECT_EQ(v.CamDistance, 4.0f);
    EXPECT_EQ(v.CamPanValues, (engine::Vec2{5, 6}));
    EXPECT_EQ(v.CamMovingSpeed, 7.0f);
    EXPECT_EQ(v.tempTarget.get(), scene->find("Target"));
    // CamMovingSpeed is 7 on SmoothOrbitViewchanger and 8 here, and CamDistance is 4 there and 9
    // on transrorm_animation, so mixing up the components of this one object would fail.
    EXPECT_EQ(anchor.get_component<atlas::SmoothOrbitViewchanger12>()->CamMovingSpeed, 8.0f);
    EXPECT_EQ(anchor.get_component<atlas::transrorm_animation>()->CamDistance, 9.0f);

    engine::GameObject& others = *scene->find("Others");
    // Only a sample of the fields on this object is compared; its other kinds are just loaded.
    EXPECT_EQ(others.get_component<atlas::TOUCHTIMING>()->selectobjname, "Femur");
    EXPECT_EQ(others.get_component<atlas::panzoomotho>()->zoomOutMax, 3.0f);
    EXPECT_EQ(others.get_component<atlas::pantaeget>()->groundZ, 4.0f);
    EXPECT_EQ(others.get_component<atlas::CameraOrbit>()->vertMove, 5.0f);
    EXPECT_EQ(others.get_component<atlas::magnitude>()->g.get(), scene->find("Target"));
}
