#include <sstream>
#include <string>

#include "engine/runner/script_runner.hpp"
#include "engine/scene_manager.hpp"
#include "fuzz/targets/targets.hpp"
#include "fuzz/targets/world.hpp"

namespace fuzz {

int script(const uint8_t* data, size_t size) {
    World& w = world();
    std::string text(reinterpret_cast<const char*>(data), size);
    // A fresh scene for every input, so that a finding reproduces from its input alone.
    engine::SceneManager scenes(w.context);
    scenes.on_scene_ready = [](engine::Scene& s) { s.set_screen_size(640, 480); };
    std::string error;
    if (!scenes.load_now(FABRICA_SOURCE_DIR "/content/scenes/selection-demo.json", &error)) __builtin_trap();
    std::ostringstream out;
    engine::ScriptRunner runner(scenes, out);
    // Long waits are refused the same way at any bound; a low one keeps every input quick.
    runner.max_frames_per_command = 240;
    std::istringstream lines(text);
    std::string line;
    for (int n = 1; n <= 64 && std::getline(lines, line); ++n) runner.run_line(line, n);
    return 0;
}

}  // namespace fuzz
