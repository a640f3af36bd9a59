// fabrica: the atlas in a window, or headless under a script.
//
//   fabrica [--scene FILE | --open PICTURE.png] [--size WxH]
//   fabrica --headless [--scene FILE | --open PICTURE.png] [--script FILE|-] [--frame-time S] [--size WxH]
//           [--density D] [--log]
//   fabrica import DIR --out OUT [options]   (an anatomy data set made into a scene)
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

#include "atlas/drawing/picture_view.hpp"
#include "atlas/kinds.hpp"
#include "engine/context.hpp"
#include "engine/io/scene_read_ahead.hpp"
#include "engine/log.hpp"
#include "engine/registry.hpp"
#include "engine/runner/script_runner.hpp"
#include "engine/scene_manager.hpp"
#include "platform/desktop/app_host.hpp"
#include "platform/io/png_notes.hpp"
#include "program/build_settings.hpp"
#include "program/monkey_run.hpp"
#include "tools/import/importer.hpp"

namespace {

struct Options {
    bool headless = false;
    std::string scene;
    std::string script;
    std::string open;  // a picture whose view to open
    bool size_given = false;
    float frame_time = 1.0f / 60.0f;
    int width = 1280, height = 720;
    std::string density;  // physical pixels per density-independent pixel, as a phone's screen has
    bool log = false;
    long monkey = 0;  // events, when the monkey runs
    uint64_t seed = 1;
    bool monkey_render = false;
};

void usage() {
    std::puts(
        "usage: fabrica [--scene FILE | --open PICTURE.png] [--size WxH]\n"
        "       fabrica --headless [--scene FILE | --open PICTURE.png] [--script FILE|-] [--frame-time S]\n"
        "               [--size WxH] [--density D] [--log]\n"
        "       fabrica --headless [--scene FILE] --monkey N [--seed S] [--render] [--frame-time S]\n"
        "       fabrica import DIR --out OUT [--names FILE] [--unit mm|cm|m] [--up z|y] [--detail F] [--name MODEL]\n"
        "\n"
        "Without --headless the atlas opens in a window. With --headless it renders offscreen and\n"
        "runs a script of commands (see the README), one a line; '-' reads the script from\n"
        "standard input. --open shows the view a picture of the atlas was taken of, at its size.\n"
        "--monkey sends N random events instead of a script and checks the scene after each (frames\n"
        "are drawn only with --render).");
}

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--headless")
            o.headless = true;
        else if (a == "--log")
            o.log = true;
        else if (a == "--scene") {
            if (!value(o.scene)) return false;
        } else if (a == "--open") {
            if (!value(o.open)) return false;
        } else if (a == "--script") {
            if (!value(o.script)) return false;
        } else if (a == "--frame-time") {
            if (!value(v)) return false;
            char* end = nullptr;
            o.frame_time = std::strtof(v.c_str(), &end);
            // From a ten-thousandth of a second (finer only multiplies the frames) to one second.
            if (end == v.c_str() || *end || !(o.frame_time >= 1e-4f && o.frame_time <= 1)) return false;
        } else if (a == "--size") {
            if (!value(v) || std::sscanf(v.c_str(), "%dx%d", &o.width, &o.height) != 2 || o.width < 16 ||
                o.height < 16 || o.width > 8192 || o.height > 8192)
                return false;
            o.size_given = true;
        } else if (a == "--density") {
            char* end = nullptr;
            if (!value(v)) return false;
            const float d = std::strtof(v.c_str(), &end);
            if (end == v.c_str() || *end || !(d >= 0.5f && d <= 8)) return false;
            o.density = v;
        } else if (a == "--monkey") {
            char* end = nullptr;
            if (!value(v)) return false;
            o.monkey = std::strtol(v.c_str(), &end, 10);
            if (end == v.c_str() || *end || o.monkey <= 0) return false;
        } else if (a == "--seed") {
            char* end = nullptr;
            if (!value(v)) return false;
            o.seed = std::strtoull(v.c_str(), &end, 10);
            if (end == v.c_str() || *end || v[0] == '-') return false;
        } else if (a == "--render") {
            o.monkey_render = true;
        } else if (a == "--help" || a == "-h") {
            usage();
            std::exit(0);
        } else
            return false;
    }
    return true;
}

// What --open found in the picture: the scene to load and the view to restore in it, or nothing
// (with the one line that says why) when the default scene is to open instead.
struct OpenedPicture {
    std::string scene_path;
    std::string note;
};

