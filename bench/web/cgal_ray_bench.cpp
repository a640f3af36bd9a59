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

#include <cmath>
#include <memory>
#include <vector>

#include "bench/web/ray_harness.hpp"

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
    const bench_web::HarnessScene scene = bench_web::make_harness_scene(ray_count);
    bench_web::each_world_triangle(scene.body, [](engine::Vec3 a, engine::Vec3 b, engine::Vec3 c) {
        h->triangles.emplace_back(K::Point_3(a.x, a.y, a.z), K::Point_3(b.x, b.y, b.z), K::Point_3(c.x, c.y, c.z));
    });
    for (const engine::Ray& r : scene.rays)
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
    return bench_web::time_casts(h->rays.size(), out, [](size_t i) {
        const K::Ray_3& ray = h->rays[i];
        auto hit = h->tree->first_intersection(ray);
        if (!hit) return -1.0f;
        if (const K::Point_3* p = boost::get<K::Point_3>(&hit->first))
            return static_cast<float>(std::sqrt(CGAL::squared_distance(ray.source(), *p)));
        if (const K::Segment_3* s = boost::get<K::Segment_3>(&hit->first))
            return static_cast<float>(std::sqrt(std::min(CGAL::squared_distance(ray.source(), s->source()),
                                                         CGAL::squared_distance(ray.source(), s->target()))));
        return -1.0f;
    });
}

}  // extern "C"
