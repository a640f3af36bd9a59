#include "platform/web/web_host.hpp"

#include <emscripten.h>
#include <emscripten/html5.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>
#include <string_view>

#include "engine/io/late_files.hpp"
#include "engine/log.hpp"
#include "engine/ui/rect.hpp"
#include "platform/gl/frame_renderer.hpp"
#include "platform/gl/gl.hpp"
#include "platform/host/frame_host.hpp"
#include "platform/web/web_gl_loader.hpp"
#include "platform/web/web_input.hpp"
#include "platform/web/web_services.hpp"
#include "platform/web/web_speech.hpp"

namespace platform {

namespace {

// Tells the page that a first frame is on screen (it hides the progress bar and notes when).
EM_JS(void, js_first_frame, (), {
    window.fabricaFirstFrame = performance.now();
    if (window.fabricaPage && window.fabricaPage.firstFrame) window.fabricaPage.firstFrame();
});

EM_JS(void, js_report_error, (const char* message), {
    if (window.fabricaPage && window.fabricaPage.fail) window.fabricaPage.fail(UTF8ToString(message));
});

// The page's typing element takes the focus over a field's place (CSS pixels from the canvas's
// top left), which raises a phone's keyboard, or lets it go.
EM_JS(void, js_typing, (int on, double x, double y, double w, double h), {
    if (window.fabricaPage && window.fabricaPage.typing) window.fabricaPage.typing(!!on, x, y, w, h);
});

// How many meshes the scene on screen shows whose files have not come yet (the page shows that
// they are loading while there are any).
EM_JS(void, js_meshes_waiting, (int count), {
    if (window.fabricaPage && window.fabricaPage.meshesWaiting) window.fabricaPage.meshesWaiting(count);
});

EM_JS(int, js_typing_focused, (), {
    return window.fabricaPage && window.fabricaPage.typingFocused && window.fabricaPage.typingFocused() ? 1 : 0;
});

}  // namespace

// While colliders are built over frames, each frame gives the build what is left of half the time
// between frames (the browser and the graphics processor work in the other half), and at least
// a few milliseconds; the interval counts up to a quarter of a second.
constexpr double kBuildShare = 0.5;
constexpr double kLeastBuildStep = 0.004;
constexpr double kLongestInterval = 0.25;

struct WebHost::Impl {
    engine::Context& ctx;
    WebHostOptions options;
    std::string error;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE gl = 0;
    std::unique_ptr<FrameRenderer> renderer;
    WebPreferences preferences;
    WebSpeech speech;
    WebScreenCapture capture;
    WebShareSheet share;
    WebSystemServices system;
    WebInput input;
    engine::LateFiles late_files;  // the models held in reserve, fetched after the first frame
    size_t meshes_waiting = 0;     // as the page was last told
    engine::SceneManager* scenes = nullptr;
    engine::Scene* scene = nullptr;  // the scene on screen, as last prepared
    int width = 0, height = 0;       // canvas pixels
    float density = 1;               // canvas pixels per CSS pixel
    FrameClock clock;
    bool first_frame_shown = false;
    long scene_frames = 0;  // frames shown of the scene on screen
    double last_frame_ms = 0;  // when the last frame began
    bool focused = true;

    Impl(engine::Context& c, const WebHostOptions& o)
        : ctx(c),
          options(o),
          capture([this] { return picture_of_frame(); }),
          system(c.setting("store_url_pattern")) {
        input.on_typing = [](const engine::Rect* place) {
            if (place) js_typing(1, place->x, place->y, place->w, place->h);
            else js_typing(0, 0, 0, 0, 0);
        };
    }

    engine::Scene* current() const { return scenes ? scenes->current() : nullptr; }
    HostServices services() { return {&preferences, &speech, &capture, &share, &system}; }

    engine::Image picture_of_frame() { return renderer ? platform::picture_of_frame(*renderer, ctx, scene) : engine::Image{}; }

    // Sizes the canvas's drawing buffer to its CSS box times the device pixel ratio; true when
    // the size changed (which clears the canvas).
    bool fit_canvas() {
        double css_w = 0, css_h = 0;
        emscripten_get_element_css_size(options.canvas.c_str(), &css_w, &css_h);
        const double ratio = std::max(1.0, emscripten_get_device_pixel_ratio());
        density = static_cast<float>(ratio);
        int w = std::max(16, static_cast<int>(std::lround(css_w * ratio)));
        int h = std::max(16, static_cast<int>(std::lround(css_h * ratio)));
        bool changed = false;
        if (w != width || h != height) {
            emscripten_set_canvas_element_size(options.canvas.c_str(), w, h);
            width = w;
            height = h;
            if (engine::Scene* s = current()) {
                s->set_screen_size(width, height);
                s->set_screen_density(density);
            }
            changed = true;
        }
        input.set_view(css_w > 0 ? float(width / css_w) : 1.0f, css_h > 0 ? float(height / css_h) : 1.0f, height);
        return changed;
    }

