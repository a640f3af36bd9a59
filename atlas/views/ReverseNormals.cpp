#include "atlas/views/ReverseNormals.hpp"

#include <utility>

#include "engine/render.hpp"

namespace atlas {

void ReverseNormals::start() {
    auto* r = game_object().get_component<engine::Renderer>();
    if (!r || !r->mesh) return;
    // Meshes are shared between objects: this object gets its own, turned inside out.
    auto inside = std::make_shared<engine::Mesh>(*r->mesh);
    for (engine::Vec3& n : inside->normals) n = n * -1.0f;
    auto turn = [](std::vector<uint32_t>& triangles) {
        for (size_t i = 0; i + 2 < triangles.size(); i += 3) std::swap(triangles[i], triangles[i + 1]);
    };
    turn(inside->indices);
    // The coarser versions are drawn in its place when it is small on screen.
    for (engine::MeshLod& lod : inside->lods) turn(lod.indices);
    r->mesh = inside;
}

}  // namespace atlas
