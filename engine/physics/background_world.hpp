// A physics world whose builds may run on a thread of their own: a scene that has just loaded
// starts building its colliders and draws its first frame meanwhile. Every call waits for a
// build under way to end first, so the world behind it is still driven by one thread at a time.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <thread>

#include "engine/physics/physics_world.hpp"

namespace engine {

class BackgroundBuiltWorld final : public PhysicsWorld {
public:
    explicit BackgroundBuiltWorld(std::unique_ptr<PhysicsWorld> inner) : inner_(std::move(inner)) {}
    ~BackgroundBuiltWorld() override { wait(); }

    ColliderId add(MeshPtr mesh, const Mat4& world_from_mesh) override;
    void remove(ColliderId id) override;
    void set_transform(ColliderId id, const Mat4& world_from_mesh) override;
    void set_enabled(ColliderId id, bool enabled) override;
    void prepare() override;
    void prepare_in_background() override;
    bool prepare_step(double seconds) override;
    RayHit raycast(const Ray& ray, float max_distance) const override;
    // A build is under way on its thread.
    bool building() const { return building_; }
    // Builds started on a thread so far.
    size_t builds_started() const { return builds_started_; }

private:
    void wait() const;
    std::unique_ptr<PhysicsWorld> inner_;
    mutable std::thread builder_;  // joined by whichever call comes next
    std::atomic<bool> building_{false};
    size_t builds_started_ = 0;
};

}  // namespace engine