    // One animation frame. The scene advances every frame; the picture is drawn only when it
    // would differ from the one on the canvas (the browser keeps showing a canvas that was not
    // drawn to), as the desktop window does.
    void frame(double now_ms) {
        engine::Scene* s = current();
        if (!s || !renderer) return;
        const double start_ms = emscripten_get_now();
        const double interval = std::min(kLongestInterval, last_frame_ms > 0 ? (start_ms - last_frame_ms) / 1000.0 : 0);
        last_frame_ms = start_ms;
        const bool resized = fit_canvas();
        // A tab in the background gets no frames; the clock keeps the scene from jumping after.
        const float dt = clock.tick(now_ms / 1000.0);
        bool drawn = false;
        if (options.paused) {
            renderer->draw(*s);
            drawn = renderer->finish();
        } else {
            input.update(*s);
            drawn = step_frame(*s, *renderer, dt);
            input.follow_focus(*s, js_typing_focused() != 0);
        }
        if (drawn || resized || !first_frame_shown) renderer->present(width, height);
        if (!first_frame_shown) {
            first_frame_shown = true;
            js_first_frame();
        }
        // Colliders to build (a scene's, or those of a model shown for the first time), which the
        // page has no thread for, are built a part in each frame after a scene's first, so that
        // the page keeps moving meanwhile; a tap that comes first finishes the build through its
        // query. With nothing to build, this costs nothing.
        if (s == scene && scene_frames > 0) {
            const double spent = (emscripten_get_now() - start_ms) / 1000.0;
            s->prepare_physics_step(std::max(kLeastBuildStep, kBuildShare * interval - spent));
        }
        if (s == scene) ++scene_frames;
        tell_meshes_waiting(*s);
        std::string err;
        if (!scenes->poll(&err) && !err.empty()) std::cerr << "fabrica: scene load: " << err << "\n";
    }

    void tell_meshes_waiting(engine::Scene& s) {
        if (!late_files.any() && meshes_waiting == 0) return;
        const size_t now = s.meshes_waiting();
        if (now != meshes_waiting) js_meshes_waiting(static_cast<int>(now));
        meshes_waiting = now;
    }

