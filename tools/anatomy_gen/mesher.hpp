// From a distance shape to a render mesh: marching cubes, simplification, surface normals.
#pragma once

#include <cstddef>

#include "engine/mesh.hpp"
#include "tools/anatomy_gen/sdf.hpp"

namespace anatomy {

// Marching cubes over the shape's bounds with cubic cells of the given size. Only blocks of
// cells near the surface are sampled. The result is closed, its triangles wind
// counter-clockwise seen from outside (cross(b - a, c - a) points out), without normals.
engine::Mesh polygonize(const Shape& shape, float cell);

// Quadric-error edge collapses until at most `target` triangles remain. Keeps the mesh closed
// and refuses collapses that would fold triangles over.
void simplify(engine::Mesh& mesh, size_t target);

// Pulls vertices back onto the surface (by at most a quarter cell) and sets unit normals from
// the shape's gradient; also recomputes the bounds.
void fit_to_surface(engine::Mesh& mesh, const Shape& shape, float cell);

// Ambient occlusion from the shape's own field, as the mesh's shade: from each vertex a few
// steps out along its normal, up to `reach`, the nearer the surface comes back the darker the
// vertex, so that folds, hollows and openings show their depth. 1 where the surface lies open.
void bake_occlusion(engine::Mesh& mesh, const Shape& shape, float reach);

// Edges used by exactly two triangles, in opposite directions: the mesh bounds a volume.
bool is_closed(const engine::Mesh& mesh);
// Signed volume by the divergence theorem (positive for outward winding).
double volume(const engine::Mesh& mesh);

}  // namespace anatomy
