#include "engine/camera.hpp"

#include "engine/scene.hpp"

namespace engine {

float Camera::aspect() const {
    const Scene& s = scene();
    return s.screen_height() > 0 ? float(s.screen_width()) / float(s.screen_height()) : 1.0f;
}

Mat4 Camera::view_matrix() const {
    const Transform& t = transform();
    return Mat4::trs(t.position(), t.rotation(), {1, 1, 1}).inverse();
}

Mat4 Camera::projection_matrix() const {
    if (orthographic) {
        float h = orthographic_size, w = h * aspect();
        return Mat4::ortho(-w, w, -h, h, near_clip, far_clip);
    }
    return Mat4::perspective(field_of_view, aspect(), near_clip, far_clip);
}

Vec3 Camera::world_to_viewport_point(Vec3 world) const {
    Vec3 v = view_matrix().transform_point(world);
    if (orthographic) {
        float h = orthographic_size, w = h * aspect();
        return {(v.x / w + 1) * 0.5f, (v.y / h + 1) * 0.5f, v.z};
    }
    float th = std::tan(field_of_view * kDeg2Rad * 0.5f);
    float z = v.z == 0 ? 1e-6f : v.z;
    return {(v.x / (z * th * aspect()) + 1) * 0.5f, (v.y / (z * th) + 1) * 0.5f, v.z};
}

Vec3 Camera::viewport_to_world_point(Vec3 vp) const {
    float nx = vp.x * 2 - 1, ny = vp.y * 2 - 1;
    Vec3 v;
    if (orthographic) {
        float h = orthographic_size, w = h * aspect();
        v = {nx * w, ny * h, vp.z};
    } else {
        float th = std::tan(field_of_view * kDeg2Rad * 0.5f);
        v = {nx * vp.z * th * aspect(), ny * vp.z * th, vp.z};
    }
    const Transform& t = transform();
    return Mat4::trs(t.position(), t.rotation(), {1, 1, 1}).transform_point(v);
}

Vec3 Camera::screen_to_viewport_point(Vec3 s) const {
    const Scene& sc = scene();
    return {s.x / float(sc.screen_width()), s.y / float(sc.screen_height()), s.z};
}

Vec3 Camera::viewport_to_screen_point(Vec3 v) const {
    const Scene& sc = scene();
    return {v.x * float(sc.screen_width()), v.y * float(sc.screen_height()), v.z};
}

Vec3 Camera::world_to_screen_point(Vec3 world) const { return viewport_to_screen_point(world_to_viewport_point(world)); }
Vec3 Camera::screen_to_world_point(Vec3 screen) const { return viewport_to_world_point(screen_to_viewport_point(screen)); }

Ray Camera::screen_point_to_ray(Vec2 screen) const {
    Vec3 a = screen_to_world_point({screen.x, screen.y, near_clip});
    Vec3 b = screen_to_world_point({screen.x, screen.y, near_clip + 1});
    return {a, (b - a).normalized()};
}

}  // namespace engine
