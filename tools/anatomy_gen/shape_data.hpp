// Shapes written as data in the parts file, for parts that are many and simple (muscles,
// vessels, nerves): tubes through control points, blended with a fillet; a right-side part can
// be the mirror image of its left one.
//
//   "shape": { "tubes": [ { "points": [[x, y, z, r], [x, y, z, ra, rb], ...], "up": [x, y, z] }, ... ],
//              "blend": 0.004, "cell": 0.0014, "triangles": 1200 }
//   "shape": { "mirror": "biceps_brachii_left" }
//
// Points are in metres in the body's frame; a point with two radii is flattened, ra along `up`.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/anatomy_gen/body.hpp"
#include "tools/anatomy_gen/parts.hpp"

namespace anatomy {

// A recipe that builds the shape the entry describes; false with a message naming the part
// and the field when the description is malformed. `all` resolves mirrors.
bool recipe_from_data(const PartEntry& part, const std::vector<PartEntry>& all, Recipe& out, std::string* error);

}  // namespace anatomy
