// What the scene and script targets share: every component kind registered and the quiet
// services, made once per process.
#pragma once

#include "engine/context.hpp"
#include "engine/registry.hpp"
#include "fuzz/targets/quiet_services.hpp"

namespace fuzz {

struct World {
    QuietPreferences preferences;
    QuietSpeech speech;
    QuietCapture capture;
    QuietShare share;
    QuietSystem system;
    engine::Registry registry;
    engine::Context context;
    World();
};

World& world();

}  // namespace fuzz
