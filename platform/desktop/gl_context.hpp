// An SDL2 window with an OpenGL 3.3 core context, or the same context with no display.
//
// Headless uses SDL's "offscreen" video driver, which makes an EGL pbuffer context; with Mesa
// that is llvmpipe, software OpenGL 4.5 core, and needs no X server, no Xvfb and no extra
// environment variables. A window that cannot be given 4x multisampling is made without it.
// SDL video starts with the first context and stays up until the process ends, so one process
// is either headless or windowed.
#pragma once

#include <memory>
#include <string>

#include "engine/services/services.hpp"

struct SDL_Window;

namespace platform {

struct GlContextOptions {
    int width = 1280, height = 720;
    std::string title = "Fabrica";
    bool headless = false;
    bool resizable = true;
    // Multisampling of the window's framebuffer; 0 for none. Headless contexts get none: Mesa
    // leaks the multisample buffer of an EGL pbuffer, and a renderer that wants smooth edges
    // everywhere draws into its own multisampled framebuffer and resolves it with
    // glBlitFramebuffer (which works headless, and on OpenGL ES as well).
    int samples = 4;
    bool vsync = true;
};

class GlContext {
public:
    // Nullptr, with SDL's reason in `error`, when no window or no 3.3 core context can be made;
    // a window is refused when there is no display (SDL would make an invisible one).
    static std::unique_ptr<GlContext> create(const GlContextOptions& options, std::string* error = nullptr);
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    SDL_Window* window() const { return window_; }
    bool headless() const { return headless_; }
    int samples() const { return samples_; }  // what the framebuffer really has
    // Drawable size in pixels (larger than the window size on high-density screens).
    int width() const;
    int height() const;
    void make_current();
    void swap();
    // "llvmpipe (LLVM 15.0.6, 256 bits) / 4.5 (Core Profile) Mesa 22.3.6"
    std::string description() const;

    // The back buffer of the window as drawn so far this frame (call before swap()), or the
    // framebuffer bound for reading with the size given; rows from the top.
    engine::Image read_pixels() const;
    static engine::Image read_framebuffer(int width, int height);

private:
    GlContext() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // SDL_GLContext
    bool headless_ = false;
    int samples_ = 0;
};

}  // namespace platform
