// What the ray-cast candidates in the browser share: the ray harness's scene and rays from the
// seed the native benchmark uses, its triangles in world space, and the timed pass over the rays.
#pragma once

#include <emscripten.h>

#include <random>
#include <vector>

#include "bench/support/ray_scene.hpp"

namespace bench_web {

struct HarnessScene {
    std::vector<bench::Placed> body;
    std::vector<engine::Ray> rays;
};

inline HarnessScene make_harness_scene(int ray_count) {
    std::mt19937 rng(7);
    HarnessScene s;
    s.body = bench::make_body(rng);
    s.rays = bench::body_rays(s.body, ray_count, rng);
    return s;
}

// Calls `f(a, b, c)` with the corners of every triangle of the scene, in world space.
template <class F>
void each_world_triangle(const std::vector<bench::Placed>& body, F f) {
    for (const bench::Placed& p : body) {
        const engine::Mesh& m = *p.mesh;
        for (size_t t = 0; t < m.triangle_count(); ++t) {
            engine::Vec3 c[3];
            for (int k = 0; k < 3; ++k) c[k] = p.world_from_mesh.transform_point(m.positions[m.indices[t * 3 + k]]);
            f(c[0], c[1], c[2]);
        }
    }
}

// Writes `distance(i)` (the first hit's distance along ray i, or -1 for a miss) of every ray to
// `out`; returns the milliseconds the pass took.
template <class Distance>
double time_casts(size_t rays, float* out, Distance distance) {
    const double t0 = emscripten_get_now();
    for (size_t i = 0; i < rays; ++i) out[i] = distance(i);
    return emscripten_get_now() - t0;
}

}  // namespace bench_web
