/*
 * Gives a renderer a material copy of its own on demand, and finds the world-space box and centre
 * of its mesh; the overloads without a matrix pass the object's current local_to_world to those
 * with one.
 */
#include "engine/render.hpp"

namespace engine {

Material& Renderer::material_instance() {
    if (!instance_) {
        shared_material = std::make_shared<Material>(shared_material ? *shared_material : Material{});
        shared_material->name += " (Instance)";
        instance_ = true;
    }
    return *shared_material;
}

void Renderer::world_bounds(Vec3& mn, Vec3& mx) const {
    world_bounds(game_object().transform().local_to_world(), mn, mx);
}

void Renderer::world_bounds(const Mat4& m, Vec3& mn, Vec3& mx) const {
    if (!mesh) {
        mn = mx = m.transform_point({});
        return;
    }
    Vec3 a = mesh->bounds_min, b = mesh->bounds_max;
    bool first = true;
    // A rotation can make any corner the extreme one, so all eight are placed. Bits 0 to 2 of i
    // pick x, y and z: i = 5 is (b.x, a.y, b.z).
    for (int i = 0; i < 8; ++i) {
        Vec3 c{(i & 1) ? b.x : a.x, (i & 2) ? b.y : a.y, (i & 4) ? b.z : a.z};
        Vec3 w = m.transform_point(c);
        mn = first ? w : Vec3::min(mn, w);
        mx = first ? w : Vec3::max(mx, w);
        first = false;
    }
}

Vec3 Renderer::world_center() const { return world_center(game_object().transform().local_to_world()); }

Vec3 Renderer::world_center(const Mat4& local_to_world) const {
    Vec3 a, b;
    world_bounds(local_to_world, a, b);
    return (a + b) * 0.5f;
}

}  // namespace engine