    // The files of the late package are in (or will not come): the scene on screen takes the
    // meshes it waits for, and the page hears that none wait any more.
    void late_files_in(bool ok) {
        late_files.settle();
        if (!ok) std::cerr << "fabrica: the models held in reserve could not be downloaded\n";
        if (engine::Scene* s = current()) {
            s->take_late_meshes();
            tell_meshes_waiting(*s);
        }
    }
};

namespace {
WebHost::Impl* host = nullptr;
}  // namespace

WebHost::WebHost(engine::Context& ctx, const WebHostOptions& options) : impl_(std::make_unique<Impl>(ctx, options)) {
    Impl& m = *impl_;
    // Emscripten's C library starts with a umask of 0777, which would leave every file written
    // (screenshots, shared pictures) unreadable in the page's file system.
    umask(022);
    host = &m;
    install_services(ctx, m.services());
    ctx.late_files = &m.late_files;
    default_setting(ctx, "platform", "web");
    const bool touch = EM_ASM_INT({ return ("ontouchstart" in window) || navigator.maxTouchPoints > 0 ? 1 : 0; });
    default_setting(ctx, "touch_supported", touch ? "1" : "0");

    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.majorVersion = 2;
    attrs.minorVersion = 0;
    // The renderer draws multisampled into its own framebuffer and copies the result here.
    attrs.antialias = EM_FALSE;
    attrs.depth = EM_FALSE;
    attrs.stencil = EM_FALSE;
    attrs.alpha = EM_FALSE;
    attrs.premultipliedAlpha = EM_FALSE;
    attrs.preserveDrawingBuffer = EM_FALSE;
    attrs.powerPreference = EM_WEBGL_POWER_PREFERENCE_DEFAULT;
    m.gl = emscripten_webgl_create_context(options.canvas.c_str(), &attrs);
    if (m.gl <= 0) {
        m.error = "this browser offers no WebGL 2";
        return;
    }
    emscripten_webgl_make_context_current(m.gl);
    std::string missing;
    if (!gl::load_functions(web_gl_proc, &missing)) {
        m.error = "WebGL 2 lacks " + missing;
        return;
    }
    m.fit_canvas();
    // Phones' graphics processors multisample at little cost.
    m.renderer = start_frame_renderer(ctx, GlslDialect::es30, "msaa", &m.error);
    if (m.renderer) m.renderer->set_skip_unchanged(true);
}

WebHost::~WebHost() {
    Impl& m = *impl_;
    remove_services(m.ctx, m.services());
    if (m.ctx.late_files == &m.late_files) m.ctx.late_files = nullptr;
    if (host == &m) host = nullptr;
    stop_frame_renderer(m.renderer);
    if (m.gl > 0) emscripten_webgl_destroy_context(m.gl);
}

bool WebHost::ready(std::string* error) const {
    if (impl_->renderer) return true;
    if (error) *error = impl_->error.empty() ? "no WebGL 2 context" : impl_->error;
    js_report_error(impl_->error.c_str());
    return false;
}

void WebHost::prepare(engine::Scene& scene) {
    Impl& m = *impl_;
    scene.set_screen_size(m.width, m.height);
    scene.set_screen_density(m.density);
    if (m.renderer) m.renderer->forget_scene();
    m.input.reset();
    m.scene = &scene;
    m.scene_frames = 0;
}

void WebHost::content_ready() {
    Impl& m = *impl_;
    if (!m.renderer) return;
    // The renderer started before the package was unpacked, so it found no fonts then: the
    // packed ones and the content's.
    m.renderer->fonts().add_font_folder("/fonts");
    for (const std::string& root : m.ctx.content_roots) m.renderer->fonts().add_font_folder(root + "/fonts");
}

void WebHost::attach(engine::ScriptRunner& runner) {
    Impl* m = impl_.get();
    if (!m->renderer) return;
    attach_runner(runner, *m->renderer, m->ctx, [m] { return m->scene; });
}

namespace {

engine::Scene* scene_of(void* user) {
    auto* m = static_cast<WebHost::Impl*>(user);
    return m->current();
}

EM_BOOL on_touch(int type, const EmscriptenTouchEvent* e, void* user) {
    auto* m = static_cast<WebHost::Impl*>(user);
    engine::Scene* s = scene_of(user);
    if (!s) return EM_TRUE;
    using Kind = WebInput::TouchKind;
    const Kind kind = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? Kind::start
                      : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? Kind::move
                      : type == EMSCRIPTEN_EVENT_TOUCHEND  ? Kind::end
                                                           : Kind::cancel;
    bool on_field = false;
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        m->input.touch(kind, t.identifier, t.targetX, t.targetY, *s);
        on_field = on_field || (kind == Kind::end && m->input.field_at(t.targetX, t.targetY, *s));
    }
    // Some phones raise their keyboard only for a focus given while the finger lifts: a tap
    // that lands on a field focuses the typing element now, before the field takes the focus.
    if (on_field) js_typing(1, 0, 0, 0, 0);
    // Handled here: no page scrolling or zooming, and no mouse events made up from the touch.
    return EM_TRUE;
}

EM_BOOL on_mouse(int type, const EmscriptenMouseEvent* e, void* user) {
    auto* m = static_cast<WebHost::Impl*>(user);
    engine::Scene* s = scene_of(user);
    if (!s) return EM_FALSE;
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        m->input.mouse_move(e->targetX, e->targetY, *s);
        return EM_FALSE;
    }
    m->input.mouse_button(e->button, type == EMSCRIPTEN_EVENT_MOUSEDOWN, e->targetX, e->targetY, *s);
    // The press must not take the focus from the typing element (it stays where the atlas
    // puts it).
    return EM_TRUE;
}

EM_BOOL on_wheel(int, const EmscriptenWheelEvent* e, void* user) {
    auto* m = static_cast<WebHost::Impl*>(user);
    engine::Scene* s = scene_of(user);
    if (!s) return EM_TRUE;
    // One notch is about 100 CSS pixels, or 3 lines; wheel up (negative deltaY) spreads.
    double d = e->deltaY;
    if (e->deltaMode == DOM_DELTA_PIXEL) d /= 100.0;
    else if (e->deltaMode == DOM_DELTA_LINE) d /= 3.0;
    m->input.mouse_move(e->mouse.targetX, e->mouse.targetY, *s);
    m->input.wheel(static_cast<float>(-d), *s);
    return EM_TRUE;
}

EM_BOOL on_key(int type, const EmscriptenKeyboardEvent* e, void* user) {
    auto* m = static_cast<WebHost::Impl*>(user);
    engine::Scene* s = scene_of(user);
    if (!s) return EM_FALSE;
    return m->input.key(e->key, e->code, type == EMSCRIPTEN_EVENT_KEYDOWN, e->repeat, e->ctrlKey || e->metaKey,
                        js_typing_focused() != 0, *s);
}

