// A camera looks along its object's local +z, with y up. Screen points are pixels with the
// origin at the lower left; viewport points run from 0 to 1; the z of a screen or viewport
// point is the distance in front of the camera in world units.
#pragma once

#include "engine/component.hpp"
#include "engine/object.hpp"

namespace engine {

// The view volume of an orthographic camera across and up, in the camera's own units.
struct OrthoExtent {
    float left = -1, right = 1, bottom = -1, top = 1;
};

class Camera : public Component {
public:
    bool orthographic = true;
    float orthographic_size = 5;  // half the view height in world units
    float field_of_view = 60;     // vertical, degrees
    float near_clip = 0.3f;
    float far_clip = 1000;
    Color background{0.19f, 0.3f, 0.47f, 1};
    bool is_main = true;  // the engine's main camera is the first active main camera
    int depth = 0;
    // An orthographic camera can frame its view in an interface rectangle, the part of the
    // screen that panels leave free: the point it looks at shows at the rectangle's centre, and
    // the box of half height `orthographic_size` (and, when `frame_aspect` is set, half width
    // `orthographic_size` x `frame_aspect`) fits inside the rectangle. The picture still fills
    // the screen. Without a frame, or while it is inactive or empty, the view fills the screen.
    Ref<GameObject> frame;
    float frame_aspect = 0;

    OrthoExtent ortho_extent() const;
    // Screen pixels per world unit across the view (orthographic), or per unit of the view's
    // height at distance 1 (perspective).
    float pixels_per_unit() const;

    float aspect() const;
    Mat4 view_matrix() const;
    Mat4 projection_matrix() const;
    Vec3 world_to_screen_point(Vec3 world) const;
    Vec3 screen_to_world_point(Vec3 screen) const;
    Vec3 world_to_viewport_point(Vec3 world) const;
    Vec3 viewport_to_world_point(Vec3 viewport) const;
    Vec3 screen_to_viewport_point(Vec3 screen) const;
    Vec3 viewport_to_screen_point(Vec3 viewport) const;
    // The ray from the camera through a screen point, starting on the near plane.
    Ray screen_point_to_ray(Vec2 screen) const;
};

}  // namespace engine
