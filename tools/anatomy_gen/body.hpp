// The body the generator builds: an adult male of 1.75 m standing in the anatomical position
// (arms at the sides, palms forward, feet slightly apart), in metres.
//
// Frame: y up with the soles at y = 0; the body faces -z (towards a camera that sits at
// negative z and looks along +z); +x is the person's LEFT side, so in a front view the left
// side of the body appears on the right of the picture, as in an anatomy atlas. Every mesh is
// built in place, so the scene can show all parts with identity transforms.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/mesh.hpp"
#include "tools/anatomy_gen/sdf.hpp"

namespace anatomy {

struct Recipe {
    std::string id;  // file-safe, also the mesh name
    std::function<ShapePtr()> build;
    float cell;        // marching cubes cell size, metres
    size_t triangles;  // triangle budget after simplification
    // Small pieces of the same part that need finer cells than the rest (teeth in a jaw),
    // meshed on their own and added to the part's mesh as further closed surfaces.
    std::vector<Recipe> details = {};
    // Neighbouring parts (by id) whose surfaces would otherwise cross this one's at a shallow
    // angle, as a vessel lying on an organ does: the part is hollowed around them a little
    // wider than they are (see keep_clear).
    std::vector<std::string> clear_of = {};
};

// The gap a part keeps around the neighbours it is kept clear of, and the fillet of its bed.
inline constexpr float kClearance = 0.0015f, kClearanceFillet = 0.004f;

// `recipe` with its build hollowed around the parts it names in `clear_of`, found through
// `find`; an id that finds nothing is an error, thrown with the part's and the neighbour's ids.
Recipe keep_clear(const Recipe& recipe, const std::function<const Recipe*(const std::string&)>& find);

// Every part the generator knows, skeleton first.
const std::vector<Recipe>& catalog();
const Recipe* find_recipe(const std::string& id);

// Shape -> closed mesh with normals, named after the recipe.
engine::Mesh generate(const Recipe& recipe);

}  // namespace anatomy