OpenedPicture read_picture(Options& o, const engine::Context& ctx) {
    OpenedPicture out;
    std::string why;
    std::optional<platform::PngNotes> png = platform::read_png_notes(o.open, &why);
    if (png && !o.size_given && png->width >= 16 && png->height >= 16 && png->width <= 8192 && png->height <= 8192) {
        o.width = png->width;
        o.height = png->height;
    }
    std::optional<std::string> note = png ? png->find(engine::view_note_key) : std::nullopt;
    if (png && !note) why = o.open + " carries no view";
    std::optional<std::string> scene = note ? atlas::view_scene(*note, &why) : std::nullopt;
    if (scene) {
        // Only a scene of the content folders, by its plain name: a picture never names a path.
        out.scene_path = ctx.resolve("scenes/" + *scene + ".json");
        if (out.scene_path.empty())
            why = o.open + " shows the scene '" + *scene + "', which is not here";
        else
            out.note = *note;
    } else if (note) {
        why = o.open + ": " + why;
    }
    if (out.note.empty()) std::fprintf(stderr, "fabrica: %s; opening the default scene\n", why.c_str());
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "import") return import::import_main(argc - 2, argv + 2);
    Options opt;
    if (!parse(argc, argv, opt)) {
        usage();
        return 2;
    }
    if (opt.log) engine::log::set_min_level(engine::log::Level::debug);

    engine::Registry registry;
    engine::register_engine_kinds(registry);
    atlas::register_kinds(registry);

    engine::Context ctx;
    ctx.registry = &registry;
    ctx.describe_view = atlas::describe_view;
    // A scene's own folder comes first, so that a scene written elsewhere (an import) finds its
    // meshes and pictures beside it.
    if (!opt.scene.empty()) ctx.content_roots.push_back(std::filesystem::absolute(opt.scene).parent_path().string());
    if (const char* c = std::getenv("FABRICA_CONTENT")) ctx.content_roots.push_back(c);
    ctx.content_roots.push_back(FABRICA_SOURCE_DIR "/content");
    ctx.content_roots.push_back(FABRICA_BINARY_DIR "/content");
    program::add_build_settings(ctx);
    if (!opt.density.empty()) ctx.settings.push_back({"screen_density", opt.density});

    OpenedPicture picture;
    if (!opt.open.empty()) {
        if (!opt.scene.empty()) {
            std::fprintf(stderr, "fabrica: --open and --scene cannot be given together\n");
            return 2;
        }
        picture = read_picture(opt, ctx);
        opt.scene = picture.scene_path;
    }

    if (!opt.headless && !platform::display_available()) {
        std::fprintf(stderr,
                     "fabrica: no display found, so the atlas runs headless.\n"
                     "  To drive it: fabrica --headless --script FILE   (or --script - to read standard input)\n"
                     "  A script can take pictures: screenshot out.png\n");
        opt.headless = true;
        if (opt.script.empty()) opt.script = "@tour";
    }

    // A scene given by name is read, the meshes it shows decoded and its objects built while the
    // window and its GL context start; the reader looks only at the registry and the content
    // roots (all set by now) and the late files (which the desktop has none of), never at the
    // services and settings the host adds meanwhile.
    std::optional<engine::SceneReadAhead> ahead;
    if (!opt.scene.empty()) ahead.emplace(opt.scene, ctx);

    platform::AppHost host(ctx, opt.headless, opt.width, opt.height);
    std::string err;
    if (!host.ready(&err)) {
        std::fprintf(stderr, "fabrica: %s\n", err.c_str());
        return 1;
    }

    engine::SceneManager scenes(ctx);
    scenes.on_scene_ready = [&](engine::Scene& s) { host.prepare(s); };
    // Without --scene the atlas starts in the loading scene, which loads the default model
    // scene in the background.
    std::string scene_path = opt.scene;
    if (scene_path.empty()) scene_path = scenes.path_of("loading");
    if (scene_path.empty()) scene_path = scenes.path_of(host.default_scene());
    if (scene_path.empty()) {
        std::fprintf(stderr, "fabrica: the default scene '%s' is missing from the content folders\n",
                     host.default_scene().c_str());
        return 1;
    }
    if (!scenes.load_now(scene_path, &err, ahead ? &*ahead : nullptr)) {
        std::fprintf(stderr, "fabrica: %s\n", err.c_str());
        return 1;
    }
    if (!picture.note.empty()) {
        // The view is put in place once every component has run its creation steps.
        scenes.current()->step(opt.frame_time);
        if (!atlas::restore_view(*scenes.current(), picture.note, &err))
            std::fprintf(stderr, "fabrica: %s: %s\n", opt.open.c_str(), err.c_str());
    }

    // Components hear of the quit before the device services go.
    auto quit = [&] {
        if (engine::Scene* s = scenes.current()) s->application_quit();
    };
    if (!opt.headless) {
        const int status = host.run_window(scenes);
        quit();
        return status;
    }

    engine::ScriptRunner runner(scenes, std::cout);
    runner.frame_time = opt.frame_time;
    if (opt.monkey > 0) {
        if (opt.monkey_render) host.attach(runner);
        const int status = program::run_monkey(scenes, runner, opt.monkey, opt.seed);
        quit();
        return status;
    }
    host.attach(runner);
    int errors = 0;
    if (opt.script.empty()) {
        runner.run_line("frames 1", 0);
    } else if (opt.script == "@tour") {
        std::istringstream tour(host.tour_script());
        errors = runner.run(tour);
    } else if (opt.script == "-") {
        errors = runner.run(std::cin);
    } else {
        std::error_code ec;
        if (std::filesystem::is_directory(opt.script, ec)) {
            std::fprintf(stderr, "fabrica: the script '%s' is a folder\n", opt.script.c_str());
            return 1;
        }
        std::ifstream in(opt.script);
        if (!in) {
            std::fprintf(stderr, "fabrica: cannot open the script '%s'\n", opt.script.c_str());
            return 1;
        }
        errors = runner.run(in);
    }
    // Script errors are reported line by line and the run goes on; any of them fails the run.
    // A quit from the app (the exit panel) ends the run early.
    quit();
    if (errors > 0) {
        std::fprintf(stderr, "fabrica: %d line%s of the script failed\n", errors, errors == 1 ? "" : "s");
        return 1;
    }
    return 0;
}
