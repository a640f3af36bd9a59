// Ray casts on a body-sized scene: the engine's physics world against raw Embree calls on the
// same rays, and against the brute-force reference on a few of them; plus the time to build
// the colliders of the whole scene, and the cost of moving a collider between casts.
//
// The scene and the rays are the harness's (bench/support/ray_scene.hpp): about 1.06 million
// triangles in some 300 parts of a body, rays from an orthographic camera looking at it.
//
// The raw baseline is the scene as one would hand it to Embree directly: one geometry per part,
// all in one scene. A second raw scene has one instance per part over a tree per mesh, which is
// what the engine's world falls back to for parts that move.
//
// Google Benchmark reports the mean time per ray of each kind; the summary printed at the end
// gives the median time per ray (each ray timed alone, best of three passes, less the cost of
// reading the clock) and the ratios.
#include <benchmark/benchmark.h>
#include <embree3/rtcore.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <vector>

#include "bench/support/ray_scene.hpp"
#include "engine/math.hpp"
#include "engine/mesh.hpp"
#include "engine/physics/bvh_world.hpp"
#include "engine/physics/physics_world.hpp"

using namespace engine;
using bench::body_rays;
using bench::make_body;
using bench::Placed;

namespace {

constexpr int kRays = 10000;
constexpr int kBruteRays = 50;
constexpr float kInf = std::numeric_limits<float>::infinity();

// ---- raw Embree scenes built directly ---------------------------------------------------

struct RawScene {
    RTCDevice device = nullptr;
    RTCScene top = nullptr;
    std::vector<RTCScene> parts;
    ~RawScene() {
        for (RTCScene s : parts) rtcReleaseScene(s);
        if (top) rtcReleaseScene(top);
        if (device) rtcReleaseDevice(device);
    }
};

RTCGeometry triangles(RTCDevice device, const Mesh& m, const Mat4* place) {
    // As the engine's world does: copied into Embree's buffers, built at high quality.
    RTCGeometry g = rtcNewGeometry(device, RTC_GEOMETRY_TYPE_TRIANGLE);
    auto* v = static_cast<float*>(rtcSetNewGeometryBuffer(g, RTC_BUFFER_TYPE_VERTEX, 0, RTC_FORMAT_FLOAT3,
                                                          3 * sizeof(float), m.positions.size()));
    for (size_t i = 0; i < m.positions.size(); ++i) {
        Vec3 p = place ? place->transform_point(m.positions[i]) : m.positions[i];
        v[3 * i] = p.x;
        v[3 * i + 1] = p.y;
        v[3 * i + 2] = p.z;
    }
    auto* ix = static_cast<uint32_t*>(rtcSetNewGeometryBuffer(g, RTC_BUFFER_TYPE_INDEX, 0, RTC_FORMAT_UINT3,
                                                              3 * sizeof(uint32_t), m.triangle_count()));
    std::copy(m.indices.begin(), m.indices.begin() + m.triangle_count() * 3, ix);
    rtcSetGeometryBuildQuality(g, RTC_BUILD_QUALITY_HIGH);
    rtcCommitGeometry(g);
    return g;
}

// All triangles moved into world space, one geometry per mesh, in one scene.
std::unique_ptr<RawScene> build_raw_flat(const std::vector<Placed>& body) {
    auto raw = std::make_unique<RawScene>();
    raw->device = rtcNewDevice(nullptr);
    raw->top = rtcNewScene(raw->device);
    rtcSetSceneFlags(raw->top, RTC_SCENE_FLAG_ROBUST);
    rtcSetSceneBuildQuality(raw->top, RTC_BUILD_QUALITY_HIGH);
    for (const Placed& p : body) {
        RTCGeometry g = triangles(raw->device, *p.mesh, &p.world_from_mesh);
        rtcAttachGeometry(raw->top, g);
        rtcReleaseGeometry(g);
    }
    rtcCommitScene(raw->top);
    return raw;
}

// An instance per part over a tree per mesh, each tree built in its part's place (as the
// engine's world builds trees for parts that move).
std::unique_ptr<RawScene> build_raw_instanced(const std::vector<Placed>& body) {
    auto raw = std::make_unique<RawScene>();
    raw->device = rtcNewDevice(nullptr);
    raw->top = rtcNewScene(raw->device);
    rtcSetSceneFlags(raw->top, RTC_SCENE_FLAG_ROBUST);
    for (const Placed& p : body) {
        RTCScene part = rtcNewScene(raw->device);
        rtcSetSceneFlags(part, RTC_SCENE_FLAG_ROBUST);
        rtcSetSceneBuildQuality(part, RTC_BUILD_QUALITY_HIGH);
        RTCGeometry g = triangles(raw->device, *p.mesh, &p.world_from_mesh);
        rtcAttachGeometry(part, g);
        rtcReleaseGeometry(g);
        rtcCommitScene(part);
        raw->parts.push_back(part);
        RTCGeometry inst = rtcNewGeometry(raw->device, RTC_GEOMETRY_TYPE_INSTANCE);
        rtcSetGeometryInstancedScene(inst, part);
        const Mat4 identity;
        rtcSetGeometryTransform(inst, 0, RTC_FORMAT_FLOAT4X4_COLUMN_MAJOR, identity.m);
        rtcCommitGeometry(inst);
        rtcAttachGeometry(raw->top, inst);
        rtcReleaseGeometry(inst);
    }
    rtcCommitScene(raw->top);
    return raw;
}

float raw_cast(RTCScene scene, const Ray& ray) {
    RTCIntersectContext context;
    rtcInitIntersectContext(&context);
    RTCRayHit rh;
    rh.ray.org_x = ray.origin.x;
    rh.ray.org_y = ray.origin.y;
    rh.ray.org_z = ray.origin.z;
    rh.ray.dir_x = ray.direction.x;
    rh.ray.dir_y = ray.direction.y;
    rh.ray.dir_z = ray.direction.z;
    rh.ray.tnear = 0;
    rh.ray.tfar = kInf;
    rh.ray.time = 0;
    rh.ray.mask = 0xffffffffu;
    rh.ray.id = 0;
    rh.ray.flags = 0;
    rh.hit.geomID = RTC_INVALID_GEOMETRY_ID;
    rh.hit.instID[0] = RTC_INVALID_GEOMETRY_ID;
    rtcIntersect1(scene, &context, &rh);
    return rh.hit.geomID == RTC_INVALID_GEOMETRY_ID ? -1 : rh.ray.tfar;
}

// ---- the run's shared state ---------------------------------------------------------------

struct Setup {
    std::vector<Placed> body;
    size_t triangles = 0;
    std::vector<Ray> rays;
    std::unique_ptr<PhysicsWorld> engine, engine_moved, brute, bvh;
    std::unique_ptr<RawScene> raw_flat, raw_instanced;
    double build_cold_ms = 0, build_warm_ms = 0;
};
Setup* g = nullptr;

using Clock = std::chrono::steady_clock;
double ms_since(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

std::unique_ptr<PhysicsWorld> build_engine_world(const std::vector<Placed>& body) {
    auto w = make_default_physics_world();
    for (const Placed& p : body) w->add(p.mesh, p.world_from_mesh);
    (void)w->raycast({{0, 0, -10}, {0, 0, 1}});  // the first query builds the trees
    return w;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Median over rays of each ray's best time (ns) over `passes` passes.
double median_ns_per_ray(size_t count, const std::function<float(const Ray&)>& cast, int passes = 3) {
    std::vector<double> best(count, 1e30), clock_cost;
    volatile float sink = 0;
    for (int i = 0; i < 1000; ++i) {
        auto t0 = Clock::now();
        auto t1 = Clock::now();
        clock_cost.push_back(std::chrono::duration<double, std::nano>(t1 - t0).count());
    }
    double overhead = median(clock_cost);
    for (int pass = 0; pass < passes; ++pass)
        for (size_t i = 0; i < count; ++i) {
            auto t0 = Clock::now();
            float d = cast(g->rays[i]);
            auto t1 = Clock::now();
            sink = sink + d;
            best[i] = std::min(best[i], std::chrono::duration<double, std::nano>(t1 - t0).count() - overhead);
        }
    return median(best);
}

float engine_cast(const Ray& r) {
    RayHit h = g->engine->raycast(r);
    return h ? h.distance : -1;
}
float engine_moved_cast(const Ray& r) {
    RayHit h = g->engine_moved->raycast(r);
    return h ? h.distance : -1;
}
float bvh_cast(const Ray& r) {
    RayHit h = g->bvh->raycast(r);
    return h ? h.distance : -1;
}
float brute_cast(const Ray& r) {
    RayHit h = g->brute->raycast(r);
    return h ? h.distance : -1;
}

// ---- Google Benchmark cases ----------------------------------------------------------------

void BM_EngineRaycast(benchmark::State& state) {
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(g->engine->raycast(g->rays[i]));
        i = (i + 1) % g->rays.size();
    }
    state.SetItemsProcessed(state.iterations());
}
void BM_EngineRaycastAllMoved(benchmark::State& state) {
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(g->engine_moved->raycast(g->rays[i]));
        i = (i + 1) % g->rays.size();
    }
    state.SetItemsProcessed(state.iterations());
}
void BM_RawEmbreeFlat(benchmark::State& state) {
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(raw_cast(g->raw_flat->top, g->rays[i]));
        i = (i + 1) % g->rays.size();
    }
    state.SetItemsProcessed(state.iterations());
}
void BM_RawEmbreeInstanced(benchmark::State& state) {
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(raw_cast(g->raw_instanced->top, g->rays[i]));
        i = (i + 1) % g->rays.size();
    }
    state.SetItemsProcessed(state.iterations());
}
void BM_BruteForceRaycast(benchmark::State& state) {
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(g->brute->raycast(g->rays[i]));
        i = (i + 1) % kBruteRays;
    }
    state.SetItemsProcessed(state.iterations());
}
// One part sways between two poses, and one ray is cast after each step, as a frame would.
void BM_MoveOneThenCast(benchmark::State& state) {
    const Placed& p = g->body[0];
    Mat4 poses[2] = {p.world_from_mesh, Mat4::trs({0.01f, 0, 0}, Quat::identity(), {1, 1, 1}) * p.world_from_mesh};
    size_t i = 0;
    for (auto _ : state) {
        g->engine->set_transform(0, poses[i & 1]);
        benchmark::DoNotOptimize(g->engine->raycast(g->rays[i % g->rays.size()]));
        ++i;
    }
    g->engine->set_transform(0, p.world_from_mesh);
}
void BM_BuildColliders(benchmark::State& state) {
    for (auto _ : state) {
        auto w = build_engine_world(g->body);
        state.PauseTiming();
        w.reset();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_EngineRaycast);
BENCHMARK(BM_RawEmbreeFlat);
BENCHMARK(BM_EngineRaycastAllMoved);
BENCHMARK(BM_RawEmbreeInstanced);
BENCHMARK(BM_BruteForceRaycast)->Unit(benchmark::kMillisecond)->MinTime(0.3);
BENCHMARK(BM_MoveOneThenCast);
BENCHMARK(BM_BuildColliders)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Setup setup;
    g = &setup;

    std::mt19937 rng(7);
    setup.body = make_body(rng);
    for (const Placed& p : setup.body) setup.triangles += p.mesh->triangle_count();

    // Built first, while nothing else runs: the cold figure includes starting Embree.
    auto t0 = Clock::now();
    setup.engine = build_engine_world(setup.body);
    setup.build_cold_ms = ms_since(t0);
    std::vector<double> warm;
    for (int i = 0; i < 5; ++i) {
        auto t = Clock::now();
        auto w = build_engine_world(setup.body);
        warm.push_back(ms_since(t));
    }
    setup.build_warm_ms = median(warm);

    setup.raw_flat = build_raw_flat(setup.body);
    setup.raw_instanced = build_raw_instanced(setup.body);
    // The engine's own hierarchy, which the web build uses (no Embree there), timed natively.
    auto tb = Clock::now();
    setup.bvh = make_bvh_world();
    for (const Placed& p : setup.body) setup.bvh->add(p.mesh, p.world_from_mesh);
    (void)setup.bvh->raycast({{0, 0, -10}, {0, 0, 1}});
    const double bvh_build_ms = ms_since(tb);
    setup.brute = make_brute_force_world();
    for (const Placed& p : setup.body) setup.brute->add(p.mesh, p.world_from_mesh);
    // A world whose every collider has been moved once since it was built: each is then an
    // instance of its mesh's own tree.
    setup.engine_moved = build_engine_world(setup.body);
    for (ColliderId id = 0; id < setup.body.size(); ++id)
        setup.engine_moved->set_transform(id, setup.body[id].world_from_mesh);

    setup.rays = body_rays(setup.body, kRays, rng);

    auto differ = [](float a, float b) { return (a >= 0) != (b >= 0) || std::fabs(a - b) > 1e-4f * std::max(1.0f, a); };
    int hits = 0, disagree = 0, moved_disagree = 0, brute_disagree = 0, bvh_disagree = 0;
    for (int i = 0; i < kRays; ++i) {
        float e = engine_cast(setup.rays[i]), f = raw_cast(setup.raw_flat->top, setup.rays[i]);
        hits += e >= 0;
        disagree += differ(e, f);
        moved_disagree += differ(engine_moved_cast(setup.rays[i]), f);
        bvh_disagree += differ(bvh_cast(setup.rays[i]), f);
    }
    for (int i = 0; i < kBruteRays; ++i)
        brute_disagree += differ(engine_cast(setup.rays[i]), brute_cast(setup.rays[i]));

    benchmark::RunSpecifiedBenchmarks();

    double engine_ns = median_ns_per_ray(kRays, engine_cast);
    double flat_ns = median_ns_per_ray(kRays, [](const Ray& r) { return raw_cast(g->raw_flat->top, r); });
    double moved_ns = median_ns_per_ray(kRays, engine_moved_cast);
    double inst_ns = median_ns_per_ray(kRays, [](const Ray& r) { return raw_cast(g->raw_instanced->top, r); });
    double brute_ns = median_ns_per_ray(kBruteRays, brute_cast, 1);
    double bvh_ns = median_ns_per_ray(kRays, bvh_cast);

    // Parts switched off, as hiding and isolating do: every other part, then all but one in ten.
    auto switch_parts = [&](auto off) {
        for (ColliderId id = 0; id < setup.body.size(); ++id) {
            setup.engine->set_enabled(id, !off(id));
            setup.brute->set_enabled(id, !off(id));
        }
        int wrong = 0;
        for (int i = 0; i < kBruteRays; ++i) wrong += differ(engine_cast(setup.rays[i]), brute_cast(setup.rays[i]));
        brute_disagree += wrong;
        return median_ns_per_ray(kRays, engine_cast);
    };
    double half_off_ns = switch_parts([](ColliderId id) { return id % 2 == 1; });
    double most_off_ns = switch_parts([](ColliderId id) { return id % 10 != 0; });
    switch_parts([](ColliderId) { return false; });

    std::printf("\n== ray casts on a body-sized scene ==\n");
    std::printf("scene: %zu meshes, %zu triangles; %d rays, %.1f%% hitting\n", setup.body.size(), setup.triangles,
                kRays, 100.0 * hits / kRays);
    std::printf(
        "build colliders, whole scene: %.1f ms first (with Embree start-up), %.1f ms median of 5 "
        "(target <= 300)\n",
        setup.build_cold_ms, setup.build_warm_ms);
    std::printf("median per ray:\n");
    std::printf("  engine interface                      %9.0f ns (target <= 1000)\n", engine_ns);
    std::printf("  raw Embree, one scene                 %9.0f ns\n", flat_ns);
    std::printf("  engine, every collider moved once     %9.0f ns\n", moved_ns);
    std::printf("  raw Embree, an instance per part      %9.0f ns\n", inst_ns);
    std::printf("  engine, every other part switched off %9.0f ns\n", half_off_ns);
    std::printf("  engine, 9 parts in 10 switched off    %9.0f ns\n", most_off_ns);
    std::printf("  brute force (%d rays)                 %9.0f ns\n", kBruteRays, brute_ns);
    std::printf(
        "  engine's own hierarchy (web build's)  %9.0f ns (built in %.0f ms; %d of %d answers differ from raw "
        "Embree)\n",
        bvh_ns, bvh_build_ms, bvh_disagree, kRays);
    std::printf(
        "ratios: engine / raw %.2f (target <= 1.5); moved engine / raw instanced %.2f; "
        "brute force / engine %.0f\n",
        engine_ns / flat_ns, moved_ns / inst_ns, brute_ns / engine_ns);
    std::printf(
        "answers that differ from raw Embree: engine %d, moved engine %d of %d rays; "
        "from brute force: engine %d of %d (in each of four states)\n",
        disagree, moved_disagree, kRays, brute_disagree, kBruteRays);
    setup.engine.reset();
    setup.engine_moved.reset();
    setup.bvh.reset();
    g = nullptr;
    benchmark::Shutdown();
    return 0;
}
