// The program's host in a browser: WebGL 2 on the page's canvas, the browser's input and
// services, and the frame loop driven by requestAnimationFrame. The atlas never sees it.
#pragma once

#include <memory>
#include <string>

#include "engine/context.hpp"
#include "engine/runner/script_runner.hpp"
#include "engine/scene_manager.hpp"

namespace platform {

struct WebHostOptions {
    std::string canvas = "#canvas";
    // The loop draws the scene but does not advance it: a script sent through the page's test
    // hook then starts from the scene as loaded, as a headless desktop run does.
    bool paused = false;
};

class WebHost {
public:
    WebHost(engine::Context& ctx, const WebHostOptions& options);
    ~WebHost();
    // False (and why) when WebGL 2 or the renderer could not start.
    bool ready(std::string* error) const;
    // The page has unpacked the content into the program's files (the host starts before, while
    // it downloads): the fonts in it become known.
    void content_ready();
    // Sets up a freshly loaded scene: screen size, text measurement, input.
    void prepare(engine::Scene& scene);
    // Hooks a script runner to the renderer (drawing and screenshots).
    void attach(engine::ScriptRunner& runner);
    // Installs the input callbacks and starts the animation-frame loop; returns at once (the
    // browser calls the loop from then on).
    void start(engine::SceneManager& scenes);
    std::string default_scene() const;
    // For benchmarks: advances and draws `frames` frames of the scene on screen at 1/60 s each,
    // every one drawn in full and waited for (a one-pixel read of the canvas), and returns the
    // milliseconds they took.
    double time_frames(int frames);

    // Reached by the browser's callbacks, which are plain functions.
    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
