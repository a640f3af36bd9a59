// The female body: the male shapes moved through the female proportions.
#include <algorithm>
#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "tools/anatomy_gen/body.hpp"
#include "tools/anatomy_gen/mesher.hpp"
#include "tools/anatomy_gen/parts.hpp"
#include "tools/anatomy_gen/proportions.hpp"

using engine::Mesh;
using engine::Vec3;

namespace {

// Checks that the female body, made by moving the points of the male shapes, has the intended
// measures and sound surfaces. Some tests send single points through apply() and compare places or
// distances before and after; others mesh a bone, warp a copy of it with warped() and examine the
// result. The helpers supply the measures, such as an angle and a share of normals. Lengths are in
// metres, with y up, the ground at y = 0 and the midline at x = 0.
const anatomy::Proportions& female() { return anatomy::female_proportions(); }

// The male hip bone, meshed once for the suite: the shapes are drawn once, the bodies differ
// only by the warp.
const Mesh& male_hip_bone() {
    static const Mesh m = anatomy::generate(*anatomy::find_recipe("hip_bone_left"));
    return m;
}

// Takes the mesh by value, so the shared hip bone stays as it was drawn. The body must be a name
// that proportions_of knows, as it gives null for others.
Mesh warped(Mesh m, const std::string& body) {
    anatomy::warp_mesh(m, *anatomy::proportions_of(body));
    return m;
}

Vec3 size(const Mesh& m) { return m.bounds_max - m.bounds_min; }

// The opening of the pubic arch, in degrees: the angle at the bottom of the symphysis (the
// lowest point near the midline) between the midline and the ischial tuberosity (the bone's
// lowest point), doubled for the two sides.
float subpubic_angle(const Mesh& hip_left) {
    Vec3 symphysis{0, 1e9f, 0}, tuberosity{0, 1e9f, 0};
    for (Vec3 p : hip_left.positions) {
        if (p.x < 0.03f && p.y < symphysis.y) symphysis = p;
        if (p.y < tuberosity.y) tuberosity = p;
    }
    // The angle is seen from the front, with z left out. atan2 takes the way outwards and the
    // drop, so 0 is straight down: a tuberosity 0.05 further out and 0.05 lower gives 45 degrees,
    // doubled to 90.
    return 2 * std::atan2(tuberosity.x - symphysis.x, symphysis.y - tuberosity.y) * 180 / std::numbers::pi_v<float>;
}

double normals_agreeing_with_winding(const Mesh& m) {
    std::vector<Vec3> face(m.positions.size());
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        Vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]], c = m.positions[m.indices[i + 2]];
        // The length of the cross product is twice the triangle's area, so the sum at a vertex
        // leans towards its larger faces.
        for (int k = 0; k < 3; ++k) face[m.indices[i + size_t(k)]] += Vec3::cross(b - a, c - a);
    }
    size_t agree = 0;
    for (size_t i = 0; i < m.positions.size(); ++i) agree += Vec3::dot(face[i], m.normals[i]) > 0;
    return double(agree) / double(m.positions.size());
}

}  // namespace

TEST(FemaleProportions, TheWarpKeepsJointsJoinedAndTheOrderOfHeights) {
    const auto& f = anatomy::female_proportions();
    float last = -1;
    for (float y = 0; y <= 1.8f; y += 0.01f) {
        Vec3 p = f.apply({0.05f, y, 0.02f});
        EXPECT_GT(p.y, last) << y;
        last = p.y;
    }
    EXPECT_NEAR(f.apply({0, 1.75f, 0}).y, 1.62f, 0.02f) << "her height";
    EXPECT_EQ(f.apply({0, 0, 0}).y, 0) << "soles on the ground";
    Vec3 mirror = f.apply({-0.1f, 0.9f, 0.03f}), left = f.apply({0.1f, 0.9f, 0.03f});
    EXPECT_FLOAT_EQ(mirror.x, -left.x) << "the two sides stay mirror images";
    for (float x = 0; x < 0.3f; x += 0.005f)
        EXPECT_LT(f.apply({x, 0.86f, 0}).x, f.apply({x + 0.005f, 0.86f, 0}).x) << "widths never fold over at " << x;
    const auto* male = anatomy::proportions_of("male");
    ASSERT_NE(male, nullptr);
    EXPECT_EQ(male->apply({0.1f, 0.9f, 0.03f}).y, 0.9f);
    EXPECT_EQ(anatomy::proportions_of("other"), nullptr);
}

