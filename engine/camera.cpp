/*
 * Converts points between world, viewport and screen space and builds the matching matrices. For
 * an orthographic camera everything rests on one framing computation, which may fit the view to an
 * interface rectangle instead of the whole screen. Viewport x and y run from 0 to 1 across the
 * screen, while z stays the depth in world units along the view axis, so a point can be converted
 * back.
 */
#include "engine/camera.hpp"

#include <algorithm>

#include "engine/scene.hpp"
#include "engine/ui/rect.hpp"

namespace engine {

float Camera::aspect() const {
    const Scene& s = scene();
    return s.screen_height() > 0 ? float(s.screen_width()) / float(s.screen_height()) : 1.0f;
}

namespace {

struct Framing {
    Rect screen, area;
    float pixels_per_unit;
};

Framing framing(const Camera& c) {
    const Scene& s = c.scene();
    Framing f;
    // At least one pixel each way, so the divisions by screen size and scale that follow never
    // meet zero.
    f.screen = {0, 0, float(std::max(s.screen_width(), 1)), float(std::max(s.screen_height(), 1))};
    f.area = f.screen;
    const float size = std::max(c.orthographic_size, 1e-6f);
    const RectTransform* rt = nullptr;
    if (GameObject* o = c.frame.get(); o && !o->destroyed() && o->active_in_hierarchy())
        rt = o->get_component<RectTransform>();
    if (rt) {
        Rect r = rt->screen_rect().intersect(f.screen);
        // A rectangle that is off screen or thinner than a pixel leaves the whole screen as the
        // area.
        if (r.w >= 1 && r.h >= 1) f.area = r;
    }
    f.pixels_per_unit = f.area.h / (2 * size);
    // The smaller scale wins, so both height and width fit. With size 5, an area 900 by 600 gives
    // 60 pixels per unit by height; a frame aspect of 2 needs 20 units across, so 45 is used.
    if (rt && c.frame_aspect > 0)
        f.pixels_per_unit = std::min(f.pixels_per_unit, f.area.w / (2 * size * c.frame_aspect));
    return f;
}

}  // namespace

OrthoExtent Camera::ortho_extent() const {
    const Framing f = framing(*this);
    const float k = f.pixels_per_unit;
    const float hw = f.screen.w / (2 * k), hh = f.screen.h / (2 * k);
    // Where the framed area's centre lies from the screen's, in world units.
    const float cx = (f.area.center().x - f.screen.w * 0.5f) / k, cy = (f.area.center().y - f.screen.h * 0.5f) / k;
    // Shifts the extent so that the camera's axis lands on the area's centre. On a screen 800 wide
    // at 50 pixels per unit, a centre at x = 600 gives cx = 4 and an extent from -12 to 4, where 0
    // falls three quarters across.
    return {-hw - cx, hw - cx, -hh - cy, hh - cy};
}

float Camera::pixels_per_unit() const {
    if (orthographic) return framing(*this).pixels_per_unit;
    const float h = float(std::max(scene().screen_height(), 1));
    // For perspective this holds at a depth of one unit: 600 pixels at 90 degrees give 300.
    return h / (2.0f * std::tan(field_of_view * kDeg2Rad * 0.5f));
}

Mat4 Camera::view_matrix() const {
    const Transform& t = transform();
    // The object's scale is left out, so scaling it doesn't change the view.
    return Mat4::trs(t.position(), t.rotation(), {1, 1, 1}).inverse();
}

Mat4 Camera::projection_matrix() const {
    if (orthographic) {
        const OrthoExtent e = ortho_extent();
        return Mat4::ortho(e.left, e.right, e.bottom, e.top, near_clip, far_clip);
    }
    return Mat4::perspective(field_of_view, aspect(), near_clip, far_clip);
}

Vec3 Camera::world_to_viewport_point(Vec3 world) const {
    Vec3 v = view_matrix().transform_point(world);
    if (orthographic) {
        const OrthoExtent e = ortho_extent();
        return {(v.x - e.left) / (e.right - e.left), (v.y - e.bottom) / (e.top - e.bottom), v.z};
    }
    float th = std::tan(field_of_view * kDeg2Rad * 0.5f);
    // A point level with the camera would divide by zero, so a tiny depth stands in; the returned
    // z is still the real one.
    float z = v.z == 0 ? 1e-6f : v.z;
    return {(v.x / (z * th * aspect()) + 1) * 0.5f, (v.y / (z * th) + 1) * 0.5f, v.z};
}

Vec3 Camera::viewport_to_world_point(Vec3 vp) const {
    float nx = vp.x * 2 - 1, ny = vp.y * 2 - 1;
    Vec3 v;
    if (orthographic) {
        const OrthoExtent e = ortho_extent();
        v = {e.left + vp.x * (e.right - e.left), e.bottom + vp.y * (e.top - e.bottom), vp.z};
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

Vec3 Camera::world_to_screen_point(Vec3 world) const {
    return viewport_to_screen_point(world_to_viewport_point(world));
}
Vec3 Camera::screen_to_world_point(Vec3 screen) const {
    return viewport_to_world_point(screen_to_viewport_point(screen));
}

Ray Camera::screen_point_to_ray(Vec2 screen) const {
    Vec3 a = screen_to_world_point({screen.x, screen.y, near_clip});
    Vec3 b = screen_to_world_point({screen.x, screen.y, near_clip + 1});
    // Two points one unit of depth apart give the direction, which works for both projections; the
    // ray starts on the near plane, not at the camera.
    return {a, (b - a).normalized()};
}

}  // namespace engine
