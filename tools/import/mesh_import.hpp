// One mesh file of a data set (STL, OBJ and whatever else Assimp reads) as one engine mesh,
// and its simplification for the atlas.
#pragma once

#include <string>

#include "engine/mesh.hpp"

namespace import {

// Every mesh of the file, node transforms applied, triangulated and with shared vertices, as
// one mesh without normals. False with a message when the file cannot be read or holds no
// triangles.
bool read_mesh_file(const std::string& path, engine::Mesh& out, std::string* error);

// Simplifies to about `ratio` of the triangles (never moving the surface by more than 0.5% of
// the mesh's size), reorders for the vertex cache and vertex fetch, and computes smooth
// normals. A ratio of 1 keeps every triangle.
void simplify_for_atlas(engine::Mesh& mesh, float ratio);

}  // namespace import
