// Getting a part's mesh ready to draw: coarser levels of detail over the same vertices, and
// triangles and vertices in the order a GPU's vertex cache and fetch like best.
#pragma once

#include "engine/mesh.hpp"

namespace anatomy {

// Replaces `mesh.lods` with up to seven coarser versions (from about 70% of the triangles down
// to a sixteenth), each with the distance it strays from the full mesh at most and its mean
// edge length; a version that saves little, or strays too far, ends the list. Reorders the triangles of
// every version for the vertex cache and the vertices for fetching; the surface is unchanged.
void add_levels_of_detail(engine::Mesh& mesh);

}  // namespace anatomy
