// The organ views' models: three whole organs and ten cross-sections, each built at its real
// size around the origin and enlarged so that it stands about as tall as the body does on
// screen, plus the vertebra model. A cross-section is cut open so its inner layers show: the
// half nearer the camera (z < 0) is taken away, or a wedge of it.
#pragma once

#include <vector>

#include "tools/anatomy_gen/body.hpp"
#include "tools/anatomy_gen/builders.hpp"

namespace anatomy {

const std::vector<Recipe>& organ_view_catalog();

namespace views {

// The shape enlarged k times about the origin.
ShapePtr scaled(ShapePtr s, float k);
// What lies between depths d0 and d1 (d0 < d1) under the surface of s.
ShapePtr layer(ShapePtr s, float d0, float d1);
// s without the half z < z0 that faces the camera.
ShapePtr cut_front(ShapePtr s, float z0 = 0);
// s without the wedge x < x0 and z < z0 (the camera's near left quarter).
ShapePtr cut_wedge(ShapePtr s, float x0 = 0, float z0 = 0);
// s without the wedge x > x0 and z < z0 (the near right quarter).
ShapePtr cut_wedge_right(ShapePtr s, float x0 = 0, float z0 = 0);
// Voronoi cell of seed k among seeds, shrunk by gap: splits a shape into touching pieces.
ShapePtr cell(const std::vector<Vec3>& seeds, size_t k, float gap);

// One recipe list per file.
void add_whole_organs(std::vector<Recipe>& c);
void add_gut_sections(std::vector<Recipe>& c);
void add_other_sections(std::vector<Recipe>& c);
void add_vertebra_model(std::vector<Recipe>& c);

}  // namespace views

}  // namespace anatomy
