// A physics world on a bounding-volume hierarchy of the engine's own, for targets that have no
// Embree (WebAssembly). Same contract as every PhysicsWorld; see bvh_world.cpp for its shape.
#pragma once

#include <memory>

#include "engine/physics/physics_world.hpp"

namespace engine {

std::unique_ptr<PhysicsWorld> make_bvh_world();

}  // namespace engine
