// Meshes that small scenes and tests use without a file: "builtin:cube" (1 m), "builtin:sphere"
// (1 m across), "builtin:quad" (1 m, facing -z).
#pragma once

#include <string>

#include "engine/mesh.hpp"

namespace engine {

MeshPtr builtin_mesh(const std::string& name);  // nullptr for an unknown name

}  // namespace engine
