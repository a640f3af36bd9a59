/*
 * Derives a mesh's bounds and smooth normals from its positions and triangles, and releases the
 * data that only drawing reads.
 */
#include "engine/mesh.hpp"

namespace engine {

void Mesh::recompute_bounds() {
    if (positions.empty()) {
        bounds_min = bounds_max = {};
        return;
    }
    bounds_min = bounds_max = positions[0];
    for (const Vec3& p : positions) {
        bounds_min = Vec3::min(bounds_min, p);
        bounds_max = Vec3::max(bounds_max, p);
    }
}

void Mesh::recompute_normals() {
    normals.assign(positions.size(), Vec3{});
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        // The cross product is twice the triangle's area long, so summing it unnormalised gives
        // larger triangles more weight.
        Vec3 n = Vec3::cross(positions[b] - positions[a], positions[c] - positions[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (Vec3& n : normals) n = n.normalized();
}

void Mesh::drop_drawing_data() {
    // Swapping with an empty vector releases the memory; clear() would keep the capacity.
    std::vector<Vec3>().swap(normals);
    std::vector<Vec2>().swap(uvs);
    std::vector<float>().swap(shade);
    for (MeshLod& lod : lods) std::vector<uint32_t>().swap(lod.indices);
    drawing_data_dropped = true;
}

}  // namespace engine
