#include "platform/desktop/gl_context.hpp"

#include <SDL.h>

#include <cstring>

#include "platform/gl/framebuffer_pixels.hpp"
#include "platform/gl/gl.hpp"

namespace platform {
namespace {

void request_attributes(int samples) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 0 ? samples : 0);
}

// SDL video and the GL driver stay loaded once started, until the process ends: unloading
// Mesa's driver strands what it allocated (leak checkers report it) and loading it again for
// the next context costs time. The driver is chosen when video starts, so a process is either
// headless or windowed.
bool start_video(bool headless, std::string* error) {
    static bool started = false;
    static bool started_headless = false;
    if (started) {
        if (headless == started_headless) return true;
        if (error)
            *error = started_headless ? "no display to open a window on (SDL video runs headless)"
                                      : "SDL video already runs with a display";
        return false;
    }
    // The hint only counts before the video subsystem starts; it overrides SDL_VIDEODRIVER.
    if (headless) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    // SDL would turn SIGINT and SIGTERM into a quit event, which only a window's loop reads: a
    // headless run (a script, the monkey) keeps the signals' own meaning and ends on them.
    if (headless) SDL_SetHintWithPriority(SDL_HINT_NO_SIGNAL_HANDLERS, "1", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (error) *error = std::string("cannot start SDL video: ") + SDL_GetError();
        return false;
    }
    // With no display SDL quietly falls back to a driver that shows nothing; a window that
    // nobody can see is a failure the caller should hear about.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* no_display =
        "no display to open a window on (DISPLAY and WAYLAND_DISPLAY are not usable); run headless";
    if (!headless && (driver == "dummy" || driver == "evdev")) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (error) *error = no_display;
        return false;
    }
    // One reference more than the windows hold, so the last window does not unload the driver.
    if (SDL_GL_LoadLibrary(nullptr) != 0) {
        if (error) *error = std::string("cannot load OpenGL: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    started = true;
    // The offscreen driver is what headless asks for, so it stays up for a headless context.
    started_headless = driver == "offscreen";
    if (headless != started_headless) {
        if (error) *error = headless ? "SDL video already runs with a display" : no_display;
        return false;
    }
    return true;
}

void* load_proc(const char* name) { return SDL_GL_GetProcAddress(name); }

}  // namespace

std::unique_ptr<GlContext> GlContext::create(const GlContextOptions& options, std::string* error) {
    auto fail = [&](const std::string& what) -> std::unique_ptr<GlContext> {
        if (error) *error = what + ": " + SDL_GetError();
        return nullptr;
    };
    if (!start_video(options.headless, error)) return nullptr;

    std::unique_ptr<GlContext> gl(new GlContext);
    gl->headless_ = options.headless;
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.headless)
        flags |= SDL_WINDOW_HIDDEN;
    else if (options.resizable)
        flags |= SDL_WINDOW_RESIZABLE;

    // Multisampling first; a driver that cannot give it gets a plain framebuffer.
    for (int samples : {options.headless ? 0 : options.samples, 0}) {
        request_attributes(samples);
        gl->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       options.width, options.height, flags);
        if (gl->window_) gl->context_ = SDL_GL_CreateContext(gl->window_);
        if (gl->context_) break;
        if (gl->window_) SDL_DestroyWindow(gl->window_);
        gl->window_ = nullptr;
        if (samples == 0) break;
    }
    if (!gl->context_)
        return fail(std::string("cannot create an OpenGL 3.3 core context") +
                    (options.headless ? " with the offscreen video driver" : ""));

    std::string missing;
    if (!gl::load_functions(load_proc, &missing)) {
        if (error) *error = "the OpenGL context lacks " + missing;
        return nullptr;
    }
    SDL_GL_SetSwapInterval(options.vsync && !options.headless ? 1 : 0);
    gl->samples_ = 0;
    SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &gl->samples_);
    return gl;
}

GlContext::~GlContext() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
}

int GlContext::width() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int GlContext::height() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

void GlContext::make_current() { SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_)); }

void GlContext::swap() { SDL_GL_SwapWindow(window_); }

std::string GlContext::description() const {
    auto text = [](GLenum name) {
        const GLubyte* s = gl::glGetString(name);
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    return text(GL_RENDERER) + " / " + text(GL_VERSION);
}

engine::Image GlContext::read_pixels() const {
    gl::glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    gl::glReadBuffer(GL_BACK);
    return read_framebuffer(width(), height());
}

engine::Image GlContext::read_framebuffer(int width, int height) { return read_framebuffer_pixels(width, height); }

}  // namespace platform
