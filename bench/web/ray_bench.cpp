// The ray harness's scene in WebAssembly, for the browser benchmark (bench/web/run.mjs): the
// engine's physics world as the web build has it, and the same triangles and rays handed to
// the page, which times three-mesh-bvh on them in the same run and compares the answers.
#include <memory>
#include <vector>

#include "bench/web/ray_harness.hpp"
#include "engine/physics/physics_world.hpp"

namespace {

struct Harness {
    bench_web::HarnessScene scene;
    std::vector<float> triangles;  // nine floats a triangle, in world space
    std::vector<float> ray_data;   // origin and direction, six floats a ray
    std::unique_ptr<engine::PhysicsWorld> world;
    double build_ms = 0;
};

Harness* h = nullptr;

}  // namespace

extern "C" {

// Builds the scene, the rays and the world; returns the number of triangles.
EMSCRIPTEN_KEEPALIVE int rb_setup(int ray_count) {
    delete h;
    h = new Harness;
    h->scene = bench_web::make_harness_scene(ray_count);
    bench_web::each_world_triangle(h->scene.body, [](engine::Vec3 a, engine::Vec3 b, engine::Vec3 c) {
        h->triangles.insert(h->triangles.end(), {a.x, a.y, a.z, b.x, b.y, b.z, c.x, c.y, c.z});
    });
    for (const engine::Ray& r : h->scene.rays)
        h->ray_data.insert(h->ray_data.end(),
                           {r.origin.x, r.origin.y, r.origin.z, r.direction.x, r.direction.y, r.direction.z});
    const double t0 = emscripten_get_now();
    h->world = engine::make_default_physics_world();
    for (const bench::Placed& p : h->scene.body) h->world->add(p.mesh, p.world_from_mesh);
    (void)h->world->raycast({{0, 0, -10}, {0, 0, 1}});  // the first query builds the tree
    h->build_ms = emscripten_get_now() - t0;
    return static_cast<int>(h->triangles.size() / 9);
}

EMSCRIPTEN_KEEPALIVE float* rb_triangles() { return h->triangles.data(); }
EMSCRIPTEN_KEEPALIVE float* rb_rays() { return h->ray_data.data(); }
EMSCRIPTEN_KEEPALIVE double rb_build_ms() { return h->build_ms; }

// Casts every ray once, writing each distance (or -1 for a miss) to `out`; returns the
// milliseconds it took.
EMSCRIPTEN_KEEPALIVE double rb_cast_all(float* out) {
    return bench_web::time_casts(h->scene.rays.size(), out, [](size_t i) {
        const engine::RayHit hit = h->world->raycast(h->scene.rays[i]);
        return hit ? hit.distance : -1.0f;
    });
}

}  // extern "C"
