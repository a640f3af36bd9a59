// The first tap after a load: how long the first ray cast of the pointer takes once the body
// scene has loaded and drawn its first frame, against the casts after it (target: under 1 ms),
// and what the collider world adds to the process's memory.
//
//   first_tap_bench [benchmark options]
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "atlas/kinds.hpp"
#include "engine/camera.hpp"
#include "engine/context.hpp"
#include "engine/io/scene_file.hpp"
#include "engine/registry.hpp"
#include "engine/scene.hpp"

namespace {

using Clock = std::chrono::steady_clock;

std::string build_folder() {
    char buf[4096];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return {};
    buf[n] = 0;
    return std::filesystem::path(buf).parent_path().parent_path().string();
}

// Resident memory now, in MiB.
double resident_mib() {
    std::ifstream in("/proc/self/statm");
    long pages = 0, resident = 0;
    in >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double peak_mib() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024.0;
}

struct Setup {
    engine::Registry registry;
    engine::Context ctx;
    std::string path;
};
Setup* g = nullptr;

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void BM_FirstTapAfterLoad(benchmark::State& state) {
    if (g->path.empty()) {
        state.SkipWithError("no body scene in the content folders");
        return;
    }
    double first_sum = 0, next_sum = 0, load_sum = 0, memory = 0;
    int runs = 0;
    for (auto _ : state) {
        std::string err;
        const double before = resident_mib();
        auto t0 = Clock::now();
        auto scene = engine::load_scene_file(g->path, g->ctx, &err);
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
        memory += resident_mib() - before;
        auto t2 = Clock::now();
        for (int i = 0; i < 10; ++i) benchmark::DoNotOptimize(scene->raycast(ray));
        next_sum += ms(Clock::now() - t2) / 10;
        benchmark::DoNotOptimize(first);
        ++runs;
    }
    state.counters["first_cast_ms"] = first_sum / runs;
    state.counters["later_cast_ms"] = next_sum / runs;
    state.counters["load_ms"] = load_sum / runs;
    std::printf(
        "first tap after a load: %.3f ms (target < 1 ms), later taps %.3f ms, load %.1f ms, "
        "scene resident %.0f MiB\n",
        first_sum / runs, next_sum / runs, load_sum / runs, memory / runs);
}
BENCHMARK(BM_FirstTapAfterLoad)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    Setup setup;
    g = &setup;
    benchmark::Initialize(&argc, argv);
    engine::register_engine_kinds(setup.registry);
    atlas::register_kinds(setup.registry);
    setup.ctx.registry = &setup.registry;
    setup.ctx.content_roots.push_back(FABRICA_SOURCE_DIR "/content");
    setup.ctx.content_roots.push_back(build_folder() + "/content");
    setup.path = setup.ctx.resolve("scenes/male.json");
    benchmark::RunSpecifiedBenchmarks();
    std::printf("peak resident memory of the run: %.0f MiB\n", peak_mib());
    benchmark::Shutdown();
    return 0;
}
