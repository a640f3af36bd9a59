#include "tools/anatomy_gen/lods.hpp"

#include <meshoptimizer.h>

#include <type_traits>
#include <vector>

namespace anatomy {

namespace {

// How far a version may stray, relative to the mesh's size: beyond this it would only be
// drawn where the part covers a few pixels, which the coarser versions before it cover well.
constexpr float kMaxRelativeError = 0.04f;
constexpr size_t kMinTriangles = 64;

double mean_edge(const std::vector<uint32_t>& indices, const std::vector<engine::Vec3>& p) {
    double sum = 0;
    for (size_t t = 0; t + 2 < indices.size(); t += 3)
        for (int k = 0; k < 3; ++k) sum += (p[indices[t + k]] - p[indices[t + (k + 1) % 3]]).length();
    return indices.empty() ? 0 : sum / double(indices.size());
}

}  // namespace

void add_levels_of_detail(engine::Mesh& mesh) {
    using engine::Vec3;
    mesh.lods.clear();
    const size_t n = mesh.positions.size();
    if (n == 0 || mesh.indices.empty()) return;
    meshopt_optimizeVertexCache(mesh.indices.data(), mesh.indices.data(), mesh.indices.size(), n);

    const float* positions = &mesh.positions[0].x;
    const float scale = meshopt_simplifyScale(positions, n, sizeof(Vec3));
    size_t previous = mesh.indices.size();
    for (float ratio : {0.7f, 0.5f, 0.35f, 0.25f, 0.17f, 0.125f, 0.0625f}) {
        const size_t target = size_t(float(mesh.indices.size()) * ratio) / 3 * 3;
        if (target < kMinTriangles * 3) break;
        std::vector<uint32_t> lod(mesh.indices.size());
        float error = 0;
        const size_t count = meshopt_simplify(lod.data(), mesh.indices.data(), mesh.indices.size(), positions, n,
                                              sizeof(Vec3), target, kMaxRelativeError, 0, &error);
        if (count == 0 || count > previous * 17 / 20) break;
        lod.resize(count);
        meshopt_optimizeVertexCache(lod.data(), lod.data(), count, n);
        const float edge = float(mean_edge(lod, mesh.positions));
        mesh.lods.push_back({std::move(lod), error * scale, edge});
        previous = count;
    }

    // Vertices in the order the full mesh first uses them; every version uses a subset of them.
    std::vector<unsigned> remap(n);
    const size_t kept = meshopt_optimizeVertexFetchRemap(remap.data(), mesh.indices.data(), mesh.indices.size(), n);
    meshopt_remapIndexBuffer(mesh.indices.data(), mesh.indices.data(), mesh.indices.size(), remap.data());
    for (engine::MeshLod& lod : mesh.lods)
        meshopt_remapIndexBuffer(lod.indices.data(), lod.indices.data(), lod.indices.size(), remap.data());
    auto reorder = [&](auto& stream) {
        using T = typename std::decay_t<decltype(stream)>::value_type;
        if (stream.size() != n) return;
        std::vector<T> out(kept);
        meshopt_remapVertexBuffer(out.data(), stream.data(), n, sizeof(T), remap.data());
        stream = std::move(out);
    };
    reorder(mesh.positions);
    reorder(mesh.normals);
    reorder(mesh.uvs);
    reorder(mesh.shade);
}

}  // namespace anatomy
