/*
 * Takes a mesh collider out of its physics world when the component is destroyed.
 */
#include "engine/collider.hpp"

namespace engine {

MeshCollider::~MeshCollider() {
    if (world && id != kNoCollider) world->remove(id);
}

}  // namespace engine
