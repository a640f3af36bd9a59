// A small camera rig scene for the camera tests: "CameraSystem" with the orbit camera, the
// orthographic "Main Camera" as its child, and a "Target" to orbit.
#pragma once

#include <memory>

#include "atlas/camera/SmoothOrbitCam.hpp"
#include "engine/camera.hpp"
#include "engine/collider.hpp"
#include "engine/primitives.hpp"
#include "engine/scene.hpp"
#include "engine/ui/rect.hpp"
#include "engine/ui/widgets.hpp"

namespace camtest {

struct Rig {
    std::unique_ptr<engine::Scene> owned;
    engine::Scene& scene;
    engine::GameObject& rig;
    engine::GameObject& cam_obj;
    engine::GameObject& target;
    engine::Camera& cam;
    atlas::SmoothOrbitCam& orbit;

    explicit Rig(engine::Scene* s = nullptr)
        : owned(s ? nullptr : std::make_unique<engine::Scene>()),
          scene(s ? *s : *owned),
          rig(scene.create("CameraSystem")),
          cam_obj(scene.create("Main Camera", &rig)),
          target(scene.create("Target")),
          cam(cam_obj.add_component<engine::Camera>()),
          orbit(rig.add_component<atlas::SmoothOrbitCam>()) {
        orbit.target = target.ref();
        orbit.EnableGroundHovering = false;  // most tests have no ground
    }

    void frame(float dt = 0.05f) { scene.step(dt); }
};

// An interface panel covering the screen rectangle [0, size] x [0, size].
inline engine::GameObject& add_ui_panel(engine::Scene& scene, float size = 200) {
    engine::GameObject& canvas = scene.create("Canvas");
    canvas.add_component<engine::Canvas>();
    auto& crt = canvas.add_component<engine::RectTransform>();
    crt.anchor_min = {0, 0};
    crt.anchor_max = {1, 1};
    crt.size_delta = {0, 0};
    engine::GameObject& panel = scene.create("Panel", &canvas);
    auto& rt = panel.add_component<engine::RectTransform>();
    rt.anchor_min = rt.anchor_max = {0, 0};
    rt.pivot = {0, 0};
    rt.size_delta = {size, size};
    panel.add_component<engine::UIImage>();
    return panel;
}

// A collider from a built-in mesh, placed and scaled.
inline engine::GameObject& add_collider(engine::Scene& scene, const char* name, const char* mesh, engine::Vec3 pos,
                                        engine::Vec3 scale = {1, 1, 1}, engine::Vec3 euler = {0, 0, 0}) {
    engine::GameObject& o = scene.create(name);
    o.transform().set_position(pos);
    o.transform().set_local_scale(scale);
    o.transform().set_euler_angles(euler);
    o.add_component<engine::MeshCollider>().mesh = engine::builtin_mesh(mesh);
    return o;
}

}  // namespace camtest
