// One frame of camera work during an animated view change on a body-sized scene: the glide
// step of a view changer followed by the orbit camera's late step, with the obstacle line cast
// (target to rig) and the ground ray cast both on and both hitting.
//
// The scene is generated here: 330 ellipsoids of about 3,100 triangles each (some 1.03 million
// triangles) spread over a 1.8 m body's head, trunk, arms and legs, standing on a ground slab.
// The orbit target sits inside the trunk, so the obstacle cast always meets the body.
//
// Google Benchmark reports the mean per frame; the summary printed at the end gives the median
// of frames timed one by one.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

#include "atlas/camera/SmoothOrbitCam.hpp"
#include "atlas/camera/SmoothOrbitViewchanger.hpp"
#include "atlas/selection/kmain.hpp"
#include "engine/camera.hpp"
#include "engine/collider.hpp"
#include "engine/mesh.hpp"
#include "engine/primitives.hpp"
#include "engine/scene.hpp"

using namespace engine;

namespace {

constexpr int kMeshes = 330;
constexpr int kRings = 40, kSegments = 39;  // 2 * 39 * 39 + ... = 3,042 triangles

MeshPtr ellipsoid(Vec3 r) {
    auto m = std::make_shared<Mesh>();
    m->positions.push_back({0, r.y, 0});
    for (int i = 1; i < kRings; ++i) {
        float th = kPi * float(i) / kRings;
        for (int s = 0; s < kSegments; ++s) {
            float ph = 2 * kPi * float(s) / kSegments;
            m->positions.push_back(
                {r.x * std::sin(th) * std::cos(ph), r.y * std::cos(th), r.z * std::sin(th) * std::sin(ph)});
        }
    }
    m->positions.push_back({0, -r.y, 0});
    const uint32_t last = uint32_t(m->positions.size() - 1);
    auto at = [](int i, int s) { return uint32_t(1 + (i - 1) * kSegments + s % kSegments); };
    for (int s = 0; s < kSegments; ++s) {
        m->indices.insert(m->indices.end(), {0, at(1, s + 1), at(1, s)});
        m->indices.insert(m->indices.end(), {last, at(kRings - 1, s), at(kRings - 1, s + 1)});
        for (int i = 1; i + 1 < kRings; ++i)
            m->indices.insert(m->indices.end(),
                              {at(i, s), at(i, s + 1), at(i + 1, s + 1), at(i, s), at(i + 1, s + 1), at(i + 1, s)});
    }
    m->recompute_bounds();
    return m;
}

struct Region {
    Vec3 lo, hi;  // box of centres
    float rmin, rmax;
    int share;  // of every 33 meshes
};

// Head, trunk, two arms, two legs of a body 1.8 m tall centred on x = 0, facing -z.
const Region kBody[] = {
    {{-0.08f, 1.55f, -0.08f}, {0.08f, 1.75f, 0.08f}, 0.03f, 0.08f, 4},
    {{-0.16f, 0.95f, -0.1f}, {0.16f, 1.45f, 0.1f}, 0.04f, 0.14f, 11},
    {{-0.45f, 0.8f, -0.06f}, {-0.22f, 1.45f, 0.06f}, 0.03f, 0.06f, 4},
    {{0.22f, 0.8f, -0.06f}, {0.45f, 1.45f, 0.06f}, 0.03f, 0.06f, 4},
    {{-0.16f, 0.05f, -0.07f}, {-0.04f, 0.9f, 0.07f}, 0.03f, 0.08f, 5},
    {{0.04f, 0.05f, -0.07f}, {0.16f, 0.9f, 0.07f}, 0.03f, 0.08f, 5},
};

struct World {
    Scene scene;
    atlas::SmoothOrbitCam* orbit = nullptr;
    atlas::SmoothOrbitViewchanger* changer = nullptr;
    size_t triangles = 0;

