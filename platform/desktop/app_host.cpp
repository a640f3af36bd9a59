#include "platform/desktop/app_host.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <sstream>

#include "platform/desktop/desktop_capture.hpp"
#include "platform/desktop/desktop_services.hpp"
#include "platform/desktop/espeak_tts.hpp"
#include "platform/desktop/gl_context.hpp"
#include "platform/desktop/headless_launcher.hpp"
#include "platform/desktop/sdl_input.hpp"
#include "platform/desktop/xdg_preferences.hpp"
#include "platform/gl/frame_renderer.hpp"
#include "platform/host/frame_host.hpp"

namespace platform {

bool display_available() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

namespace {

// A headless run is silent, unless SDL is told which audio driver to play through (for
// instance SDL_AUDIODRIVER=disk with SDL_DISKAUDIOFILE, to hear a scripted run afterwards).
EspeakSpeech::Output speech_output(bool headless) {
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    if (!headless) return EspeakSpeech::Output::automatic;
    return driver && *driver ? EspeakSpeech::Output::speakers : EspeakSpeech::Output::silent;
}

// A headless run (a script, the monkey) starts no desktop program: the links it follows and the
// shares it sends are logged instead of opening a browser or the mail program.
Launcher desktop_launcher(bool headless) { return headless ? headless_launcher() : default_launcher(); }

}  // namespace

struct AppHost::Impl {
    engine::Context& ctx;
    bool headless;
    int width, height;
    std::string error;
    std::unique_ptr<GlContext> gl;
    std::unique_ptr<FrameRenderer> renderer;
    XdgPreferences preferences;
    EspeakSpeech speech;
    DesktopScreenCapture capture;
    DesktopShareSheet share;
    DesktopSystemServices system;
    SdlInput input;
    engine::Scene* scene = nullptr;  // the scene on screen, as last prepared

    Impl(engine::Context& c, bool h, int w, int ht)
        : ctx(c),
          headless(h),
          width(w),
          height(ht),
          speech(speech_output(h)),
          capture([this] { return picture_of_frame(); }),
          share(capture.data_folder(), desktop_launcher(h)),
          system(c.setting("store_url_pattern"), desktop_launcher(h)) {}

    HostServices services() { return {&preferences, &speech, &capture, &share, &system}; }

    // The last finished frame, opaque, with the note of the view it shows.
    engine::Image picture_of_frame() {
        return renderer ? platform::picture_of_frame(*renderer, ctx, scene) : engine::Image{};
    }

    int pixel_width() const { return headless || !gl ? width : gl->width(); }
    int pixel_height() const { return headless || !gl ? height : gl->height(); }

    // Physical pixels per window unit, or the "screen_density" setting where one is given (a
    // headless run has no screen of its own to ask).
    float density() const {
        const float given = std::strtof(ctx.setting("screen_density", "0").c_str(), nullptr);
        if (given > 0) return given;
        const ViewSize v = view();
        return v.window_width > 0 ? std::max(1.0f, float(v.pixel_width) / float(v.window_width)) : 1.0f;
    }

