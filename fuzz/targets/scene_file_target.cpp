#include <string>

#include "engine/io/scene_file.hpp"
#include "fuzz/targets/targets.hpp"
#include "fuzz/targets/world.hpp"

namespace fuzz {

int scene_file(const uint8_t* data, size_t size) {
    World& w = world();
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    // Named as if it lay in the content folder, so that relative mesh names resolve there.
    auto parsed = engine::read_scene_text(FABRICA_SOURCE_DIR "/content/scenes/fuzz.json", text, w.context, &error);
    if (!parsed) {
        if (error.empty() || error.find('\n') != std::string::npos) __builtin_trap();  // one line, always
        return 0;
    }
    auto scene = engine::build_scene(*parsed, w.context, &error);
    if (!scene) {
        if (error.empty() || error.find('\n') != std::string::npos) __builtin_trap();
        return 0;
    }
    // Creation and a frame: what the components make of the fields they were given.
    scene->set_screen_size(640, 480);
    scene->step(1.0f / 60);
    scene->step(1.0f / 60);
    return 0;
}

}  // namespace fuzz
