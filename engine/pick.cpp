#include "engine/pick.hpp"

#include <cmath>
#include <limits>

#include "engine/camera.hpp"

namespace engine {

namespace {

constexpr int kRings = 3;
constexpr int kRays = 8;  // a ring's rays; ray i and ray i + kRays / 2 face each other
// How far behind what the finger covers the centre's hit must lie to count as seen through a
// gap, in finger radii.
constexpr float kBehindRadii = 4;

// The world length of `pixels` across the screen at the depth of `point`.
float world_length(const Camera& cam, Vec2 screen, float pixels, Vec3 point) {
    const float depth = cam.world_to_viewport_point(point).z;
    const Vec3 a = cam.screen_to_world_point({screen.x, screen.y, depth});
    const Vec3 b = cam.screen_to_world_point({screen.x + pixels, screen.y, depth});
    return (b - a).length();
}

}  // namespace

SceneHit pick(Scene& scene, const Camera& cam, Vec2 screen, float radius_pixels) {
    const SceneHit exact = scene.raycast(cam.screen_point_to_ray(screen));
    if (!(radius_pixels > 0)) return exact;
    // With a hit, only what lies well in front of it can take its place.
    float reach = std::numeric_limits<float>::infinity();
    if (exact) {
        reach = exact.distance - kBehindRadii * world_length(cam, screen, radius_pixels, exact.point);
        if (reach <= 0) return exact;
    }
    for (int ring = 1; ring <= kRings; ++ring) {
        const float r = radius_pixels * float(ring) / kRings;
        const float turn = ring % 2 ? 0 : kPi / kRays;  // alternate rings fill each other's gaps
        SceneHit hits[kRays];
        for (int i = 0; i < kRays; ++i) {
            const float a = turn + 2 * kPi * float(i) / kRays;
            hits[i] =
                scene.raycast(cam.screen_point_to_ray({screen.x + r * std::cos(a), screen.y + r * std::sin(a)}), reach);
        }
        bool covered = !exact;
        for (int i = 0; i < kRays / 2 && !covered; ++i) covered = hits[i] && hits[i + kRays / 2];
        if (!covered) continue;
        const SceneHit* best = nullptr;
        for (const SceneHit& h : hits)
            if (h && (!best || h.distance < best->distance)) best = &h;
        if (best) return *best;
    }
    return exact;
}

}  // namespace engine
