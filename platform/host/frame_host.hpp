// What every host with a window (the desktop's, the browser's) does the same way: putting its
// device services into the context and taking them out, starting and stopping its frame
// renderer, the clock of its frame loop, one frame's steps, the picture of the last frame, and
// the script runner's drawing and screenshots.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/context.hpp"
#include "engine/runner/script_runner.hpp"
#include "engine/scene.hpp"
#include "engine/services/services.hpp"
#include "platform/gl/frame_renderer.hpp"

namespace platform {

// Seconds to advance each frame by, from a clock in seconds: 1/60 for the first frame, and
// never more than `longest` (0.1 unless the host says) after a stall (a drag of the window, a
// tab in the background, a breakpoint), so that the scene does not jump.
class FrameClock {
public:
    static constexpr float kFirstFrame = 1.0f / 60.0f;
    static constexpr float kLongest = 0.1f;
    float tick(double now_seconds, float longest = kLongest);

private:
    double last_ = 0;
    bool started_ = false;
};

// The frame renderer by the build's settings, antialiased as they say: "render_antialiasing"
// is "fxaa" (smoothing the scene's edges afterwards, a fraction of multisampling's cost on a
// software renderer) or "msaa" with "render_samples" samples (4 by default; 0 turns
// antialiasing off); `antialiasing` when they do not say. Still to be initialised, with the
// GL context current.
std::unique_ptr<FrameRenderer> make_frame_renderer(const engine::Context& ctx, GlslDialect dialect,
                                                   const std::string& antialiasing);

// The device services a host provides, in the context for as long as the host lives.
struct HostServices {
    engine::PreferenceStore* preferences = nullptr;
    engine::TextToSpeech* speech = nullptr;
    engine::ScreenCapture* capture = nullptr;
    engine::ShareSheet* share = nullptr;
    engine::SystemServices* system = nullptr;
};
void install_services(engine::Context& ctx, const HostServices& services);
// Takes them out again, each only where the context still holds it (another host may have
// taken its place).
void remove_services(engine::Context& ctx, const HostServices& services);

// make_frame_renderer, initialised, and made the renderer whose layout the interface measures
// its texts with; null, with why in `error`, when it could not start.
std::unique_ptr<FrameRenderer> start_frame_renderer(const engine::Context& ctx, GlslDialect dialect,
                                                    const std::string& antialiasing, std::string* error);
// Its undoing: texts are measured without it again, and it goes (while its GL context is still
// there).
void stop_frame_renderer(std::unique_ptr<FrameRenderer>& renderer);

// One frame: the scene advances by `dt` and is drawn. True when a new picture was drawn, false
// when there was nothing to draw or (with the renderer skipping unchanged frames) the picture
// would have been the one already shown.
bool step_frame(engine::Scene& scene, FrameRenderer& renderer, float dt);

// The renderer's last finished frame, opaque, with the note of the view it shows (when `scene`,
// the scene on screen, is given and the program describes views); empty before any frame.
engine::Image picture_of_frame(FrameRenderer& renderer, const engine::Context& ctx, engine::Scene* scene);

// Hooks a script runner to a host's renderer: it draws through it and its screenshots are the
// picture of the last frame, written as PNG files. `on_screen` tells the scene on screen.
void attach_runner(engine::ScriptRunner& runner, FrameRenderer& renderer, const engine::Context& ctx,
                   std::function<engine::Scene*()> on_screen);

// Tells components something about the device (a setting), unless the build already says it.
void default_setting(engine::Context& ctx, const std::string& key, const std::string& value);

}  // namespace platform
