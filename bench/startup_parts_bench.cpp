// Start-up in parts, in one process, on the body scene: the window's GL context and the
// renderer (shaders), reading and parsing the scene file, decoding its meshes, building its
// objects and components, building the colliders, and the first frame (uploading the meshes,
// laying out and rasterising the interface's text, drawing). Each part is taken in turns over
// several loads; medians are printed. The whole, as a person sees it, is startup_bench's.
//
//   startup_parts_bench [--scene FILE] [benchmark options]
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "bench/support/scene_setup.hpp"
#include "engine/context.hpp"
#include "engine/io/json_text.hpp"
#include "engine/io/scene_file.hpp"
#include "platform/desktop/gl_context.hpp"
#include "platform/gl/frame_renderer.hpp"

namespace {

using Clock = std::chrono::steady_clock;

std::string g_scene = bench::kBodyScene;

double ms_since(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void BM_StartupParts(benchmark::State& state) {
    const char* order[] = {"GL context",
                           "renderer (shaders, fonts)",
                           "scene file read and parsed",
                           "meshes decoded",
                           "objects and components",
                           "colliders",
                           "first frame",
                           "  its creation and first steps",
                           "  its collecting (text laid out)",
                           "  its drawing (uploads)",
                           "total",
                           "(a second frame)"};
    std::map<std::string, std::vector<double>> ms, mib, heap;
    for (auto _ : state) {
        for (int i = 0; i < 5; ++i) {
            const auto start = Clock::now();
            auto t = start;
            double resident = bench::resident_mib(), in_use = bench::heap_mib();
            // The time since `t` and the memory taken since the last mark go to `part`.
            auto mark = [&](const char* part, double less_ms = 0) {
                ms[part].push_back(std::max(0.0, ms_since(t) - less_ms));
                const double now = bench::resident_mib();
                mib[part].push_back(now - resident);
                resident = now;
                const double used = bench::heap_mib();
                heap[part].push_back(used - in_use);
                in_use = used;
                t = Clock::now();
            };
            bench::SceneContext setup(std::filesystem::path(g_scene).parent_path().string());
            engine::Context& ctx = setup.ctx;

            t = Clock::now();
            platform::GlContextOptions o;
            o.width = 1280;
            o.height = 720;
            o.headless = true;
            o.samples = 0;
            std::string err;
            auto gl = platform::GlContext::create(o, &err);
            if (!gl) {
                state.SkipWithError(err.c_str());
                return;
            }
            gl->make_current();
            mark(order[0]);

            // As the program makes it: smoothed edges, no multisampling.
            platform::FrameRenderer renderer(&ctx, 0, platform::GlslDialect::gl33, true);
            if (!renderer.init(&err)) {
                state.SkipWithError(err.c_str());
                return;
            }
            engine::set_text_measure(&renderer.text_measure());
            mark(order[1]);

            double parse_ms = 0;
            {
                std::ifstream in(g_scene, std::ios::binary);
                std::stringstream text;
                text << in.rdbuf();
                // As the loader reads it: the quick reader, nlohmann's parser where it refuses.
                const std::string whole = text.str();
                auto quick = engine::read_json_quickly(whole, 2200);
                const nlohmann::json parsed = quick ? std::move(*quick) : nlohmann::json::parse(whole);
                parse_ms = ms_since(t);
            }
            mark(order[2]);

            // Reading again, with the meshes: what the loader does, less the parse just timed.
            auto data = engine::read_scene_file(g_scene, ctx, &err);
            if (!data) {
                state.SkipWithError(err.c_str());
                return;
            }
            mark(order[3], parse_ms);

            auto scene = engine::build_scene(*data, ctx, &err);
            if (!scene) {
                state.SkipWithError(err.c_str());
                return;
            }
            data.reset();
            mark(order[4]);
            // As the program does once a scene is ready: its interface pictures are read on
            // threads of their own while what comes before its first frame goes on.
            renderer.prefetch_pictures(*scene);

            // The program builds these on a thread of their own once its first frame is collected.
            scene->prepare_physics();
            mark(order[5]);

            const auto frame = Clock::now();
            scene->set_screen_size(1280, 720);
            scene->begin_frame(1.0f / 60);
            mark(order[7]);
            renderer.draw(*scene);
            mark(order[8]);
            scene->end_frame();
            renderer.finish();
            renderer.read_pixels();  // waits for the drawing to end
            mark(order[9]);
            ms[order[6]].push_back(ms_since(frame));
            ms[order[10]].push_back(ms_since(start));

            // For comparison: the same frame again, with everything uploaded and compiled.
            scene->begin_frame(1.0f / 60);
            renderer.draw(*scene);
            scene->end_frame();
            renderer.finish();
            renderer.read_pixels();
            mark(order[11]);
            scene.reset();
            engine::set_text_measure(nullptr);
        }
    }
    std::printf(
        "start-up of %s in parts (medians of 5; the first load apart, and the memory it took: resident, and in use on "
        "the heap):\n",
        std::filesystem::path(g_scene).filename().c_str());
    for (const char* name : order) {
        const double m = median(ms[name]);
        std::printf("  %-32s %7.1f ms   first load %6.1f ms", name, m, ms[name].front());
        if (!mib[name].empty()) std::printf(" %+7.1f MiB (heap %+7.1f)", mib[name].front(), heap[name].front());
        std::printf("\n");
        std::string key = name;
        key.erase(0, key.find_first_not_of(' '));
        std::replace(key.begin(), key.end(), ' ', '_');
        state.counters[key.substr(0, key.find('_', 6))] = m;
    }
}
BENCHMARK(BM_StartupParts)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--scene") {
            g_scene = std::filesystem::absolute(argv[i + 1]).string();
            for (int j = i; j + 2 < argc; ++j) argv[j] = argv[j + 2];
            argc -= 2;
            break;
        }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
