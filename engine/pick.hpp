// What a finger on the screen touches. A fingertip covers more than the pixel under its centre:
// a tap that lands in a narrow gap between two parts (a joint space between small bones, a cleft
// between muscles) still means one of them, and a tap on empty background means nothing.
//
// The ray through the point itself decides whenever it meets something near. When it meets
// nothing, or only something far behind the surfaces that the fingertip covers on both sides of
// the point (the gap case), rings of rays around the point, out to the finger's radius, look for
// what the finger covers: the innermost ring with a hit wins, and on it the hit nearest the eye.
#pragma once

#include "engine/math.hpp"
#include "engine/scene.hpp"

namespace engine {

// The finger's radius in density-independent pixels.
inline constexpr float kFingerRadiusPoints = 5;

SceneHit pick(Scene& scene, const Camera& cam, Vec2 screen, float radius_pixels);

}  // namespace engine
