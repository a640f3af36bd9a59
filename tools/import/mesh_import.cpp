/*
 * Turns a mesh file into a single engine mesh in two steps. read_mesh_file has Assimp flatten the
 * scene and gathers the triangles into one vertex and index list; simplify_for_atlas then thins
 * and reorders that mesh in place. The second step takes the address of the first vertex, so it
 * needs a mesh that is not empty, which a successful read guarantees.
 */
#include "tools/import/mesh_import.hpp"

#include <cmath>

#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <meshoptimizer.h>

#include <assimp/Importer.hpp>

namespace import {

bool read_mesh_file(const std::string& path, engine::Mesh& out, std::string* error) {
    Assimp::Importer importer;
    // Pre-transforming bakes the node transforms into the vertices, which is why the loop below
    // can walk the mesh array without visiting nodes. Sorting by primitive type puts points and
    // lines into meshes of their own, which are then skipped.
    const aiScene* scene =
        importer.ReadFile(path, aiProcess_Triangulate | aiProcess_JoinIdenticalVertices |
                                    aiProcess_PreTransformVertices | aiProcess_SortByPType | aiProcess_FindDegenerates);
    if (!scene || !scene->mRootNode) {
        if (error) *error = importer.GetErrorString();
        return false;
    }
    engine::Mesh m;
    for (unsigned i = 0; i < scene->mNumMeshes; ++i) {
        const aiMesh* a = scene->mMeshes[i];
        if (!(a->mPrimitiveTypes & aiPrimitiveType_TRIANGLE)) continue;
        // Face indices count from zero within each Assimp mesh, so they are shifted by the
        // vertices already gathered: after a mesh of 100 vertices, index 5 becomes 105.
        uint32_t base = uint32_t(m.positions.size());
        for (unsigned v = 0; v < a->mNumVertices; ++v) {
            const aiVector3D& p = a->mVertices[v];
            if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
                if (error) *error = "a vertex is not a finite number";
                return false;
            }
            m.positions.push_back({p.x, p.y, p.z});
        }
        for (unsigned f = 0; f < a->mNumFaces; ++f) {
            const aiFace& face = a->mFaces[f];
            if (face.mNumIndices != 3) continue;
            for (int k = 0; k < 3; ++k) m.indices.push_back(base + face.mIndices[k]);
        }
    }
    if (m.indices.empty()) {
        if (error) *error = "no triangles";
        return false;
    }
    m.recompute_bounds();
    // Assigned only here, so a failed read leaves the caller's mesh as it was.
    out = std::move(m);
    return true;
}

void simplify_for_atlas(engine::Mesh& mesh, float ratio) {
    const size_t vertex_count = mesh.positions.size();
    const float* xyz = &mesh.positions[0].x;
    if (ratio < 1) {
        // Rounded down to whole triangles, with one as the minimum: 21 indices at 0.5 give 10,
        // then 9. The error limit may stop the simplifier before it gets there.
        size_t target = std::max<size_t>(3, size_t(double(mesh.indices.size()) * ratio) / 3 * 3);
        std::vector<uint32_t> simplified(mesh.indices.size());
        float result_error = 0;
        size_t n = meshopt_simplify(simplified.data(), mesh.indices.data(), mesh.indices.size(), xyz, vertex_count,
                                    sizeof(engine::Vec3), target, 0.005f, 0, &result_error);
        // If nothing is left after simplification, the full index list stays.
        if (n >= 3) {
            simplified.resize(n);
            mesh.indices = std::move(simplified);
        }
    }
    meshopt_optimizeVertexCache(mesh.indices.data(), mesh.indices.data(), mesh.indices.size(), vertex_count);
    // Vertex fetch order, which also drops the vertices no triangle uses any more.
    std::vector<engine::Vec3> positions(vertex_count);
    size_t kept = meshopt_optimizeVertexFetch(positions.data(), mesh.indices.data(), mesh.indices.size(),
                                              mesh.positions.data(), vertex_count, sizeof(engine::Vec3));
    positions.resize(kept);
    mesh.positions = std::move(positions);
    // Only positions were moved to the new order, so old texture coordinates would no longer match
    // their vertices.
    mesh.uvs.clear();
    mesh.recompute_normals();
    mesh.recompute_bounds();
}

}  // namespace import
