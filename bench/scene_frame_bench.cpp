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
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "atlas/kinds.hpp"
#include "engine/camera.hpp"
#include "engine/context.hpp"
#include "engine/io/scene_file.hpp"
#include "engine/registry.hpp"
#include "engine/render.hpp"
#include "engine/runner/script_runner.hpp"
#include "engine/scene_manager.hpp"
#include "engine/ui/rect.hpp"
#include "platform/desktop/espeak_tts.hpp"
#include "platform/desktop/gl_context.hpp"
#include "platform/desktop/xdg_preferences.hpp"
#include "platform/gl/frame_renderer.hpp"
#include "platform/gl/gl.hpp"
#include "platform/gl/scene_draw_list.hpp"
#include "platform/gl/ui_draw_list.hpp"

namespace {

using Clock = std::chrono::steady_clock;

// A preference file of its own, in a scratch folder removed at the end.
struct ScratchPreferences {
    std::string folder;
    std::unique_ptr<platform::XdgPreferences> store;
    ScratchPreferences() {
        std::string pattern = (std::filesystem::temp_directory_path() / "fabrica-frame-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) {
            folder = pattern;
            store = std::make_unique<platform::XdgPreferences>(folder + "/preferences.json");
        }
    }
    ~ScratchPreferences() {
        store.reset();
        std::error_code ec;
        if (!folder.empty()) std::filesystem::remove_all(folder, ec);
    }
};

struct Setup {
    int width = 1280, height = 720;
    engine::Registry registry;
    // The services a headless run of the atlas has: without them some handlers end early (the
    // model choice stores itself as a preference), and the views measured would not be the
    // ones a person reaches.
    ScratchPreferences preferences;
    platform::EspeakSpeech speech{platform::EspeakSpeech::Output::silent};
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

// The lower bound of a frame: the same triangles as the scene's frame draws (each part at the
// level of detail the frame chose), placed in the world and merged into one mesh that one call
// draws, with the same camera, shading and antialiasing and no interface.
std::unique_ptr<engine::Scene> lower_bound_scene(engine::Scene& body) {
    const platform::SceneDrawList list = platform::collect_scene_draws(body);
    auto merged = std::make_shared<engine::Mesh>();
    for (const auto* items : {&list.opaque, &list.transparent})
        for (const platform::SceneDrawItem& item : *items) {
            const engine::Mesh& m = *item.mesh;
            const auto base = static_cast<uint32_t>(merged->positions.size());
            const engine::Mat4 normal = item.model.inverse();
            for (size_t i = 0; i < m.positions.size(); ++i) {
                merged->positions.push_back(item.model.transform_point(m.positions[i]));
                const engine::Vec3 n = i < m.normals.size() ? m.normals[i] : engine::Vec3{0, 1, 0};
                // Normals map by the inverse transpose.
                merged->normals.push_back(
                    engine::Vec3{normal.at(0, 0) * n.x + normal.at(1, 0) * n.y + normal.at(2, 0) * n.z,
                                 normal.at(0, 1) * n.x + normal.at(1, 1) * n.y + normal.at(2, 1) * n.z,
                                 normal.at(0, 2) * n.x + normal.at(1, 2) * n.y + normal.at(2, 2) * n.z}
                        .normalized());
            }
            const auto& indices = item.lod >= 0 ? m.lods[size_t(item.lod)].indices : m.indices;
            for (uint32_t i : indices) merged->indices.push_back(base + i);
        }
    merged->recompute_bounds();
    auto scene = std::make_unique<engine::Scene>(&g->ctx, "lower bound");
    scene->set_screen_size(body.screen_width(), body.screen_height());
    const engine::Camera* cam = body.main_camera();
    engine::GameObject& co = scene->create("Main Camera");
    co.transform().set_position(cam->game_object().transform().position());
    co.transform().set_rotation(cam->game_object().transform().rotation());
    auto& c = co.add_component<engine::Camera>();
    c.orthographic = cam->orthographic;
    c.orthographic_size = cam->orthographic_size;
    c.field_of_view = cam->field_of_view;
    c.near_clip = cam->near_clip;
    c.far_clip = cam->far_clip;
    c.background = cam->background;
    engine::GameObject& o = scene->create("Everything");
    auto& r = o.add_component<engine::Renderer>();
    r.mesh = merged;
    auto material = std::make_shared<engine::Material>();
    material->color = {0.9f, 0.85f, 0.75f, 1};
    r.set_material(material);
    return scene;
}

// Every panel of the interface shown at once: the most the interface can ask to draw.
void open_every_panel(engine::Scene& scene) {
    for (auto& o : scene.objects())
        if (o->get_component<engine::RectTransform>()) o->set_active(true);
}

double cpu_ms() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// The default scene, loaded for one benchmark; none (and the benchmark marked skipped) when it
// is missing or does not load.
std::unique_ptr<engine::Scene> load_default_scene(benchmark::State& state) {
    if (g->scene_path.empty()) {
        state.SkipWithError("no default scene in the content folders");
        return nullptr;
    }
    std::string err;
    auto scene = engine::load_scene_file(g->scene_path, g->ctx, &err);
    if (!scene) state.SkipWithError(err.c_str());
    return scene;
}

void BM_LoadScene(benchmark::State& state) {
    for (auto _ : state) {
        auto scene = load_default_scene(state);
        if (!scene) return;
        benchmark::DoNotOptimize(scene.get());
    }
}
BENCHMARK(BM_LoadScene)->Unit(benchmark::kMillisecond)->Iterations(5);

// Argument: the multisampling of the frame, or -1 for the smoothing pass instead.
void BM_FrameOfTheDefaultScene(benchmark::State& state) {
    auto scene = load_default_scene(state);
    if (!scene) return;
    std::string err;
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

// The CPU's share of a frame of the default scene: what the scene and its interface show,
// collected into draw lists (argument 0: the scene's parts; 1: the interface's quads).
void BM_DrawListsOfTheDefaultScene(benchmark::State& state) {
    auto scene = load_default_scene(state);
    if (!scene) return;
    scene->set_screen_size(g->width, g->height);
    frame(*scene);  // loads the interface's pictures and lays out its texts
    platform::UiDrawList ui;
    size_t items = 0;
    for (auto _ : state) {
        if (state.range(0) == 0) {
            const platform::SceneDrawList list = platform::collect_scene_draws(*scene);
            items = list.opaque.size() + list.transparent.size();
        } else {
            platform::build_ui_draw_list(*scene, g->renderer->ui_assets(), ui);
            items = ui.vertices.size() / 6;
        }
    }
    state.counters[state.range(0) == 0 ? "parts" : "quads"] = double(items);
}
BENCHMARK(BM_DrawListsOfTheDefaultScene)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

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

// The lower bound is built from the meshes' own data, which a renderer otherwise lets go once it
// has its copy: this keeps it for every mesh the scene holds now.
void keep_mesh_data(engine::Scene& scene) {
    for (auto& o : scene.objects())
        for (const engine::Renderer* r : o->get_components<engine::Renderer>())
            if (r->mesh) const_cast<engine::Mesh&>(*r->mesh).drawing_data_droppable = false;
}

// Where the main thread's time goes in a frame, medians over 20: the scene's steps; draw(),
// which collects what the scene shows, hands the scene to the driver and builds the interface's
// list; the late steps; finish(), which hands over the rest; and the wait for the rasteriser.
std::string main_thread(engine::Scene& scene, platform::FrameRenderer& renderer) {
    std::vector<double> phases[5];
    for (int i = 0; i < 20; ++i) {
        auto t = Clock::now();
        auto lap = [&](int k) {
            phases[k].push_back(ms_since(t));
            t = Clock::now();
        };
        scene.begin_frame(1.0f / 60.0f);
        lap(0);
        renderer.draw(scene);
        lap(1);
        scene.end_frame();
        lap(2);
        renderer.finish();
        lap(3);
        platform::gl::glFinish();
        lap(4);
    }
    char line[256];
    std::snprintf(line, sizeof line, "steps %.2f, draw %.2f, late steps %.2f, finish %.2f, wait %.2f ms",
                  median(phases[0]), median(phases[1]), median(phases[2]), median(phases[3]), median(phases[4]));
    return line;
}

// One frame of the scene as it stands, timed in turns with its lower bound, and the lower
// bound's triangles, which must be the frame's own.
void report_frames(const char* what, engine::Scene& scene) {
    frame(scene);
    frame(scene);
    auto bound = lower_bound_scene(scene);
    const long frame_triangles = g->renderer->scene_renderer().triangles_drawn();
    platform::FrameRenderer bound_renderer(&g->ctx, g->renderer->samples(), platform::GlslDialect::gl33,
                                           g->renderer->fxaa());
    std::string err;
    if (!bound_renderer.init(&err)) std::printf("lower bound: %s\n", err.c_str());
    frame(*bound, &bound_renderer);
    // In turns, so that the load of a shared machine falls on both alike.
    // The CPU time of all the process's threads (the software renderer's included) is reported
    // too: it moves far less with the machine's load than the time on the clock does.
    std::vector<double> frames, bounds;
    double frame_cpu = 0, bound_cpu = 0;
    for (int i = 0; i < 40; ++i) {
        auto t = Clock::now();
        double c = cpu_ms();
        frame(scene);
        frames.push_back(ms_since(t));
        frame_cpu += cpu_ms() - c;
        t = Clock::now();
        c = cpu_ms();
        frame(*bound, &bound_renderer);
        bounds.push_back(ms_since(t));
        bound_cpu += cpu_ms() - c;
    }
    const std::string frame_phases = main_thread(scene, *g->renderer);
    const std::string bound_phases = main_thread(*bound, bound_renderer);
    size_t triangles = 0;
    for (size_t i = 0; i < bound->objects().size(); ++i)
        if (auto* r = bound->objects()[i]->get_component<engine::Renderer>()) triangles += r->mesh->triangle_count();
    std::printf(
        "  %s: one frame %.1f ms median (target < 16 ms), %.1f ms the best, %ld triangles\n"
        "    lower bound, the same %zu triangles in one call: %.1f ms median; the frame takes %.2fx "
        "(target < 1.3x)\n"
        "    CPU time on all threads: %.1f ms a frame, %.1f ms the lower bound's (%.2fx)\n"
        "    draw calls: %d a frame (%d of them the scene's)\n"
        "    main thread: %s; the lower bound's: %s\n",
        what, median(frames), *std::min_element(frames.begin(), frames.end()), frame_triangles, triangles,
        median(bounds), median(frames) / median(bounds), frame_cpu / 40, bound_cpu / 40, frame_cpu / bound_cpu,
        g->renderer->draw_calls(), g->renderer->scene_renderer().draw_calls(), frame_phases.c_str(),
        bound_phases.c_str());
}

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
    setup.ctx.preferences = setup.preferences.store.get();
    setup.ctx.speech = &setup.speech;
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
    // As the atlas draws: the smoothing pass unless FABRICA_ANTIALIASING=msaa.
    const char* aa = std::getenv("FABRICA_ANTIALIASING");
    const bool fxaa = !(aa && std::string(aa) == "msaa");
    setup.renderer =
        std::make_unique<platform::FrameRenderer>(&setup.ctx, fxaa ? 0 : 4, platform::GlslDialect::gl33, fxaa);
    if (!setup.renderer->init(&err)) {
        std::fprintf(stderr, "scene_frame_bench: %s\n", err.c_str());
        return 1;
    }
    engine::set_text_measure(&setup.renderer->text_measure());
    std::printf("OpenGL: %s, %d samples, %dx%d\n", setup.gl->description().c_str(), setup.renderer->samples(),
                setup.width, setup.height);

    // The two figures the atlas is held to, measured plainly before the statistics: on the scene
    // as it opens (the introduction turning the body under the view menu), and on the opening
    // view a person reaches from there (a tap ends the introduction, the male body is chosen).
    if (setup.scene_path.empty()) {
        std::printf("default scene: none in the content folders\n");
    } else {
        auto t0 = Clock::now();
        auto scene = engine::load_scene_file(setup.scene_path, setup.ctx, &err);
        const double load_ms = ms_since(t0);
        if (!scene) {
            std::printf("default scene %s: %s\n", setup.scene_path.c_str(), err.c_str());
        } else {
            std::printf("default scene %s (%s)\n  load: %.1f ms (target < 300 ms)\n", setup.scene_path.c_str(),
                        setup.renderer->fxaa() ? "fxaa" : "msaa", load_ms);
            scene->set_screen_size(setup.width, setup.height);
            keep_mesh_data(*scene);
            report_frames("as it opens", *scene);
            open_every_panel(*scene);
            frame(*scene);
            frame(*scene);
            std::printf("  draw calls with every panel open: %d (target <= 20)\n", setup.renderer->draw_calls());
        }
        engine::SceneManager scenes(setup.ctx);
        scenes.on_scene_ready = [&](engine::Scene& s) {
            s.set_screen_size(setup.width, setup.height);
            keep_mesh_data(s);
        };
        if (scenes.load_now(setup.scene_path, &err)) {
            std::ostringstream out;
            engine::ScriptRunner runner(scenes, out);
            runner.render = [&](engine::Scene& s) { setup.renderer->draw(s); };
            int line = 0;
            for (const char* step : {"tap 3 200", "click MaleChoice", "wait 2"}) runner.run_line(step, ++line);
            setup.renderer->finish();
            if (runner.errors() == 0 && scenes.current())
                report_frames("at the opening view", *scenes.current());
            else
                std::printf("  the opening view could not be reached: %s\n", out.str().c_str());
        }
        setup.ctx.scenes = nullptr;
    }
    std::fflush(stdout);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    engine::set_text_measure(nullptr);
    setup.renderer.reset();
    setup.gl.reset();
    return 0;
}
