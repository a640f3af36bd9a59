// Triangle meshes as the renderer and the colliders use them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math.hpp"

namespace engine {

struct Mesh {
    std::string name;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;     // one per position, or empty
    std::vector<Vec2> uvs;         // one per position, or empty
    std::vector<uint32_t> indices; // three per triangle
    Vec3 bounds_min, bounds_max;   // in the mesh's own space

    size_t triangle_count() const { return indices.size() / 3; }
    Vec3 center() const { return (bounds_min + bounds_max) * 0.5f; }
    void recompute_bounds();
    // Smooth normals from the triangles (area weighted).
    void recompute_normals();
};

using MeshPtr = std::shared_ptr<const Mesh>;

}  // namespace engine
