// Body proportions over the one set of shapes: the shapes are drawn for the male body, and a
// body of other proportions is that body moved through a smooth, monotone warp of space. The
// warp stretches heights band by band (legs, pelvis, trunk, head and neck) and widths and
// depths as smooth functions of height, so joints stay joined and every mesh stays closed.
#pragma once

#include <string>
#include <vector>

#include "engine/math.hpp"
#include "engine/mesh.hpp"

namespace anatomy {

struct Proportions {
    // Heights: the male body's height at the top of each band, bottom up, and the factor its
    // band is stretched by. Above the last band the last factor holds.
    struct Band {
        float top, scale;
    };
    std::vector<Band> heights;
    // Widths (x) and depths (z) about the midline, as factors at given male heights; between
    // two stations the factor eases from one to the other.
    struct Station {
        float y, width, depth;
    };
    std::vector<Station> girths;
    // Widening (a width factor above 1) holds within `reach` of the midline and eases back to 1
    // over `fade` beyond it, so that a wide pelvis moves the hips out but not the hands.
    float reach = 1e9f, fade = 1;

    // The point of this body that stands where `male` stands in the male body.
    engine::Vec3 apply(engine::Vec3 male) const;
};

// The adult female: 1.62 m for the male's 1.75; shorter legs and forearms for the same build;
// a pelvis wider (most of all at the pubic arch, which opens the subpubic angle) and shallower,
// so that its inlet turns round; a narrower, shallower thorax; a smaller skull.
const Proportions& female_proportions();

// Proportions by body name ("male" is the identity), or nullptr for an unknown name.
const Proportions* proportions_of(const std::string& body);

// Moves every vertex through the warp and turns the normals with it.
void warp_mesh(engine::Mesh& mesh, const Proportions& p);

}  // namespace anatomy
