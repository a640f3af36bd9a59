// Building the engine's own ray-cast hierarchy (the browser build's physics world), on the ray
// harness's million-triangle scene: colliders added, then the world prepared as a scene does
// while it loads. The browser's first frame waits for this. Each run also casts the harness's
// rays through the tree it built, so that a faster build that makes worse trees shows as
// slower rays ("ns_per_ray").
#include <benchmark/benchmark.h>

#include <chrono>
#include <random>
#include <vector>

#include "bench/support/ray_scene.hpp"
#include "engine/physics/bvh_world.hpp"

namespace {

struct Harness {
    std::vector<bench::Placed> body;
    std::vector<engine::Ray> rays;
    size_t triangles = 0;
};

const Harness& harness() {
    static const Harness h = [] {
        Harness out;
        std::mt19937 rng(7);
        out.body = bench::make_body(rng);
        out.rays = bench::body_rays(out.body, 20000, rng);
        for (const bench::Placed& p : out.body) out.triangles += p.mesh->triangle_count();
        return out;
    }();
    return h;
}

void BM_BvhBuild(benchmark::State& state) {
    const Harness& h = harness();
    double ray_ns = 0;
    for (auto _ : state) {
        auto world = engine::make_bvh_world();
        for (const bench::Placed& p : h.body) world->add(p.mesh, p.world_from_mesh);
        world->prepare();
        state.PauseTiming();
        const auto t0 = std::chrono::steady_clock::now();
        float sink = 0;
        for (const engine::Ray& r : h.rays) sink += world->raycast(r).distance;
        benchmark::DoNotOptimize(sink);
        ray_ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count() /
                 double(h.rays.size());
        world.reset();
        state.ResumeTiming();
    }
    state.counters["triangles"] = double(h.triangles);
    state.counters["ns_per_ray"] = ray_ns;
}

}  // namespace

BENCHMARK(BM_BvhBuild)->Unit(benchmark::kMillisecond)->MinTime(2.0);

BENCHMARK_MAIN();
