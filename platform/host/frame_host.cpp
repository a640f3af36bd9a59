/*
 * Takes a window host's renderer from start to stop, with the steps of each frame in between. The
 * host starts the renderer, passes each step from the clock to step_frame, and stops the renderer
 * while its GL context still exists. Starting and stopping also set and clear the engine's shared
 * text measure, which points into the renderer. A script runner can draw through the same renderer
 * and save its last picture.
 */
#include "platform/host/frame_host.hpp"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "engine/ui/widgets.hpp"
#include "platform/io/png_io.hpp"

namespace platform {

float FrameClock::tick(double now_seconds, float longest) {
    // Subtracted as doubles and only then narrowed: at 100000 seconds, neighbouring floats lie
    // 1/128 s apart, about half a frame at 60 per second.
    const double dt = started_ ? now_seconds - last_ : kFirstFrame;
    started_ = true;
    last_ = now_seconds;
    // A clock that steps back gives 0. With the default limit a stall of 2.5 s gives 0.1, and the
    // other 2.4 s are dropped, since last_ has already moved on.
    return std::clamp(static_cast<float>(dt), 0.0f, longest);
}

std::unique_ptr<FrameRenderer> make_frame_renderer(const engine::Context& ctx, GlslDialect dialect,
                                                   const std::string& antialiasing) {
    const bool fxaa = ctx.setting("render_antialiasing", antialiasing) == "fxaa";
    // Text that does not start with a number reads as 0 samples.
    const int samples = std::atoi(ctx.setting("render_samples", "4").c_str());
    return std::make_unique<FrameRenderer>(&ctx, samples, dialect, fxaa);
}

void install_services(engine::Context& ctx, const HostServices& services) {
    ctx.preferences = services.preferences;
    ctx.speech = services.speech;
    ctx.capture = services.capture;
    ctx.share = services.share;
    ctx.system = services.system;
}

void remove_services(engine::Context& ctx, const HostServices& services) {
    if (ctx.preferences == services.preferences) ctx.preferences = nullptr;
    if (ctx.speech == services.speech) ctx.speech = nullptr;
    if (ctx.capture == services.capture) ctx.capture = nullptr;
    if (ctx.share == services.share) ctx.share = nullptr;
    if (ctx.system == services.system) ctx.system = nullptr;
}

std::unique_ptr<FrameRenderer> start_frame_renderer(const engine::Context& ctx, GlslDialect dialect,
                                                    const std::string& antialiasing, std::string* error) {
    std::unique_ptr<FrameRenderer> renderer = make_frame_renderer(ctx, dialect, antialiasing);
    std::string why;
    if (!renderer->init(&why)) {
        if (error) *error = "the renderer could not start: " + why;
        return nullptr;
    }
    // Set only once init has succeeded, so a failed start leaves the previous measure in place.
    engine::set_text_measure(&renderer->text_measure());
    return renderer;
}

void stop_frame_renderer(std::unique_ptr<FrameRenderer>& renderer) {
    if (!renderer) return;
    // Cleared before the renderer is destroyed, so that the engine never holds a pointer to a
    // measure that is gone.
    engine::set_text_measure(nullptr);
    renderer.reset();
}

bool step_frame(engine::Scene& scene, FrameRenderer& renderer, float dt) {
    scene.begin_frame(dt);
    renderer.draw(scene);
    scene.end_frame();
    return renderer.finish();
}

engine::Image picture_of_frame(FrameRenderer& renderer, const engine::Context& ctx, engine::Scene* scene) {
    engine::Image image = renderer.read_pixels();
    image.alpha = false;
    if (!image.rgba.empty() && scene && ctx.describe_view)
        image.notes.push_back({engine::view_note_key, ctx.describe_view(*scene)});
    return image;
}

void attach_runner(engine::ScriptRunner& runner, FrameRenderer& renderer, const engine::Context& ctx,
                   std::function<engine::Scene*()> on_screen) {
    // The hooks outlive this call and keep these pointers, so the renderer and the context must
    // outlive the runner's use of them.
    FrameRenderer* r = &renderer;
    const engine::Context* c = &ctx;
    runner.render = [r](engine::Scene& s) { r->draw(s); };
    runner.finish_frames = [r] { r->complete(); };
    runner.screenshot = [r, c, on_screen = std::move(on_screen)](const std::string& path) -> std::string {
        engine::Scene* scene = on_screen ? on_screen() : nullptr;
        // Before any frame, the picture is the scene as it stands.
        if (r->width() == 0 && scene) r->draw(*scene);
        engine::Image image = picture_of_frame(*r, *c, scene);
        if (image.rgba.empty()) return "nothing has been drawn to take a screenshot of";
        std::string err;
        if (!write_png(image, path, &err)) return "screenshot " + path + ": " + err;
        return "";
    };
}

void default_setting(engine::Context& ctx, const std::string& key, const std::string& value) {
    // A key already present wins even when its value is empty, and a second call with the same key
    // changes nothing.
    for (auto& [k, _] : ctx.settings)
        if (k == key) return;
    ctx.settings.push_back({key, value});
}

}  // namespace platform
