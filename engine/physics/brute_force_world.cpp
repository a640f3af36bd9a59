// The reference world: every query tests every triangle of every enabled collider. Triangles
// are kept in world space (refreshed on set_transform), so distances come out in world units
// whatever the scale, and the intersection runs in double precision to serve as a yardstick
// for the fast world.
#include <cmath>
#include <vector>

#include "engine/physics/collider_ids.hpp"
#include "engine/physics/physics_world.hpp"

namespace engine {
namespace {

struct DVec3 {
    double x, y, z;
};
DVec3 to_d(Vec3 v) { return {v.x, v.y, v.z}; }
DVec3 sub(DVec3 a, DVec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
double dot(DVec3 a, DVec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
DVec3 cross(DVec3 a, DVec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

struct Collider {
    bool alive = false;
    bool enabled = true;
    MeshPtr mesh;
    std::vector<Vec3> corners;  // three world-space points per valid triangle
};

// Slots are indexed by collider id, and an id is reused after remove(), so a slot must be emptied
// before its id is released.
class BruteForceWorld final : public PhysicsWorld {
public:
    ColliderId add(MeshPtr mesh, const Mat4& world_from_mesh) override {
        ColliderId id = ids_.acquire();
        if (id >= colliders_.size()) colliders_.resize(id + 1);
        // Taken only after the resize, which may move the whole array.
        Collider& c = colliders_[id];
        c.alive = true;
        c.enabled = true;
        c.mesh = std::move(mesh);
        place(c, world_from_mesh);
        return id;
    }

    void remove(ColliderId id) override {
        Collider* c = find(id);
        if (!c) return;
        *c = Collider{};
        ids_.release(id);
    }

    void set_transform(ColliderId id, const Mat4& world_from_mesh) override {
        if (Collider* c = find(id)) place(*c, world_from_mesh);
    }

    void set_enabled(ColliderId id, bool enabled) override {
        if (Collider* c = find(id)) c->enabled = enabled;
    }

    RayHit raycast(const Ray& ray, float max_distance) const override {
        RayHit best;
        if (!usable_ray(ray, max_distance)) return best;
        const DVec3 o = to_d(ray.origin), d = to_d(ray.direction);
        // Shrinks to the nearest hit so far, so later triangles must beat it.
        double best_t = max_distance;
        DVec3 best_n{0, 0, 0};
        for (ColliderId id = 0; id < colliders_.size(); ++id) {
            const Collider& c = colliders_[id];
            if (!c.alive || !c.enabled) continue;
            // Written as i + 2 < size because size - 2 would wrap round for a collider without
            // corners.
            for (size_t i = 0; i + 2 < c.corners.size(); i += 3) {
                // Möller–Trumbore without culling: both faces count.
                DVec3 a = to_d(c.corners[i]);
                // Example: corners (0,0,0), (1,0,0), (0,1,0) and a ray from (0.25,0.25,-2) along
                // (0,0,1) give det = -1, u = v = 0.25 and t = 2, a hit.
                DVec3 e1 = sub(to_d(c.corners[i + 1]), a), e2 = sub(to_d(c.corners[i + 2]), a);
                DVec3 p = cross(d, e2);
                double det = dot(e1, p);
                // The ray runs parallel to the triangle's plane, or the triangle has no area.
                if (det == 0) continue;
                double inv = 1.0 / det;
                DVec3 s = sub(o, a);
                double u = dot(s, p) * inv;
                if (u < 0 || u > 1) continue;
                DVec3 q = cross(s, e1);
                double v = dot(d, q) * inv;
                if (v < 0 || u + v > 1) continue;
                double t = dot(e2, q) * inv;
                // A hit exactly at max_distance counts. Between equal distances the first one
                // found stays, which is the one with the lowest collider id.
                if (t < 0 || t > best_t || (best && t == best_t)) continue;
                best_t = t;
                best.collider = id;
                best_n = cross(e1, e2);
            }
        }
        if (!best) return best;
        // The normal of the face the ray met, so it points back towards the ray's origin.
        double len = std::sqrt(dot(best_n, best_n));
        // A negative length flips the normal in the division below: in the example above the cross
        // product (0,0,1) points along the ray, so the result is (0,0,-1). The length is not zero,
        // since a triangle without area was skipped by the det test.
        if (dot(best_n, d) > 0) len = -len;
        best.distance = static_cast<float>(best_t);
        // Uses the rounded float distance, so that point and distance agree.
        best.point = ray.at(best.distance);
        best.normal = {static_cast<float>(best_n.x / len), static_cast<float>(best_n.y / len),
                       static_cast<float>(best_n.z / len)};
        return best;
    }

private:
    Collider* find(ColliderId id) { return id < colliders_.size() && colliders_[id].alive ? &colliders_[id] : nullptr; }

    // Starts from the mesh's own positions each time, so repeated moves add up no rounding error.
    // A null mesh leaves no corners, and the collider is then never hit.
    static void place(Collider& c, const Mat4& world_from_mesh) {
        c.corners.clear();
        if (!c.mesh) return;
        const Mesh& m = *c.mesh;
        const size_t n = m.positions.size();
        c.corners.reserve(m.triangle_count() * 3);
        for (size_t t = 0; t < m.triangle_count(); ++t) {
            const uint32_t* tri = &m.indices[t * 3];
            // Skipping a triangle with an index out of range shifts those after it, so a place in
            // corners does not tell the triangle's number in the mesh.
            if (tri[0] >= n || tri[1] >= n || tri[2] >= n) continue;
            for (int k = 0; k < 3; ++k) c.corners.push_back(world_from_mesh.transform_point(m.positions[tri[k]]));
        }
    }

    std::vector<Collider> colliders_;
    ColliderIds ids_;
};

}  // namespace

std::unique_ptr<PhysicsWorld> make_brute_force_world() { return std::make_unique<BruteForceWorld>(); }

}  // namespace engine
