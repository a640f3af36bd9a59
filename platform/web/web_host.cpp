#include "platform/web/web_host.hpp"

#include <emscripten.h>
#include <emscripten/html5.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <iostream>

#include "engine/log.hpp"
#include "engine/ui/widgets.hpp"
#include "platform/gl/frame_renderer.hpp"
#include "platform/gl/gl.hpp"
#include "platform/io/png_io.hpp"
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

}  // namespace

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
    engine::SceneManager* scenes = nullptr;
    engine::Scene* scene = nullptr;  // the scene on screen, as last prepared
    int width = 0, height = 0;       // canvas pixels
    float density = 1;               // canvas pixels per CSS pixel
    double last_time = -1;
    bool first_frame_shown = false;
    bool focused = true;

    Impl(engine::Context& c, const WebHostOptions& o)
        : ctx(c),
          options(o),
          capture([this] { return picture_of_frame(); }),
          system(c.setting("store_url_pattern")) {}

    engine::Scene* current() const { return scenes ? scenes->current() : nullptr; }

    // The last finished frame, opaque, with the note of the view it shows.
    engine::Image picture_of_frame() {
        if (!renderer) return {};
        engine::Image image = renderer->read_pixels();
        image.alpha = false;
        if (!image.rgba.empty() && scene && ctx.describe_view)
            image.notes.push_back({engine::view_note_key, ctx.describe_view(*scene)});
        return image;
    }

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
        const bool resized = fit_canvas();
        float dt = last_time < 0 ? 1.0f / 60.0f : static_cast<float>((now_ms - last_time) / 1000.0);
        last_time = now_ms;
        // A tab in the background gets no frames; coming back must not make the scene jump.
        dt = std::clamp(dt, 0.0f, 0.1f);
        if (options.paused) {
            renderer->draw(*s);
        } else {
            input.update(*s);
            s->begin_frame(dt);
            renderer->draw(*s);
            s->end_frame();
        }
        const bool drawn = renderer->finish();
        if (drawn || resized || !first_frame_shown) renderer->present(width, height);
        if (!first_frame_shown) {
            first_frame_shown = true;
            js_first_frame();
        }
        std::string err;
        if (!scenes->poll(&err) && !err.empty()) std::cerr << "fabrica: scene load: " << err << "\n";
    }
};

WebHost::WebHost(engine::Context& ctx, const WebHostOptions& options) : impl_(std::make_unique<Impl>(ctx, options)) {
    Impl& m = *impl_;
    // Emscripten's C library starts with a umask of 0777, which would leave every file written
    // (screenshots, shared pictures) unreadable in the page's file system.
    umask(022);
    ctx.preferences = &m.preferences;
    ctx.speech = &m.speech;
    ctx.capture = &m.capture;
    ctx.share = &m.share;
    ctx.system = &m.system;
    auto say = [&](const std::string& key, const std::string& value) {
        for (auto& [k, _] : ctx.settings)
            if (k == key) return;
        ctx.settings.push_back({key, value});
    };
    say("platform", "web");
    const bool touch = EM_ASM_INT({ return ("ontouchstart" in window) || navigator.maxTouchPoints > 0 ? 1 : 0; });
    say("touch_supported", touch ? "1" : "0");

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
    const int samples = std::atoi(ctx.setting("render_samples", "4").c_str());
    m.renderer = std::make_unique<FrameRenderer>(&ctx, samples, GlslDialect::es30);
    m.renderer->set_skip_unchanged(true);
    std::string err;
    if (!m.renderer->init(&err)) {
        m.error = "the renderer could not start: " + err;
        m.renderer.reset();
        return;
    }
    engine::set_text_measure(&m.renderer->text_measure());
}

WebHost::~WebHost() {
    engine::set_text_measure(nullptr);
    Impl& m = *impl_;
    engine::Context& c = m.ctx;
    if (c.preferences == &m.preferences) c.preferences = nullptr;
    if (c.speech == &m.speech) c.speech = nullptr;
    if (c.capture == &m.capture) c.capture = nullptr;
    if (c.share == &m.share) c.share = nullptr;
    if (c.system == &m.system) c.system = nullptr;
    m.renderer.reset();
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
}

void WebHost::attach(engine::ScriptRunner& runner) {
    Impl* m = impl_.get();
    if (!m->renderer) return;
    runner.render = [m](engine::Scene& s) { m->renderer->draw(s); };
    runner.screenshot = [m](const std::string& path) -> std::string {
        if (m->renderer->width() == 0 && m->scene) m->renderer->draw(*m->scene);
        engine::Image image = m->renderer->read_pixels();
        if (image.rgba.empty()) return "nothing has been drawn to take a screenshot of";
        std::string err;
        if (!write_png(image, path, &err)) return "screenshot " + path + ": " + err;
        return "";
    };
}

namespace {

WebHost::Impl* host = nullptr;

engine::Scene* scene_of(void* user) {
    auto* m = static_cast<WebHost::Impl*>(user);
    return m->current();
}

EM_BOOL on_touch(int type, const EmscriptenTouchEvent* e, void* user) {
    auto* m = static_cast<WebHost::Impl*>(user);
    engine::Scene* s = scene_of(user);
    if (!s) return EM_TRUE;
    const int kind = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? 0
                     : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? 1
                     : type == EMSCRIPTEN_EVENT_TOUCHEND  ? 2
                                                          : 3;
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        m->input.touch(kind, t.identifier, t.targetX, t.targetY, *s);
    }
    // Handled here: no page scrolling or zooming, and no mouse events made up from the touch.
    return EM_TRUE;
}

EM_BOOL on_mouse(int type, const EmscriptenMouseEvent* e, void* user) {
    auto* m = static_cast<WebHost::Impl*>(user);
    engine::Scene* s = scene_of(user);
    if (!s) return EM_FALSE;
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) m->input.mouse_move(e->targetX, e->targetY, *s);
    else m->input.mouse_button(e->button, type == EMSCRIPTEN_EVENT_MOUSEDOWN, e->targetX, e->targetY, *s);
    return type != EMSCRIPTEN_EVENT_MOUSEMOVE;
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
    const std::string key = e->key;
    m->input.key(key, type == EMSCRIPTEN_EVENT_KEYDOWN, e->repeat, *s);
    // Keys the page itself would act on (Backspace, arrows, space scrolling) stay with the atlas.
    return key == "Escape" || key == "Backspace" || key == " " || key.rfind("Arrow", 0) == 0;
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
    host = m;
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
        s->begin_frame(1.0f / 60.0f);
        m.renderer->draw(*s);
        s->end_frame();
        m.renderer->finish();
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
        host->input.key("Escape", true, false, *s);
        host->input.key("Escape", false, false, *s);
    }
}
