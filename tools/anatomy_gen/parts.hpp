// The parts file (content/parts/*.json): what the scene shows and what the generator builds.
//
// { "parts": [ { "id": "femur_left", "name": "Left femur", "parent": "Lower limb",
//                "system": "skeleton", "colour": [r, g, b],
//                "mesh": "meshes/male/femur_left.glb", "description": "..." }, ... ],
//   "include": ["male_muscles.json", ...] }
//
// "palette": true (optional) gives every part of the file a swatch of one palette texture
// row, in the order of the parts, so that one material can show each part in its own colour.
//
// A part may carry its "shape" as data (see shape_data.hpp) instead of having a recipe in the
// generator's catalogue. "include" (optional) names further files of the same body, relative to this one; their parts
// follow this file's own, in order, and ids and names are unique across all of them.
//
// A system ("skeleton", "organs", "muscles", ...) is one root of the scene and one "All ..."
// layer button. Ids and systems are file-safe ([a-z0-9_]); ids are unique, names are unique, colours lie in [0, 1], mesh
// paths are relative to the content folder.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math.hpp"
#include "engine/mesh.hpp"

namespace anatomy {

struct PartEntry {
    std::string id, name, parent, system, mesh, description;
    engine::Color colour;
    nlohmann::json shape;  // a shape given as data (see shape_data.hpp), or null
    // Where the part's colour sits in the palette texture, for files with "palette": true;
    // every vertex of the mesh gets this texture coordinate.
    std::optional<engine::Vec2> swatch;
};

// The texture coordinate of swatch `index` of `count` in a palette row.
engine::Vec2 palette_uv(size_t index, size_t count);

// Reads and checks the whole file; on any problem returns false with one message naming the
// file, the part and the field.
bool load_parts(const std::string& path, std::vector<PartEntry>& out, std::string* error);

// Empty if the mesh is fit to ship: finite, closed, indices in range, unit normals.
std::string check_part_mesh(const engine::Mesh& mesh);

}  // namespace anatomy