    World() {
        std::mt19937 rng(7);
        GameObject& body = scene.create("Body");
        int made = 0;
        while (made < kMeshes) {
            for (const Region& reg : kBody) {
                for (int k = 0; k < reg.share && made < kMeshes; ++k, ++made) {
                    std::uniform_real_distribution<float> x(reg.lo.x, reg.hi.x), y(reg.lo.y, reg.hi.y),
                        z(reg.lo.z, reg.hi.z), r(reg.rmin, reg.rmax), a(0, 360);
                    GameObject& part = scene.create("Part" + std::to_string(made), &body);
                    part.transform().set_position({x(rng), y(rng), z(rng)});
                    part.transform().set_euler_angles({a(rng), a(rng), a(rng)});
                    MeshPtr mesh = ellipsoid({r(rng), r(rng), r(rng)});
                    triangles += mesh->triangle_count();
                    part.add_component<MeshCollider>().mesh = mesh;
                }
            }
        }
        GameObject& ground = scene.create("Ground");
        ground.transform().set_position({0, -0.01f, 0});
        ground.transform().set_local_scale({10, 0.02f, 10});
        ground.add_component<MeshCollider>().mesh = builtin_mesh("builtin:cube");

        GameObject& game = scene.create("Game");
        game.add_component<atlas::kmain>();
        GameObject& target = scene.create("Target");
        target.transform().set_position({0, 1.2f, 0});
        GameObject& rig = scene.create("CameraSystem");
        GameObject& cam = scene.create("Main Camera", &rig);
        cam.add_component<Camera>().orthographic_size = 1;
        orbit = &rig.add_component<atlas::SmoothOrbitCam>();
        orbit->target = target.ref();
        orbit->pancamera = Ref<Camera>(cam.get_component_shared<Camera>());
        orbit->distance = 3;
        orbit->distanceMin = 2.5f;
        orbit->enablePanning = true;
        orbit->NoObjectsBetween = true;
        orbit->EnableGroundHovering = true;
        orbit->GroundHoverDistance = 0.5f;
        GameObject& anchor = scene.create("Anchor");
        anchor.transform().set_position({0.05f, 1.3f, 0});
        changer = &anchor.add_component<atlas::SmoothOrbitViewchanger>();
        changer->CamRotation = {15, 40, 0};
        changer->CamDistance = 0.8f;
        changer->CamPanValues = {0.1f, -0.05f};
        changer->tempTarget = target.ref();

        scene.step(1 / 60.0f);  // creation, and the colliders built once
        changer->onclick();
    }

    // The camera work of one frame.
    void frame() {
        changer->update();
        orbit->late_update();
    }
    bool casts_hit() {
        Vec3 t = orbit->target->transform().position(), r = orbit->transform().position();
        return bool(scene.linecast(t, r)) && bool(scene.raycast({r, {0, -1, 0}}));
    }
};

World& world() {
    static World w;
    return w;
}

void BM_OrbitFrameDuringGlide(benchmark::State& state) {
    World& w = world();
    for (auto _ : state) {
        w.frame();
        benchmark::DoNotOptimize(w.orbit->rotation);
    }
}
BENCHMARK(BM_OrbitFrameDuringGlide)->Unit(benchmark::kMicrosecond);

// What a frame would pay if every collider had moved: the scene brings only moved colliders
// up to date before a cast, so a moving camera rig alone costs nothing of this.
void BM_ColliderResyncAlone(benchmark::State& state) {
    World& w = world();
    for (auto _ : state) {
        for (engine::GameObject* r : w.scene.roots()) w.scene.mark_physics_dirty(*r, true);
        benchmark::DoNotOptimize(&w.scene.physics());
    }
}
BENCHMARK(BM_ColliderResyncAlone)->Unit(benchmark::kMicrosecond);

template <class F>
double median_us(int n, F&& f) {
    using clock = std::chrono::steady_clock;
    std::vector<double> us;
    us.reserve(n);
    for (int i = 0; i < n; ++i) {
        auto t0 = clock::now();
        f();
        auto t1 = clock::now();
        us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    std::nth_element(us.begin(), us.begin() + n / 2, us.end());
    return us[n / 2];
}

void print_summary() {
    World& w = world();
    const int n = 20000;
    double frame = median_us(n, [&] { w.frame(); });
    double resync = median_us(n, [&] {
        for (engine::GameObject* r : w.scene.roots()) w.scene.mark_physics_dirty(*r, true);
        benchmark::DoNotOptimize(&w.scene.physics());
    });
    std::printf("\nscene: %d mesh colliders, %zu triangles; obstacle and ground casts hit: %s\n", kMeshes + 1,
                w.triangles + 12, w.casts_hit() ? "yes" : "no");
    std::printf("orbit late step + glide step, median of %d frames: %.2f us (limit 20 us)\n", n, frame);
    std::printf("  for comparison, a re-sync of every collider (what moving the whole body costs): %.2f us\n", resync);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    print_summary();
    benchmark::Shutdown();
    return 0;
}
