// The atlas's default scene headless: how long it takes to load, and how long one whole frame
// takes with everything drawn offscreen (scene, interface, batch, multisample resolve) on this
// machine's OpenGL, which is usually Mesa's software renderer. Targets: load under 300 ms, a
// frame under 16 ms. The frame figure is one to watch, not a test.
//
// The scene is content/scenes/male.json when it exists, else selection-demo. A generated scene
// of body-like size (some 300 smooth ellipsoids, about 900 000 triangles, a third of them
// see-through) is measured as well, so the renderer's own cost shows apart from the content's.
//
//   scene_frame_bench [--size WxH] [benchmark options]
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "atlas/kinds.hpp"
#include "engine/camera.hpp"
#include "engine/context.hpp"
#include "engine/io/scene_file.hpp"
#include "engine/registry.hpp"
#include "engine/render.hpp"
#include "platform/gl/gl.hpp"
#include "platform/desktop/gl_context.hpp"
#include "platform/gl/frame_renderer.hpp"

namespace {

using Clock = std::chrono::steady_clock;

struct Setup {
    int width = 1280, height = 720;
    engine::Registry registry;
    engine::Context ctx;
    std::string scene_path;
    std::unique_ptr<platform::GlContext> gl;
    std::unique_ptr<platform::FrameRenderer> renderer;
};

Setup* g = nullptr;

double ms_since(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

// The folder of the build this program belongs to (bench/ sits in it), where generated
// content lands.
std::string build_folder() {
    char buf[4096];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return {};
    buf[n] = 0;
    return std::filesystem::path(buf).parent_path().parent_path().string();
}

void frame(engine::Scene& scene, platform::FrameRenderer* renderer = nullptr) {
    if (!renderer) renderer = g->renderer.get();
    scene.begin_frame(1.0f / 60.0f);
    renderer->draw(scene);
    scene.end_frame();
    renderer->finish();
    // Wait for the drawing itself, not only for it to be queued.
    platform::gl::glFinish();
}

engine::MeshPtr ellipsoid_mesh(int rings, int segments) {
    auto m = std::make_shared<engine::Mesh>();
    for (int r = 0; r <= rings; ++r) {
        float th = engine::kPi * float(r) / float(rings);
        for (int s = 0; s <= segments; ++s) {
            float ph = 2 * engine::kPi * float(s) / float(segments);
            engine::Vec3 n{std::sin(th) * std::cos(ph), std::cos(th), std::sin(th) * std::sin(ph)};
            m->positions.push_back(n * 0.5f);
            m->normals.push_back(n);
        }
    }
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            uint32_t a = uint32_t(r * (segments + 1) + s), b = a + uint32_t(segments + 1);
            m->indices.insert(m->indices.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
    m->recompute_bounds();
    return m;
}

// Parts laid out over a 1.75 m figure: a column of trunk and head, two arms, two legs.
std::unique_ptr<engine::Scene> generated_scene() {
    auto scene = std::make_unique<engine::Scene>(&g->ctx, "generated");
    scene->set_screen_size(g->width, g->height);
    engine::GameObject& cam = scene->create("Main Camera");
    cam.transform().set_position({0, 0.95f, -5});
    auto& c = cam.add_component<engine::Camera>();
    c.orthographic_size = 1.0f;
    c.background = {0.16f, 0.2f, 0.26f, 1};
    engine::MeshPtr mesh = ellipsoid_mesh(40, 38);  // about 3000 triangles
    auto opaque = std::make_shared<engine::Material>();
    opaque->color = {0.9f, 0.85f, 0.75f, 1};
    auto xray = std::make_shared<engine::Material>();
    xray->color = {0.7f, 0.8f, 1, 0.3f};
    xray->render_mode = "transparent";
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> u(0, 1);
    for (int i = 0; i < 300; ++i) {
        engine::GameObject& o = scene->create("Part " + std::to_string(i));
        float t = u(rng);
        engine::Vec3 p;
        switch (i % 5) {
            case 0: p = {(u(rng) - 0.5f) * 0.35f, 0.9f + t * 0.8f, (u(rng) - 0.5f) * 0.2f}; break;
            case 1: p = {-0.25f - t * 0.55f, 1.45f - t * 0.2f, 0}; break;
            case 2: p = {0.25f + t * 0.55f, 1.45f - t * 0.2f, 0}; break;
            case 3: p = {-0.12f, t * 0.9f, 0}; break;
            default: p = {0.12f, t * 0.9f, 0}; break;
        }
        o.transform().set_position(p);
        o.transform().set_euler_angles({u(rng) * 360, u(rng) * 360, 0});
        o.transform().set_local_scale({0.05f + u(rng) * 0.12f, 0.05f + u(rng) * 0.2f, 0.05f + u(rng) * 0.1f});
        auto& r = o.add_component<engine::Renderer>();
        r.mesh = mesh;
        r.set_material(i % 3 == 0 ? xray : opaque);
    }
    return scene;
}

void BM_LoadScene(benchmark::State& state) {
    if (g->scene_path.empty()) {
        state.SkipWithError("no default scene in the content folders");
        return;
    }
    for (auto _ : state) {
        std::string err;
        auto scene = engine::load_scene_file(g->scene_path, g->ctx, &err);
        if (!scene) {
            state.SkipWithError(err.c_str());
            return;
        }
        benchmark::DoNotOptimize(scene.get());
    }
}
BENCHMARK(BM_LoadScene)->Unit(benchmark::kMillisecond)->Iterations(5);

// Argument: the multisampling of the frame, or -1 for the smoothing pass instead.
void BM_FrameOfTheDefaultScene(benchmark::State& state) {
    if (g->scene_path.empty()) {
        state.SkipWithError("no default scene in the content folders");
        return;
    }
    std::string err;
    auto scene = engine::load_scene_file(g->scene_path, g->ctx, &err);
    if (!scene) {
        state.SkipWithError(err.c_str());
        return;
    }
    const int samples = static_cast<int>(state.range(0));
    platform::FrameRenderer renderer(&g->ctx, std::max(samples, 0), platform::GlslDialect::gl33, samples < 0);
    if (!renderer.init(&err)) {
        state.SkipWithError(err.c_str());
        return;
    }
    scene->set_screen_size(g->width, g->height);
    frame(*scene, &renderer);  // uploads
    for (auto _ : state) frame(*scene, &renderer);
}
BENCHMARK(BM_FrameOfTheDefaultScene)->Arg(4)->Arg(2)->Arg(-1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Argument: the multisampling of the frame (the atlas uses 4).
void BM_FrameOfAGeneratedBody(benchmark::State& state) {
    auto scene = generated_scene();
    platform::FrameRenderer renderer(&g->ctx, static_cast<int>(state.range(0)));
    std::string err;
    if (!renderer.init(&err)) {
        state.SkipWithError(err.c_str());
        return;
    }
    frame(*scene, &renderer);
    for (auto _ : state) frame(*scene, &renderer);
    size_t triangles = 0;
    for (auto& o : scene->objects())
        if (auto* r = o->get_component<engine::Renderer>()) triangles += r->mesh->triangle_count();
    state.counters["triangles"] = double(triangles);
}
BENCHMARK(BM_FrameOfAGeneratedBody)->Arg(4)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    Setup setup;
    g = &setup;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--size") == 0 && i + 1 < argc) {
            std::sscanf(argv[i + 1], "%dx%d", &setup.width, &setup.height);
            for (int k = i; k + 2 <= argc; ++k) argv[k] = argv[k + 2];
            argc -= 2;
            break;
        }
    benchmark::Initialize(&argc, argv);

    engine::register_engine_kinds(setup.registry);
    atlas::register_kinds(setup.registry);
    setup.ctx.registry = &setup.registry;
    if (const char* c = std::getenv("FABRICA_CONTENT")) setup.ctx.content_roots.push_back(c);
    setup.ctx.content_roots.push_back(FABRICA_SOURCE_DIR "/content");
    setup.ctx.content_roots.push_back(build_folder() + "/content");
    for (const char* name : {"scenes/male.json", "scenes/selection-demo.json"}) {
        setup.scene_path = setup.ctx.resolve(name);
        if (!setup.scene_path.empty()) break;
    }

    platform::GlContextOptions o;
    o.headless = true;
    o.width = setup.width;
    o.height = setup.height;
    o.samples = 0;
    std::string err;
    setup.gl = platform::GlContext::create(o, &err);
    if (!setup.gl) {
        std::fprintf(stderr, "scene_frame_bench: no OpenGL context: %s\n", err.c_str());
        return 1;
    }
    setup.renderer = std::make_unique<platform::FrameRenderer>(&setup.ctx);
    if (!setup.renderer->init(&err)) {
        std::fprintf(stderr, "scene_frame_bench: %s\n", err.c_str());
        return 1;
    }
    engine::set_text_measure(&setup.renderer->text_measure());
    std::printf("OpenGL: %s, %d samples, %dx%d\n", setup.gl->description().c_str(), setup.renderer->samples(),
                setup.width, setup.height);

    // The two figures the atlas is held to, measured plainly before the statistics.
    if (setup.scene_path.empty()) {
        std::printf("default scene: none in the content folders\n");
    } else {
        auto t0 = Clock::now();
        auto scene = engine::load_scene_file(setup.scene_path, setup.ctx, &err);
        const double load_ms = ms_since(t0);
        if (!scene) {
            std::printf("default scene %s: %s\n", setup.scene_path.c_str(), err.c_str());
        } else {
            scene->set_screen_size(setup.width, setup.height);
            frame(*scene);
            frame(*scene);
            double best = 1e9;
            for (int i = 0; i < 20; ++i) {
                auto t = Clock::now();
                frame(*scene);
                best = std::min(best, ms_since(t));
            }
            std::printf("default scene %s\n  load: %.1f ms (target < 300 ms)\n  one frame: %.1f ms (target < 16 ms)\n",
                        setup.scene_path.c_str(), load_ms, best);
        }
    }
    std::fflush(stdout);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    engine::set_text_measure(nullptr);
    setup.renderer.reset();
    setup.gl.reset();
    return 0;
}
