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
    // The material's values as they were when the list was made: the list may be drawn after
    // the frame's late steps have changed the material.
    engine::Color color;  // as displayed; the alpha only counts for see-through parts
    engine::TexturePtr texture;
    engine::Mat4 model;
    int lod = -1;  // the mesh's level of detail drawn, -1 for the full mesh
    // Once drawn, the list only remembers its meshes (see forget_meshes).
    std::weak_ptr<const engine::Mesh> remembered_mesh;
    float depth = 0;  // of the bounds' centre along the view direction
};

struct SceneDrawList {
    bool has_camera = false;
    bool orthographic = true;
    engine::Mat4 view, projection;
    engine::Color background = engine::Color::black();
    std::vector<SceneDrawItem> opaque, transparent;
    // The screen rectangle, in pixels from the lower left, that holds every part drawn (or is
    // empty), and how many parts were left out for lying wholly outside the view.
    int min_x = 0, min_y = 0, max_x = 0, max_y = 0;
    int culled = 0;
};

// Every active, enabled renderer with a mesh and a material whose bounds reach into the view.
// A see-through material with no opacity at all (the hidden material) draws nothing and is
// left out. Each mesh is drawn at its coarsest level of detail whose surface strays by at most
// `lod_pixels` on screen and whose triangles' edges span at most `lod_edge_pixels`. The stray
// keeps outlines where they were; the edge bound only keeps the shading of large, nearly flat
// surfaces from being spread over long triangles, since shading is interpolated between corners.
constexpr float kLodPixels = 0.5f;
constexpr float kLodEdgePixels = 12.0f;
SceneDrawList collect_scene_draws(const engine::Scene& scene, float lod_pixels = kLodPixels,
                                  float lod_edge_pixels = kLodEdgePixels);

// Lets go of the list's meshes, keeping only what tells them apart from others: a list kept to
// compare with must not keep meshes alive that everything else has dropped.
void forget_meshes(SceneDrawList& list);
// The item's mesh, kept or remembered; null once a remembered mesh is gone.
const engine::Mesh* mesh_of(const SceneDrawItem& item);

}  // namespace platform
