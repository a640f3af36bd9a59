// The ray harness's scene in CGAL's AABB tree (header-only, Debian's libcgal-dev), compiled to
// WebAssembly: one of the candidates measured for the web build's ray casts, beside the
// engine's own hierarchy (ray_bench.cpp). Built only when CGAL's headers are installed.
#define CGAL_DISABLE_GMP 1
#define CGAL_NO_GMP 1
#define CGAL_NO_MPFR 1
#include <CGAL/AABB_traits.h>
#include <CGAL/AABB_tree.h>
#include <CGAL/AABB_triangle_primitive.h>
#include <CGAL/Simple_cartesian.h>
#include <emscripten.h>

#include <cmath>
#include <random>
#include <vector>

#include "bench/support/ray_scene.hpp"

namespace {

using K = CGAL::Simple_cartesian<double>;
using Triangles = std::vector<K::Triangle_3>;
using Primitive = CGAL::AABB_triangle_primitive<K, Triangles::const_iterator>;
using Tree = CGAL::AABB_tree<CGAL::AABB_traits<K, Primitive>>;

struct Harness {
    Triangles triangles;
    std::vector<K::Ray_3> rays;
    std::unique_ptr<Tree> tree;
    double build_ms = 0;
};
Harness* h = nullptr;

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE int cg_setup(int ray_count) {
    delete h;
    h = new Harness;
    std::mt19937 rng(7);
    auto body = bench::make_body(rng);
    auto rays = bench::body_rays(body, ray_count, rng);
    for (const bench::Placed& p : body) {
        const engine::Mesh& m = *p.mesh;
        for (size_t t = 0; t < m.triangle_count(); ++t) {
            K::Point_3 c[3];
            for (int k = 0; k < 3; ++k) {
                engine::Vec3 v = p.world_from_mesh.transform_point(m.positions[m.indices[t * 3 + k]]);
                c[k] = K::Point_3(v.x, v.y, v.z);
            }
            h->triangles.emplace_back(c[0], c[1], c[2]);
        }
    }
    for (const engine::Ray& r : rays)
        h->rays.emplace_back(K::Point_3(r.origin.x, r.origin.y, r.origin.z),
                             K::Vector_3(r.direction.x, r.direction.y, r.direction.z));
    const double t0 = emscripten_get_now();
    h->tree = std::make_unique<Tree>(h->triangles.begin(), h->triangles.end());
    h->tree->build();
    h->build_ms = emscripten_get_now() - t0;
    return static_cast<int>(h->triangles.size());
}

EMSCRIPTEN_KEEPALIVE double cg_build_ms() { return h->build_ms; }

// Distances (or -1) of each ray's first hit into `out`; returns the milliseconds it took.
EMSCRIPTEN_KEEPALIVE double cg_cast_all(float* out) {
    const double t0 = emscripten_get_now();
    for (size_t i = 0; i < h->rays.size(); ++i) {
        const K::Ray_3& ray = h->rays[i];
        auto hit = h->tree->first_intersection(ray);
        float d = -1;
        if (hit) {
            if (const K::Point_3* p = boost::get<K::Point_3>(&hit->first))
                d = static_cast<float>(std::sqrt(CGAL::squared_distance(ray.source(), *p)));
            else if (const K::Segment_3* s = boost::get<K::Segment_3>(&hit->first))
                d = static_cast<float>(std::sqrt(std::min(CGAL::squared_distance(ray.source(), s->source()),
                                                          CGAL::squared_distance(ray.source(), s->target()))));
        }
        out[i] = d;
    }
    return emscripten_get_now() - t0;
}

}  // extern "C"