    ViewSize view() const {
        ViewSize v;
        v.pixel_width = pixel_width();
        v.pixel_height = pixel_height();
        v.window_width = v.pixel_width;
        v.window_height = v.pixel_height;
        if (gl && gl->window()) SDL_GetWindowSize(gl->window(), &v.window_width, &v.window_height);
        return v;
    }
};

AppHost::AppHost(engine::Context& ctx, bool headless, int width, int height)
    : impl_(std::make_unique<Impl>(ctx, headless, width, height)) {
    Impl& m = *impl_;
    install_services(ctx, m.services());

    GlContextOptions o;
    o.width = width;
    o.height = height;
    o.headless = headless;
    // Multisampling happens in the renderer's own framebuffer; the window only shows it.
    o.samples = 0;
    o.vsync = true;
    m.gl = GlContext::create(o, &m.error);
    if (!m.gl) return;
    // What components may ask of the device, unless the build already says.
    default_setting(ctx, "platform", "desktop");
    default_setting(ctx, "touch_supported", !headless && SDL_GetNumTouchDevices() > 0 ? "1" : "0");
    m.gl->make_current();
    m.renderer = start_frame_renderer(ctx, GlslDialect::gl33, "fxaa", &m.error);
}

AppHost::~AppHost() {
    Impl& m = *impl_;
    remove_services(m.ctx, m.services());
    // GL objects go while their context still exists.
    stop_frame_renderer(m.renderer);
    m.gl.reset();
}

bool AppHost::ready(std::string* error) const {
    if (impl_->renderer) return true;
    if (error) *error = impl_->error.empty() ? "no OpenGL context" : impl_->error;
    return false;
}

void AppHost::prepare(engine::Scene& scene) {
    Impl& m = *impl_;
    scene.set_screen_size(m.pixel_width(), m.pixel_height());
    scene.set_screen_density(m.density());
    if (m.renderer) {
        m.renderer->forget_scene();
        m.renderer->prefetch_pictures(scene);
    }
    m.input.reset();
    m.scene = &scene;
}

void AppHost::attach(engine::ScriptRunner& runner) {
    Impl* m = impl_.get();
    if (!m->renderer) return;
    runner.quit_requested = [m] { return m->system.quit_requested(); };
    attach_runner(runner, *m->renderer, m->ctx, [m] { return m->scene; });
}

int AppHost::run_window(engine::SceneManager& scenes) {
    Impl& m = *impl_;
    if (!m.renderer || !m.gl || m.headless) return 1;
    m.input.set_view(m.view());
    // A frame that would show the picture already on screen is not drawn. Once a frame changes
    // nothing and no event came, the loop sleeps until an event arrives or the scene's clock
    // needs it: soon while a finger is held or a sequence waits for the next frame (a long
    // press, a drag that holds still), at a timed sequence's wake, while a caret blinks or a scene
    // loads. With nothing on the clock it still wakes once a second, so that the scene's time
    // keeps up.
    m.renderer->set_skip_unchanged(true);
    constexpr int kHeldWakeMs = 100, kIdleWakeMs = 1000;
    const double freq = double(SDL_GetPerformanceFrequency());
    FrameClock clock;
    bool running = true;
    bool idle = false;
    while (running) {
        engine::Scene* scene = scenes.current();
        if (!scene) return 1;
        bool events = false;
        bool exposed = false;
        auto handle = [&](SDL_Event& e) {
            events = true;
            if (e.type == SDL_QUIT) running = false;
            if (e.type == SDL_WINDOWEVENT &&
                (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)) {
                m.input.set_view(m.view());
                scene->set_screen_size(m.pixel_width(), m.pixel_height());
                scene->set_screen_density(m.density());
                return;
            }
            if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED) {
                exposed = true;
                return;
            }
            if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                m.input.release_all(*scene);
                return;
            }
            m.input.handle(e, *scene);
        };
        SDL_Event e;
        if (idle) {
            // A scene loading in the background moves on between frames.
            const float wake = m.renderer->blinks() || scenes.pending() ? 0 : scene->next_wake();
            const int ms =
                wake <= 0 ? kHeldWakeMs : int(std::clamp(std::ceil(wake * 1000.0f), 1.0f, float(kIdleWakeMs)));
            if (SDL_WaitEventTimeout(&e, ms)) handle(e);
        }
        while (SDL_PollEvent(&e)) handle(e);
        if (!running) break;
        // A long stall (a drag of the window, a breakpoint) must not make the scene jump. After
        // a wait for events the picture stood still, and the scene's time catches up with the
        // wait in one step, so that what it times (a double tap's window) stays true.
        const float dt = clock.tick(double(SDL_GetPerformanceCounter()) / freq,
                                    idle ? kIdleWakeMs / 1000.0f + FrameClock::kLongest : FrameClock::kLongest);
        m.input.update(*scene);
        const bool drawn = step_frame(*scene, *m.renderer, dt);
        if (drawn || exposed) {
            m.renderer->present(m.gl->width(), m.gl->height());
            m.gl->swap();
        }
        idle = !drawn && !events;

        std::string err;
        if (scenes.poll(&err))
            idle = false;
        else if (!err.empty())
            std::cerr << "fabrica: scene load: " << err << "\n";
        if (m.system.quit_requested()) running = false;
    }
    return 0;
}

long AppHost::frames_drawn() const { return impl_->renderer ? impl_->renderer->frames_drawn() : 0; }

std::string AppHost::default_scene() const {
    return impl_->ctx.resolve("scenes/male.json").empty() ? "selection-demo" : "male";
}

std::string AppHost::tour_script() const {
    const Impl& m = *impl_;
    const int w = m.pixel_width(), h = m.pixel_height();
    const std::string shot = impl_->capture.data_folder() + "/tour.png";
    std::ostringstream s;
    s << "frames 30\n"
      << "drag " << w / 2 << " " << h / 2 << " " << w / 2 + w / 8 << " " << h / 2 << " 0.5\n"
      << "frames 30\n"
      << "screenshot " << shot << "\n"
      << "echo the tour's picture is " << shot << "\n";
    return s.str();
}

}  // namespace platform
