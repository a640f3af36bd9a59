// What the main camera sees this frame, in drawing order: opaque parts nearest first (so that
// the depth test discards most hidden fragments early), then see-through parts farthest first
// (so that what lies behind them is already there to blend with). Built on the CPU.
#pragma once

#include <vector>

#include "engine/render.hpp"
#include "engine/scene.hpp"

namespace platform {

struct SceneDrawItem {
    const engine::Renderer* renderer = nullptr;
    engine::MeshPtr mesh;
    const engine::Material* material = nullptr;
    engine::Mat4 model;
    float depth = 0;  // of the bounds' centre along the view direction
};

struct SceneDrawList {
    bool has_camera = false;
    bool orthographic = true;
    engine::Mat4 view, projection;
    engine::Color background = engine::Color::black();
    std::vector<SceneDrawItem> opaque, transparent;
};

// Every active, enabled renderer with a mesh and a material. A see-through material with no
// opacity at all (the hidden material) draws nothing and is left out.
SceneDrawList collect_scene_draws(const engine::Scene& scene);

}  // namespace platform
