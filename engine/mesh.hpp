// Triangle meshes as the renderer and the colliders use them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math.hpp"

namespace engine {

// A coarser version of a mesh: its own triangles over the same vertices. `error` is how far, at
// most, its surface strays from the full mesh's, and `edge` its triangles' mean edge length,
// both in the mesh's own units. Shading follows the vertices' normals, so a version whose
// triangles grow large on screen loses the shading of small dents even where its surface
// stays close.
struct MeshLod {
    std::vector<uint32_t> indices;
    float error = 0;
    float edge = 0;
};

struct Mesh {
    std::string name;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;  // one per position, or empty
    std::vector<Vec2> uvs;      // one per position, or empty
    // One per position, or empty: the share of the surroundings' light that reaches the vertex,
    // 0 to 1 (baked ambient occlusion; the renderer darkens the surface by it).
    std::vector<float> shade;
    std::vector<uint32_t> indices;  // three per triangle
    Vec3 bounds_min, bounds_max;    // in the mesh's own space
    std::vector<MeshLod> lods;      // coarser and coarser; drawn where the difference is too small to see
    // A mesh decoded from a file belongs to the scene that read it, and one renderer draws it:
    // once that renderer holds its own copy, the data only drawing reads may go.
    bool drawing_data_droppable = false;
    bool drawing_data_dropped = false;

    size_t triangle_count() const { return indices.size() / 3; }
    Vec3 center() const { return (bounds_min + bounds_max) * 0.5f; }
    void recompute_bounds();
    // Smooth normals from the triangles (area weighted).
    void recompute_normals();
    // Frees the normals, texture coordinates, shade and the coarser versions' triangles. What
    // picking and choosing a version read stays: positions, triangles, bounds and each coarser
    // version's error and edge. A copy made after this draws with normals made from its
    // triangles and without coarser versions.
    void drop_drawing_data();
};

using MeshPtr = std::shared_ptr<const Mesh>;

}  // namespace engine
