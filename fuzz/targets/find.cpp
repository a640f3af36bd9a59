/*
 * Matches a target's name exactly, case included; any other name, the empty one too, gives
 * nullptr.
 */
#include "fuzz/targets/targets.hpp"

namespace fuzz {

Target find(const std::string& name) {
    if (name == "scene_file") return scene_file;
    if (name == "glb") return glb;
    if (name == "png") return png;
    if (name == "preferences") return preferences;
    if (name == "script") return script;
    return nullptr;
}

}  // namespace fuzz