EM_BOOL on_blur(int, const EmscriptenFocusEvent*, void* user) {
    auto* m = static_cast<WebHost::Impl*>(user);
    if (engine::Scene* s = scene_of(user)) m->input.release_all(*s);
    return EM_FALSE;
}

EM_BOOL on_visibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
    auto* m = static_cast<WebHost::Impl*>(user);
    if (e->hidden) {
        if (engine::Scene* s = scene_of(user)) m->input.release_all(*s);
        m->speech.stop();
    }
    return EM_FALSE;
}

EM_BOOL on_frame(double now, void* user) {
    static_cast<WebHost::Impl*>(user)->frame(now);
    return EM_TRUE;
}

}  // namespace

void WebHost::start(engine::SceneManager& scenes) {
    Impl* m = impl_.get();
    m->scenes = &scenes;
    const char* c = m->options.canvas.c_str();
    emscripten_set_touchstart_callback(c, m, EM_TRUE, on_touch);
    emscripten_set_touchmove_callback(c, m, EM_TRUE, on_touch);
    emscripten_set_touchend_callback(c, m, EM_TRUE, on_touch);
    emscripten_set_touchcancel_callback(c, m, EM_TRUE, on_touch);
    emscripten_set_mousedown_callback(c, m, EM_TRUE, on_mouse);
    // Moves and releases outside the canvas still end a drag.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, m, EM_TRUE, on_mouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, m, EM_TRUE, on_mouse);
    emscripten_set_wheel_callback(c, m, EM_TRUE, on_wheel);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, m, EM_TRUE, on_key);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, m, EM_TRUE, on_key);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, m, EM_TRUE, on_blur);
    emscripten_set_visibilitychange_callback(m, EM_TRUE, on_visibility);
    emscripten_request_animation_frame_loop(on_frame, m);
}

double WebHost::time_frames(int frames) {
    Impl& m = *impl_;
    engine::Scene* s = m.current();
    if (!s || !m.renderer) return 0;
    m.renderer->set_skip_unchanged(false);
    const double t0 = emscripten_get_now();
    unsigned char pixel[4];
    for (int i = 0; i < frames; ++i) {
        step_frame(*s, *m.renderer, 1.0f / 60.0f);
        m.renderer->present(m.width, m.height);
        gl::glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    }
    const double ms = emscripten_get_now() - t0;
    m.renderer->set_skip_unchanged(true);
    return ms;
}

std::string WebHost::default_scene() const {
    return impl_->ctx.resolve("scenes/male.json").empty() ? "selection-demo" : "male";
}

}  // namespace platform

// The browser's back (the page turns it into a call here): the key "Escape", pressed and let go.
extern "C" EMSCRIPTEN_KEEPALIVE void fabrica_back() {
    using platform::host;
    if (!host) return;
    if (engine::Scene* s = host->current()) {
        host->input.key("Escape", "Escape", true, false, false, false, *s);
        host->input.key("Escape", "Escape", false, false, false, false, *s);
    }
}

// What the page's typing element received: kind 0 committed text, 1 the text an input method
// is composing, 2 an editing key by its DOM name (a phone keyboard's delete arrives so).
extern "C" EMSCRIPTEN_KEEPALIVE void fabrica_typed(int kind, const char* text) {
    using platform::host;
    engine::Scene* s = host ? host->current() : nullptr;
    if (!s || !text) return;
    if (kind == 0) host->input.text(text, *s);
    else if (kind == 1) host->input.composition(text, *s);
    else if (const std::string name = platform::engine_key_name(text, text); !name.empty()) s->input().editing_key(name);
}

// Before the scene loads, the page names the files of the package it fetches after the first
// frame, one a line: scenes refer to them as if they were there, and their meshes wait for them.
extern "C" EMSCRIPTEN_KEEPALIVE void fabrica_expect_files(const char* list) {
    using platform::host;
    if (!host || !list) return;
    std::string_view rest = list;
    while (!rest.empty()) {
        const size_t end = std::min(rest.find('\n'), rest.size());
        if (end > 0) host->late_files.expect(std::string(rest.substr(0, end)));
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
}

// That package is unpacked (`ok`), or could not be fetched: what waited for it is shown now, or
// reported missing.
extern "C" EMSCRIPTEN_KEEPALIVE void fabrica_late_files_in(int ok) {
    if (platform::host) platform::host->late_files_in(ok != 0);
}
