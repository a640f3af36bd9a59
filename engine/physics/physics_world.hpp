// Ray and line queries against triangle-mesh colliders.
//
// The scene keeps one collider entry per mesh collider component and tells the world when a
// collider's transform changes or when it is switched on or off; queries see only enabled
// entries. Implementations: a brute-force reference (brute_force_world), an Embree one and the
// engine's own hierarchy (bvh_world).
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>

#include "engine/math.hpp"
#include "engine/mesh.hpp"

namespace engine {

using ColliderId = uint32_t;
constexpr ColliderId kNoCollider = 0xffffffffu;

struct RayHit {
    ColliderId collider = kNoCollider;
    float distance = 0;  // along the ray, in world units
    Vec3 point;
    Vec3 normal;  // world-space geometric normal, unit length, on the side the ray came from
    explicit operator bool() const { return collider != kNoCollider; }
};

// Whether a ray can be cast at all: finite, with a direction that is not zero, and every
// coordinate within 1e18, the range Embree accepts (it aborts on anything else). A camera sent
// very far away or a pointer at 1e30 pixels yields such rays; they hit nothing.
inline bool usable_ray(const Ray& ray, float max_distance) {
    constexpr float kLarge = 1e18f;
    const float v[6] = {ray.origin.x, ray.origin.y, ray.origin.z, ray.direction.x, ray.direction.y, ray.direction.z};
    for (float c : v)
        if (!(std::fabs(c) <= kLarge)) return false;  // also rejects NaN
    if (ray.direction.x == 0 && ray.direction.y == 0 && ray.direction.z == 0) return false;
    return max_distance >= 0;  // also rejects NaN; infinity is fine
}

class PhysicsWorld {
public:
    virtual ~PhysicsWorld() = default;
    // Adds a collider for `mesh` placed by `world_from_mesh`; it starts enabled. The mesh must
    // not change while the collider lives. The id of a removed collider may be handed out again;
    // calls with an unknown id do nothing.
    virtual ColliderId add(MeshPtr mesh, const Mat4& world_from_mesh) = 0;
    virtual void remove(ColliderId id) = 0;
    virtual void set_transform(ColliderId id, const Mat4& world_from_mesh) = 0;
    virtual void set_enabled(ColliderId id, bool enabled) = 0;
    // Builds now whatever the changes so far need before a query, so that the next query costs
    // what every query costs (a scene does this while it loads).
    virtual void prepare() {}
    // Starts what prepare() does, on a thread of its own where the world can build on one; the
    // next call waits for it to end.
    virtual void prepare_in_background() { prepare(); }
    // Does part of what prepare() does, for about `seconds`, and goes on at the next call; true
    // once nothing is left to build. For a host with no threads, which spreads a large build over
    // frames: a query, prepare() or a change meanwhile finishes the build at once. A world that
    // cannot build in parts builds all at the first call.
    virtual bool prepare_step(double seconds) {
        (void)seconds;
        prepare();
        return true;
    }
    // The nearest enabled hit with 0 <= distance <= max_distance. Triangles are hit from
    // both sides. `ray.direction` must be unit length.
    virtual RayHit raycast(const Ray& ray, float max_distance = std::numeric_limits<float>::infinity()) const = 0;
    // The nearest hit on the segment from `from` to `to`; distance is measured from `from`.
    RayHit linecast(Vec3 from, Vec3 to) const {
        Vec3 d = to - from;
        float len = d.length();
        if (len <= 0) return {};
        return raycast({from, d / len}, len);
    }
};

std::unique_ptr<PhysicsWorld> make_brute_force_world();
// The fast world for real scenes.
std::unique_ptr<PhysicsWorld> make_default_physics_world();

}  // namespace engine
