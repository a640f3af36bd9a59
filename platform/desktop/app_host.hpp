// The program's host: the device services, the window or the offscreen target, and the main
// loop. The portable parts of the atlas never see it.
#pragma once

#include <memory>
#include <string>

#include "engine/context.hpp"
#include "engine/runner/script_runner.hpp"
#include "engine/scene_manager.hpp"

namespace platform {

// True when a window can be opened (an X11 or Wayland display is set).
bool display_available();

class AppHost {
public:
    AppHost(engine::Context& ctx, bool headless, int width, int height);
    ~AppHost();
    // False (and why) when the window or the offscreen target could not be made.
    bool ready(std::string* error) const;
    // Sets up a freshly loaded scene: screen size, text measurement.
    void prepare(engine::Scene& scene);
    // Hooks the runner to the renderer (drawing and screenshots).
    void attach(engine::ScriptRunner& runner);
    // Runs the window until the user quits; returns the exit status. Frames are drawn only
    // when the picture changes.
    int run_window(engine::SceneManager& scenes);
    // Frames the renderer has drawn so far.
    long frames_drawn() const;
    std::string default_scene() const;
    // What a headless run without a script does.
    std::string tour_script() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
