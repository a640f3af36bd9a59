// `fabrica --headless --monkey N --seed S`: the monkey over the scene on screen, with the
// atlas's own checks added to the engine's, and the seed and the event written out should the
// process die.
#pragma once

#include <cstdint>

#include "engine/runner/script_runner.hpp"
#include "engine/scene_manager.hpp"

namespace program {

// Returns the exit status: 0 when every check held, 1 when one failed.
int run_monkey(engine::SceneManager& scenes, engine::ScriptRunner& runner, long events, uint64_t seed);

}  // namespace program
