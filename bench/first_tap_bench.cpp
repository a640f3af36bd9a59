// The first tap after a load: how long the first ray cast of the pointer takes once the body
// scene has loaded and drawn its first frame, against the casts after it (target: under 1 ms),
// and what the collider world adds to the process's memory. Then the same for the model held
// in reserve: how long showing it takes (its meshes are decoded then), and the first tap on it
// half a second later (its colliders build meanwhile).
//
//   first_tap_bench [benchmark options]
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "bench/support/scene_setup.hpp"
#include "engine/camera.hpp"
#include "engine/io/scene_file.hpp"
#include "engine/scene.hpp"

namespace {

using Clock = std::chrono::steady_clock;

bench::SceneContext* g = nullptr;

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void BM_FirstTapAfterLoad(benchmark::State& state) {
    const std::string path = g->ctx.resolve("scenes/male.json");
    if (path.empty()) {
        state.SkipWithError("no body scene in the content folders");
        return;
    }
    double first_sum = 0, next_sum = 0, load_sum = 0, memory = 0, show_sum = 0, shown_first_sum = 0;
    int runs = 0;
    for (auto _ : state) {
        std::string err;
        const double before = bench::resident_mib();
        auto t0 = Clock::now();
        auto scene = engine::load_scene_file(path, g->ctx, &err);
        if (!scene) {
            state.SkipWithError(err.c_str());
            return;
        }
        load_sum += ms(Clock::now() - t0);
        scene->set_screen_size(1280, 720);
        scene->step(1.0f / 60.0f);
        engine::Camera* cam = scene->main_camera();
        const engine::Ray ray = cam->screen_point_to_ray({640, 420});
        auto t1 = Clock::now();
        engine::SceneHit first = scene->raycast(ray);
        first_sum += ms(Clock::now() - t1);
        memory += bench::resident_mib() - before;
        auto t2 = Clock::now();
        for (int i = 0; i < 10; ++i) benchmark::DoNotOptimize(scene->raycast(ray));
        next_sum += ms(Clock::now() - t2) / 10;
        benchmark::DoNotOptimize(first);

        // The other model, as the Female button shows it: one model out, the other in.
        engine::GameObject* male = scene->find_path("Game/Body/Model/Male");
        engine::GameObject* female = scene->find_path("Game/Body/Model/FeMale");
        if (!male || !female) {
            state.SkipWithError("no male and female model in the body scene");
            return;
        }
        auto t3 = Clock::now();
        male->set_active(false);
        female->set_active(true);
        scene->step(1.0f / 60.0f);
        show_sum += ms(Clock::now() - t3);
        // Half a second of frames, as a person takes to aim at the model just shown.
        for (int i = 0; i < 30; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
            scene->step(1.0f / 60.0f);
        }
        auto t4 = Clock::now();
        benchmark::DoNotOptimize(scene->raycast(ray));
        shown_first_sum += ms(Clock::now() - t4);
        ++runs;
    }
    state.counters["first_cast_ms"] = first_sum / runs;
    state.counters["later_cast_ms"] = next_sum / runs;
    state.counters["load_ms"] = load_sum / runs;
    state.counters["show_other_ms"] = show_sum / runs;
    state.counters["first_cast_on_other_ms"] = shown_first_sum / runs;
    std::printf(
        "first tap after a load: %.3f ms (target < 1 ms), later taps %.3f ms, load %.1f ms, "
        "scene resident %.0f MiB\n"
        "showing the model held in reserve: %.1f ms (its meshes decoded), the first tap on it half a "
        "second later %.3f ms\n",
        first_sum / runs, next_sum / runs, load_sum / runs, memory / runs, show_sum / runs, shown_first_sum / runs);
}
BENCHMARK(BM_FirstTapAfterLoad)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    bench::SceneContext setup;
    g = &setup;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    std::printf("peak resident memory of the run: %.0f MiB\n", bench::peak_mib());
    benchmark::Shutdown();
    return 0;
}
