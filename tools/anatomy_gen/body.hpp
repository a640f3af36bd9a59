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
};

// Every part the generator knows, skeleton first.
const std::vector<Recipe>& catalog();
const Recipe* find_recipe(const std::string& id);

// Shape -> closed mesh with normals, named after the recipe.
engine::Mesh generate(const Recipe& recipe);

}  // namespace anatomy
