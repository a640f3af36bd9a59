// Start-up in parts, in one process, on the body scene: the window's GL context and the
// renderer (shaders), reading and parsing the scene file, decoding its meshes, building its
// objects and components, building the colliders, and the first frame (uploading the meshes,
// laying out and rasterising the interface's text, drawing). Each part is taken in turns over
// several loads; medians are printed. The whole, as a person sees it, is startup_bench's.
//
//   startup_parts_bench [--scene FILE] [benchmark options]
#include <benchmark/benchmark.h>
#include <unistd.h>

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

#include "atlas/kinds.hpp"
#include "engine/context.hpp"
#include "engine/io/scene_file.hpp"
#include "engine/registry.hpp"
#include "platform/desktop/gl_context.hpp"
#include "platform/gl/frame_renderer.hpp"

namespace {

using Clock = std::chrono::steady_clock;

std::string g_scene = FABRICA_SOURCE_DIR "/content/scenes/male.json";

std::string build_folder() {
    char buf[4096];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return {};
    buf[n] = 0;
    return std::filesystem::path(buf).parent_path().parent_path().string();
}

double ms_since(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void BM_StartupParts(benchmark::State& state) {
    const char* order[] = {"GL context", "renderer (shaders, fonts)", "scene file read and parsed", "meshes decoded",
                           "objects and components", "colliders", "first frame", "total",
                           "(a second frame)"};
    const char* frame_parts[] = {"  its creation and first steps", "  its collecting (text laid out)",
                                 "  its drawing (uploads)"};
    std::map<std::string, std::vector<double>> parts;
    for (auto _ : state) {
        for (int i = 0; i < 5; ++i) {
            const auto start = Clock::now();
            engine::Registry registry;
            engine::register_engine_kinds(registry);
            atlas::register_kinds(registry);
            engine::Context ctx;
            ctx.registry = &registry;
            ctx.content_roots.push_back(std::filesystem::path(g_scene).parent_path().string());
            ctx.content_roots.push_back(FABRICA_SOURCE_DIR "/content");
            ctx.content_roots.push_back(build_folder() + "/content");

            auto t = Clock::now();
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
            parts[order[0]].push_back(ms_since(t));

            // As the program makes it: smoothed edges, no multisampling.
            t = Clock::now();
            platform::FrameRenderer renderer(&ctx, 0, platform::GlslDialect::gl33, true);
            if (!renderer.init(&err)) {
                state.SkipWithError(err.c_str());
                return;
            }
            engine::set_text_measure(&renderer.text_measure());
            parts[order[1]].push_back(ms_since(t));

            t = Clock::now();
            std::ifstream in(g_scene, std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            const nlohmann::json parsed = nlohmann::json::parse(text.str());
            const double parse_ms = ms_since(t);
            parts[order[2]].push_back(parse_ms);

            // Reading again, with the meshes: what the loader does, less the parse just timed.
            t = Clock::now();
            auto data = engine::read_scene_file(g_scene, ctx, &err);
            if (!data) {
                state.SkipWithError(err.c_str());
                return;
            }
            parts[order[3]].push_back(std::max(0.0, ms_since(t) - parse_ms));

            t = Clock::now();
            auto scene = engine::build_scene(*data, ctx, &err);
            if (!scene) {
                state.SkipWithError(err.c_str());
                return;
            }
            parts[order[4]].push_back(ms_since(t));

            t = Clock::now();
            scene->prepare_physics();
            parts[order[5]].push_back(ms_since(t));

            t = Clock::now();
            scene->set_screen_size(1280, 720);
            scene->begin_frame(1.0f / 60);
            parts["  its creation and first steps"].push_back(ms_since(t));
            auto u = Clock::now();
            renderer.draw(*scene);
            parts["  its collecting (text laid out)"].push_back(ms_since(u));
            u = Clock::now();
            scene->end_frame();
            renderer.finish();
            renderer.read_pixels();  // waits for the drawing to end
            parts["  its drawing (uploads)"].push_back(ms_since(u));
            parts[order[6]].push_back(ms_since(t));
            parts[order[7]].push_back(ms_since(start));

            // For comparison: the same frame again, with everything uploaded and compiled.
            t = Clock::now();
            scene->begin_frame(1.0f / 60);
            renderer.draw(*scene);
            scene->end_frame();
            renderer.finish();
            renderer.read_pixels();
            parts[order[8]].push_back(ms_since(t));
            scene.reset();
            engine::set_text_measure(nullptr);
        }
    }
    std::printf("start-up of %s in parts (medians of 5):\n", std::filesystem::path(g_scene).filename().c_str());
    for (const char* name : order) {
        const double m = median(parts[name]);
        std::printf("  %-32s %7.1f ms   (first load %.1f ms)\n", name, m, parts[name].front());
        if (std::string(name) == "first frame")
            for (const char* f : frame_parts)
                std::printf("  %-32s %7.1f ms   (first load %.1f ms)\n", f, median(parts[f]), parts[f].front());
        std::string key = name;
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