TEST(FemaleProportions, ThePelvisIsWiderAndShallowerWithAWiderPubicArch) {
    const Mesh& male = male_hip_bone();
    Mesh fem = warped(male, "female");
    EXPECT_EQ(anatomy::check_part_mesh(fem), "");
    EXPECT_GT(anatomy::volume(fem), 0);
    EXPECT_GT(normals_agreeing_with_winding(fem), 0.99);
    Vec3 m = size(male), w = size(fem);
    EXPECT_GT(w.x, m.x * 1.07f) << "wider";
    EXPECT_LT(w.y, m.y * 0.9f) << "shallower";
    float male_angle = subpubic_angle(male), female_angle = subpubic_angle(fem);
    // The angle covers both sides, so 4 degrees more means 2 on each.
    EXPECT_GT(female_angle, male_angle + 4) << male_angle << " against " << female_angle;
    Mesh same = warped(male, "male");
    EXPECT_EQ(same.positions, male.positions) << "the male body is the shapes as drawn";
}

TEST(FemaleProportions, SkullThoraxAndLimbsAreSmallerAndTheLegsShorterForHerHeight) {
    // The ratio of a distance after the warp to the same distance before it: 0.95 means 5 percent
    // shorter.
    auto span = [](Vec3 a, Vec3 b) { return (female().apply(b) - female().apply(a)).length() / (b - a).length(); };
    // About 1.62 / 1.75 = 0.926. Legs and forearms are held against this and not against 1, so
    // they must shrink more than the body as a whole.
    float height = female().apply({0, 1.75f, 0}).y / 1.75f;
    EXPECT_LT(span({0, 1.537f, 0}, {0, 1.745f, 0}), 0.95f) << "skull height";
    EXPECT_LT(span({-0.074f, 1.64f, 0}, {0.074f, 1.64f, 0}), 0.95f) << "skull width";
    EXPECT_LT(span({-0.13f, 1.30f, 0}, {0.13f, 1.30f, 0}), 0.93f) << "thorax width";
    EXPECT_LT(span({0, 1.30f, -0.09f}, {0, 1.30f, 0.09f}), 0.94f) << "thorax depth";
    EXPECT_LT(span({0.088f, 0.915f, 0}, {0.09f, 0.07f, 0}), height * 0.99f) << "legs, for her height";
    EXPECT_LT(span({0.2f, 1.10f, 0}, {0.2f, 0.86f, 0}), height) << "forearms, for her height";
    // The hands stay beside the thighs: the wide pelvis does not push them out.
    EXPECT_LT(female().apply({0.2f, 0.80f, 0}).x, 0.2f * 1.04f);
}

TEST(FemaleProportions, WarpedNormalsStillPointOutOfTheSurface) {
    const anatomy::Recipe* r = anatomy::find_recipe("patella_left");
    ASSERT_NE(r, nullptr);
    Mesh m = warped(anatomy::generate(*r), "female");
    // Unequal scaling tilts a surface, so its normals have to turn with it and be brought back to
    // length 1. Fewer than one vertex in a hundred may disagree with its faces.
    EXPECT_GT(normals_agreeing_with_winding(m), 0.99);
    for (Vec3 n : m.normals) EXPECT_NEAR(n.length(), 1, 1e-3f);
    EXPECT_EQ(anatomy::check_part_mesh(m), "");
}
