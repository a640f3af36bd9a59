// fabrica in a browser: main() sets up the drawing while the page downloads the packed content;
// once the content is unpacked, the page calls fabrica_content_ready, which starts the atlas on
// the default scene (or the one named by the page's "?scene=NAME") and hands the frame loop to
// the browser. The page's test hook runs script lines through fabrica_run_script.
#include <emscripten.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "atlas/drawing/picture_view.hpp"
#include "atlas/kinds.hpp"
#include "engine/camera.hpp"
#include "engine/context.hpp"
#include "engine/log.hpp"
#include "engine/registry.hpp"
#include "engine/render.hpp"
#include "engine/runner/script_runner.hpp"
#include "engine/scene_manager.hpp"
#include "engine/ui/rect.hpp"
#include "platform/web/web_host.hpp"
#include "program/build_settings.hpp"

namespace {

struct Program {
    engine::Registry registry;
    engine::Context ctx;
    std::unique_ptr<platform::WebHost> host;
    std::unique_ptr<engine::SceneManager> scenes;
    std::ostringstream script_output;
    std::unique_ptr<engine::ScriptRunner> runner;
    std::string last_output;
};

Program* app = nullptr;

// The page's query parameter `name` (malloc'ed), or null.
EM_JS(char*, js_query, (const char* name), {
    var v = new URLSearchParams(window.location.search).get(UTF8ToString(name));
    if (v === null) return 0;
    var n = lengthBytesUTF8(v) + 1;
    var p = _malloc(n);
    stringToUTF8(v, p, n);
    return p;
});

std::string query(const char* name) {
    char* v = js_query(name);
    if (!v) return "";
    std::string s = v;
    free(v);
    return s;
}

// A scene name from the address bar is only letters, digits, '-' and '_': it must not reach
// outside the scenes folder.
bool plain_name(const std::string& s) {
    if (s.empty() || s.size() > 64) return false;
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_')) return false;
    return true;
}

}  // namespace

// Runs script lines (the runner's commands, one a line) and returns what they printed.
extern "C" EMSCRIPTEN_KEEPALIVE const char* fabrica_run_script(const char* script) {
    if (!app || !app->runner) return "error: the atlas is not running\n";
    app->script_output.str("");
    app->script_output.clear();
    std::istringstream in(script ? script : "");
    app->runner->run(in);
    app->last_output = app->script_output.str();
    return app->last_output.c_str();
}

// Where an object's middle (an interface element's: its rectangle's) shows on the canvas, as
// "X Y" in canvas pixels from the lower left, or empty when it is not on screen. For tests that
// touch a part or a button as a person would.
extern "C" EMSCRIPTEN_KEEPALIVE const char* fabrica_screen_point(const char* name) {
    static std::string answer;
    answer.clear();
    engine::Scene* s = app && app->scenes ? app->scenes->current() : nullptr;
    const std::string_view n = name ? name : "";
    engine::GameObject* o = !s ? nullptr : n.find('/') != n.npos ? s->find_path(n) : s->find(n);
    if (!o || !o->active_in_hierarchy()) return answer.c_str();
    // An interface element: the middle of its rectangle.
    if (auto* r = o->get_component<engine::RectTransform>()) {
        const engine::Vec2 c = r->screen_rect().center();
        answer = std::to_string(c.x) + " " + std::to_string(c.y);
        return answer.c_str();
    }
    engine::Camera* cam = s->main_camera();
    if (!cam) return answer.c_str();
    engine::Vec3 c = o->transform().position();
    if (auto* r = o->get_component<engine::Renderer>()) c = r->world_center();
    const engine::Vec3 p = cam->world_to_screen_point(c);
    if (p.z < 0 || p.x < 0 || p.y < 0 || p.x > s->screen_width() || p.y > s->screen_height()) return answer.c_str();
    answer = std::to_string(p.x) + " " + std::to_string(p.y);
    return answer.c_str();
}

// For the browser test: the device services through the engine's own interfaces, as the
// components use them. Keeps `value` under the preference `key`, speaks `text` (or logs that no
// voice could), writes the last frame as `name` in the data folder and shares it with `text`.
// Returns the preference read back, or -1.
extern "C" EMSCRIPTEN_KEEPALIVE int fabrica_exercise_services(const char* key, int value, const char* text,
                                                               const char* name) {
    if (!app) return -1;
    engine::Context& c = app->ctx;
    if (!c.preferences || !c.speech || !c.capture || !c.share) return -1;
    c.preferences->set_int(key, value);
    if (c.speech->initialise("en-US")) c.speech->speak(text);
    engine::Image picture = c.capture->capture();
    const std::string path = c.capture->data_folder() + "/" + name;
    std::string error;
    if (!picture.rgba.empty() && c.capture->write_png(picture, path, &error)) c.share->share_image(path, text, text);
    else std::fprintf(stderr, "fabrica: no picture to share: %s\n", error.c_str());
    return c.preferences->get_int_or(key, -1);
}

// Milliseconds for `frames` frames drawn in full (see WebHost::time_frames).
extern "C" EMSCRIPTEN_KEEPALIVE double fabrica_time_frames(int frames) {
    return app && app->host ? app->host->time_frames(frames) : 0;
}

int main() {
    app = new Program;  // lives as long as the page
    Program& p = *app;
    if (query("log") == "1") engine::log::set_min_level(engine::log::Level::debug);
    engine::register_engine_kinds(p.registry);
    atlas::register_kinds(p.registry);
    p.ctx.registry = &p.registry;
    p.ctx.describe_view = atlas::describe_view;
    program::add_build_settings(p.ctx);
    p.ctx.content_roots.push_back("/content");

    platform::WebHostOptions options;
    options.paused = query("paused") == "1";
    p.host = std::make_unique<platform::WebHost>(p.ctx, options);
    std::string err;
    if (!p.host->ready(&err)) {
        std::fprintf(stderr, "fabrica: %s\n", err.c_str());
        return 1;
    }
    EM_ASM({
        if (window.fabricaPage && window.fabricaPage.hostReady) window.fabricaPage.hostReady();
    });
    return 0;
}

// The content is in the program's files: the scene loads and the frame loop starts.
extern "C" EMSCRIPTEN_KEEPALIVE void fabrica_content_ready() {
    if (!app || !app->host || app->scenes) return;
    Program& p = *app;
    p.host->content_ready();
    std::string err;
    p.scenes = std::make_unique<engine::SceneManager>(p.ctx);
    p.scenes->on_scene_ready = [&p](engine::Scene& s) { p.host->prepare(s); };
    std::string name = query("scene");
    if (!plain_name(name)) name = p.host->default_scene();
    const std::string path = p.scenes->path_of(name);
    if (path.empty() || !p.scenes->load_now(path, &err)) {
        std::fprintf(stderr, "fabrica: %s\n", path.empty() ? ("no scene named " + name).c_str() : err.c_str());
        EM_ASM({
            if (window.fabricaPage) window.fabricaPage.fail("The scene could not be loaded.");
        });
        return;
    }
    p.runner = std::make_unique<engine::ScriptRunner>(*p.scenes, p.script_output);
    p.host->attach(*p.runner);
    p.host->start(*p.scenes);
}
