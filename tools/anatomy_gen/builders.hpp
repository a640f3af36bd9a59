// Shape builders shared by the skeleton and organ files. Left-side builders place the part at
// x > 0; the right side is its mirror image unless the organs differ.
#pragma once

#include <string>
#include <vector>

#include "tools/anatomy_gen/sdf.hpp"

namespace anatomy {

constexpr Vec3 v3(float x, float y, float z) { return {x, y, z}; }

// Rotation taking the local axes (x, y, z) onto the given orthonormal frame.
Quat frame(Vec3 x_axis, Vec3 y_axis, Vec3 z_axis);
// Rotation taking local +y onto `dir`.
Quat align_y(Vec3 dir);

// An ellipsoid whose radius `along` points from a to b, spanning them.
ShapePtr spindle(Vec3 a, Vec3 b, float r1, float r2);

// Round tube through points with one radius each; `fold` as for tube().
ShapePtr round_tube(const std::vector<Vec3>& pts, const std::vector<float>& radii, float step = 0.004f, float fold = 0);

// Direction `d` turned by `degrees` towards `towards` (both unit-ish).
Vec3 bend(Vec3 d, Vec3 towards, float degrees);
// A small long bone (a metacarpal or metatarsal) from a to b: knobbly base, slimmer shaft,
// rounded head; `bow` moves the shaft's middle.
void long_bone(std::vector<ShapePtr>& parts, Vec3 a, Vec3 b, float r_base, float r_shaft, float r_head, Vec3 bow = {});
// A phalanx from base a to head b, its palm (or sole) side towards `palm`: a broad dished
// base, a slim shaft, and a two-condyled head, or the rounded tuft of a distal phalanx.
ShapePtr phalanx(Vec3 a, Vec3 b, float r_base, float r_shaft, float r_head, Vec3 palm, bool distal);

// The vertebral column's body centres, C1 first, and the unit direction up the column there.
struct Level {
    std::string name;  // "C1" ... "L5"
    Vec3 centre;
    Vec3 up;
    Vec3 back;
};
const std::vector<Level>& spine_levels();
const Level& spine_level(const std::string& name);
// Centre of the vertebral foramen at a level, where the spinal cord runs.
Vec3 canal_centre(const std::string& name);

// Skeleton
ShapePtr cranium();
ShapePtr mandible();
// The rows of upper and lower teeth, sixteen each, meshed finer than the jaws that hold them.
ShapePtr upper_teeth();
ShapePtr lower_teeth();
// The line of the tooth row at `height` as tube points from the right end to the left, half as
// high as `half_height` and as thick as each tooth's depth plus `extra_depth` on either side,
// reaching `beyond` metres past the last molar.
std::vector<TubePoint> dental_arch(bool upper, float height, float half_height, float extra_depth, float beyond);
ShapePtr hyoid();
ShapePtr vertebra(const std::string& level);
ShapePtr sacrum();
ShapePtr coccyx();
ShapePtr rib_left(int number);
ShapePtr sternum();
ShapePtr costal_cartilages();
ShapePtr clavicle_left();
ShapePtr scapula_left();
ShapePtr humerus_left();
ShapePtr radius_left();
ShapePtr ulna_left();
ShapePtr carpals_left();
ShapePtr metacarpals_left();
ShapePtr hand_phalanges_left();
ShapePtr hip_bone_left();
ShapePtr femur_left();
ShapePtr patella_left();
ShapePtr tibia_left();
ShapePtr fibula_left();
ShapePtr tarsals_left();
ShapePtr metatarsals_left();
ShapePtr foot_phalanges_left();

// Organs
ShapePtr brain();
ShapePtr spinal_cord();
ShapePtr heart();
ShapePtr aorta();
ShapePtr larynx();
ShapePtr trachea();
ShapePtr lung(bool left);
ShapePtr oesophagus();
ShapePtr stomach();
ShapePtr liver();
ShapePtr gallbladder();
ShapePtr pancreas();
ShapePtr spleen();
ShapePtr small_intestine();
ShapePtr large_intestine();
ShapePtr kidney(bool left);
ShapePtr ureter(bool left);
ShapePtr bladder();

}  // namespace anatomy
