// The ray harness's scene in WebAssembly, for the browser benchmark (bench/web/run.mjs): the
// engine's physics world as the web build has it, and the same triangles and rays handed to
// the page, which times three-mesh-bvh on them in the same run and compares the answers.
#include <emscripten.h>

#include <random>
#include <vector>

#include "bench/support/ray_scene.hpp"
#include "engine/physics/physics_world.hpp"

namespace {

struct Harness {
    std::vector<bench::Placed> body;
    std::vector<engine::Ray> rays;
    std::vector<float> triangles;  // nine floats a triangle, in world space
    std::vector<float> ray_data;   // origin and direction, six floats a ray
    std::unique_ptr<engine::PhysicsWorld> world;
    double build_ms = 0;
};

Harness* h = nullptr;

}  // namespace

extern "C" {

// Builds the scene, the rays and the world (as the native benchmark does, from the same seed);
// returns the number of triangles.
EMSCRIPTEN_KEEPALIVE int rb_setup(int ray_count) {
    delete h;
    h = new Harness;
    std::mt19937 rng(7);
    h->body = bench::make_body(rng);
    h->rays = bench::body_rays(h->body, ray_count, rng);
    for (const bench::Placed& p : h->body) {
        const engine::Mesh& m = *p.mesh;
        for (size_t t = 0; t < m.triangle_count(); ++t)
            for (int k = 0; k < 3; ++k) {
                engine::Vec3 v = p.world_from_mesh.transform_point(m.positions[m.indices[t * 3 + k]]);
                h->triangles.insert(h->triangles.end(), {v.x, v.y, v.z});
            }
    }
    for (const engine::Ray& r : h->rays)
        h->ray_data.insert(h->ray_data.end(),
                           {r.origin.x, r.origin.y, r.origin.z, r.direction.x, r.direction.y, r.direction.z});
    const double t0 = emscripten_get_now();
    h->world = engine::make_default_physics_world();
    for (const bench::Placed& p : h->body) h->world->add(p.mesh, p.world_from_mesh);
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
    const double t0 = emscripten_get_now();
    for (size_t i = 0; i < h->rays.size(); ++i) {
        engine::RayHit hit = h->world->raycast(h->rays[i]);
        out[i] = hit ? hit.distance : -1.0f;
    }
    return emscripten_get_now() - t0;
}

}  // extern "C"
