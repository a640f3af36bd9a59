/*
 * Hosts scenes without opening a window: it lends the context a preference store, gives scenes a
 * fixed size and steps them.
 */
#include "platform/app_host.hpp"

#include <cstdlib>

#include "platform/xdg_preferences.hpp"

namespace platform {

bool display_available() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as unset.
    return (x && *x) || (w && *w);
}

struct AppHost::Impl {
    engine::Context& ctx;
    bool headless;
    int width, height;
    XdgPreferences preferences;
    Impl(engine::Context& c, bool h, int w, int ht) : ctx(c), headless(h), width(w), height(ht) {}
};

AppHost::AppHost(engine::Context& ctx, bool headless, int width, int height)
    : impl_(std::make_unique<Impl>(ctx, headless, width, height)) {
    // The store belongs to impl_, so this pointer is good only while the host lives.
    ctx.preferences = &impl_->preferences;
}

AppHost::~AppHost() = default;

bool AppHost::ready(std::string*) const { return true; }

void AppHost::prepare(engine::Scene& scene) { scene.set_screen_size(impl_->width, impl_->height); }

void AppHost::attach(engine::ScriptRunner&) {}

// Runs up to 60 steps of 1/60 s, one second of scene time, without pacing; the current scene is
// fetched anew for each step.
int AppHost::run_window(engine::SceneManager& scenes) {
    // Until the window backend lands, a windowed start runs the scene for a moment.
    for (int i = 0; i < 60 && scenes.current(); ++i) scenes.current()->step(1.0f / 60);
    return 0;
}

std::string AppHost::default_scene() const { return "selection-demo"; }

std::string AppHost::tour_script() const { return "frames 60\n"; }

}  // namespace platform
