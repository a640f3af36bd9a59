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
    for (size_t i = 0; i + 2 < inside->indices.size(); i += 3) std::swap(inside->indices[i], inside->indices[i + 1]);
    r->mesh = inside;
}

}  // namespace atlas
