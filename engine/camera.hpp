// A camera looks along its object's local +z, with y up. Screen points are pixels with the
// origin at the lower left; viewport points run from 0 to 1; the z of a screen or viewport
// point is the distance in front of the camera in world units.
#pragma once

#include "engine/component.hpp"

namespace engine {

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
