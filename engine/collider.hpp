// A mesh collider: the object's mesh as the physics queries see it. It counts while the
// component is enabled and its object is active in the hierarchy.
#pragma once

#include "engine/component.hpp"
#include "engine/physics/physics_world.hpp"

namespace engine {

class MeshCollider : public Component {
public:
    MeshPtr mesh;  // when empty at creation, the mesh of the object's renderer

    ~MeshCollider() override;
    // Kept by the scene's physics sync.
    ColliderId id = kNoCollider;
    bool synced_enabled = false;
    Mat4 synced_matrix;
    PhysicsWorld* world = nullptr;
};

// A rigid body; the rig only needs its rotation to be frozen.
class Rigidbody : public Component {
public:
    bool freeze_rotation = false;
    bool is_kinematic = true;
};

}  // namespace engine
