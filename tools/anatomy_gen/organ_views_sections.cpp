// Cross-sections of the breast, kidney, ear, alveoli and teeth, and the vertebra model. Built at
// display size (about a metre across) around the origin; the near side is cut away.
#include <cmath>

#include "tools/anatomy_gen/organ_views.hpp"

namespace anatomy::views {

namespace {

constexpr float kPi = engine::kPi;

// ---- Breast, seen from the side in a sagittal cut: the chest wall on the left (-x), the
// breast bulging to the right (+x), the nipple at (0.42, 0, 0).
ShapePtr breast_mound(float d) {
    // The tip lies at x = 0.02 + 0.40 = 0.42 for d = 0. A negative d grows the mound, which
    // areola() uses to lie just above the skin.
    ShapePtr m = ellipsoid(v3(0.02f, -0.04f, 0), v3(0.40f - d, 0.42f - d, 0.40f - d));
    // This back plane at x = 0 does not move with d, so nested mounds all end there and their
    // difference is open towards the chest wall.
    return intersect(m, half_space(v3(0.0f, 0, 0), v3(-1, 0, 0)));
}
ShapePtr breast_cut(ShapePtr s) { return cut_front(s, 0.0f); }
ShapePtr breast_skin() { return breast_cut(subtract(breast_mound(0), breast_mound(0.02f))); }
std::vector<Vec3> lobule_centres() {
    std::vector<Vec3> c;
    for (int k = 0; k < 9; ++k) {
        // Nine angles from -1.1 to 1.1 give an arc of centres: the middle one (k = 4) is at (0.15,
        // -0.03), the ends at x of about 0.07. They all lie at z = 0, so the front cut passes
        // through every lobule.
        float a = -1.1f + 2.2f * float(k) / 8.0f;
        c.push_back(v3(0.10f + 0.05f * std::cos(a * 2), 0.25f * std::sin(a) - 0.03f, 0.0f));
    }
    return c;
}
ShapePtr lobules() {
    std::vector<ShapePtr> s;
    for (Vec3 c : lobule_centres())
        for (int i = 0; i < 5; ++i) {
            float a = 2 * kPi * float(i) / 5.0f;
            // Neighbouring balls are about 0.035 apart with a radius of 0.026, so the five overlap
            // into one cluster. Odd ones sit 0.01 further from the camera to break up the
            // symmetry.
            s.push_back(sphere(c + v3(0.03f * std::cos(a), 0.03f * std::sin(a), 0.01f * float(i % 2)), 0.026f));
        }
    return breast_cut(blend(s, 0.01f));
}
ShapePtr ducts() {
    std::vector<ShapePtr> s;
    // Each duct starts at its lobule's centre and all of them meet at (0.40, 0, 0), the point
    // where the nipple's capsule begins.
    for (Vec3 c : lobule_centres())
        s.push_back(round_tube({c, c * 0.5f + v3(0.21f, 0, 0), v3(0.40f, 0.0f, 0.0f)}, {0.009f, 0.011f, 0.01f}));
    return breast_cut(blend(s, 0.01f));
}
ShapePtr nipple() { return breast_cut(capsule(v3(0.40f, 0, 0), v3(0.47f, 0, 0), 0.035f)); }
ShapePtr areola() {
    // The ball around the nipple's base cuts a round patch out of a thin shell that follows the
    // breast's curve.
    return breast_cut(intersect(shell(breast_mound(-0.004f), 0.006f), sphere(v3(0.42f, 0, 0), 0.11f)));
}
// The front face lies at x = 0, against the mound's flat back. Its lower edge at y = -0.35 stays
// 0.03 clear of the external oblique, which begins at -0.38.
ShapePtr pectoralis() { return breast_cut(rounded_box(v3(-0.04f, 0.05f, 0.0f), v3(0.04f, 0.40f, 0.35f), 0.02f)); }
ShapePtr external_oblique() {
    return breast_cut(rounded_box(v3(-0.04f, -0.52f, 0.0f), v3(0.035f, 0.14f, 0.35f), 0.02f));
}
ShapePtr chest_ribs() {
    std::vector<ShapePtr> r;
    // The ribs run along z, straight at the camera, so the front cut shows them as round sections,
    // 0.2 apart in y.
    for (int k = 0; k < 5; ++k)
        r.push_back(
            capsule(v3(-0.13f, -0.42f + 0.2f * float(k), -0.4f), v3(-0.13f, -0.42f + 0.2f * float(k), 0.4f), 0.045f));
    return breast_cut(blend(r));
}
ShapePtr intercostals() {
    std::vector<ShapePtr> r;
    // Each block sits midway between two ribs. Its half height of 0.055 and the rib's radius of
    // 0.045 add up to half the spacing, 0.1, so they just meet; change these three numbers
    // together.
    for (int k = 0; k < 4; ++k)
        r.push_back(rounded_box(v3(-0.13f, -0.32f + 0.2f * float(k), 0.0f), v3(0.018f, 0.055f, 0.38f), 0.008f));
    return breast_cut(blend(r));
}

// ---- Kidney, cut in a frontal plane: the hilum faces the midline (-x).
ShapePtr kidney_bean(float d) {
    ShapePtr bean = ellipsoid(v3(0, 0, 0), v3(0.22f - d, 0.38f - d, 0.16f - d));
    // The notch grows by d while the bean shrinks by d, so the surface moves inwards on the hilum
    // side as well. Its depth in z stays at 0.2, more than the bean's 0.16, so the notch cuts
    // right through.
    ShapePtr notch = ellipsoid(v3(-0.25f, 0, 0), v3(0.12f + d, 0.12f + d, 0.2f));
    return subtract(bean, notch, 0.05f);
}
ShapePtr kidney_cut(ShapePtr s) { return cut_front(s, 0.0f); }
std::vector<Vec3> pyramid_tips() {
    std::vector<Vec3> t;
    for (int k = 0; k < 6; ++k) {
        // Six angles from -1.15 to 1.15 in steps of 0.46 fan the tips out on the side away from
        // the hilum. The calyces, the pyramids and one stone are placed by these points.
        float a = -1.15f + 2.3f * float(k) / 5.0f;
        t.push_back(v3(-0.04f + 0.05f * std::cos(a), 0.24f * std::sin(a), 0));
    }
    return t;
}
ShapePtr pelvis_and_calyces() {
    std::vector<ShapePtr> s;
    s.push_back(spindle(v3(-0.19f, -0.04f, 0), v3(-0.02f, 0.02f, 0), 0.07f, 0.06f));
    // The branches leave one hub, (-0.10, 0, 0), and widen towards the tips into cups.
    for (Vec3 t : pyramid_tips()) s.push_back(capsule(v3(-0.10f, 0.0f, 0), t, 0.022f, 0.03f));
    return blend(s, 0.03f);
}
ShapePtr pyramids() {
    std::vector<ShapePtr> s;
    for (Vec3 t : pyramid_tips()) {
        // Points away from the calyces' hub, so that each pyramid carries on in the direction of
        // its branch. Keep the hub here equal to the one in pelvis_and_calyces.
        Vec3 dir = (t - v3(-0.10f, 0, 0)).normalized();
        s.push_back(capsule(t, t + dir * 0.13f, 0.02f, 0.06f));
    }
    // Depth 0.045 leaves a rim of cortex outside the pyramids, and the calyces are carved out with
    // a clearance of 0.004.
    return kidney_cut(subtract(intersect(blend(s), kidney_bean(0.045f)), inflate(pelvis_and_calyces(), 0.004f)));
}
ShapePtr ureter_path() {
    // Starts at the same point as the pelvis' spindle, so the two join.
    return round_tube(
        {v3(-0.19f, -0.04f, 0), v3(-0.26f, -0.14f, 0.0f), v3(-0.24f, -0.36f, 0.02f), v3(-0.22f, -0.56f, 0.03f)},
        {0.035f, 0.03f, 0.028f});
}
// Index 4 is the fifth of the six tips, at about (-0.001, 0.153); the stone sits a little before
// it, inside that branch. Reducing the number of tips below five would make this read out of
// range.
Vec3 stone_in_minor() { return pyramid_tips()[4] + v3(-0.03f, -0.004f, 0.006f); }
Vec3 stone_in_ureter() { return v3(-0.245f, -0.34f, 0.02f); }
// Used to carve room for the stones. The radii 0.022 and 0.024 are written again in the stones'
// own recipes and must stay equal to them.
ShapePtr stones() { return blend({sphere(stone_in_minor(), 0.022f), sphere(stone_in_ureter(), 0.024f)}); }
ShapePtr adrenal(float d) {
    // The base plane at y = 0.37 does not move with d, so the nested layers end there together. d
    // must stay below 0.07, the smallest half axis; the deepest in use, 0.048, leaves 0.022.
    ShapePtr cap =
        intersect(ellipsoid(v3(0.02f, 0.42f, 0), v3(0.16f - d, 0.10f - d, 0.07f - d), Quat::angle_axis(-15, {0, 0, 1})),
                  half_space(v3(0, 0.37f, 0), v3(0, -1, 0)));
    return cap;
}

// ---- Ear: a frontal cut through the right ear; the outside is to the left (-x).
ShapePtr ear_cut(ShapePtr s) { return cut_front(s, 0.0f); }
ShapePtr canal() {
    return round_tube({v3(-0.50f, 0.02f, 0), v3(-0.32f, 0.05f, 0), v3(-0.14f, 0.02f, 0)}, {0.05f, 0.045f, 0.04f});
}
ShapePtr middle_ear() { return ellipsoid(v3(-0.06f, 0.03f, 0), v3(0.07f, 0.11f, 0.07f)); }
ShapePtr cochlea() {
    std::vector<TubePoint> pts;
    for (int i = 0; i <= 40; ++i) {
        // The spiral makes 2.6 turns while its radius falls from 0.09 to 0.027, the tube's from
        // 0.028 to 0.014, and z rises by 0.05, which gives the snail its cone.
        float t = float(i) / 40.0f, a = t * 2.6f * 2 * kPi;
        float r = 0.09f * (1 - 0.7f * t);
        pts.push_back(
            {v3(0.14f + r * std::cos(a), -0.09f + r * std::sin(a), 0.01f + 0.05f * t), 0.028f * (1 - 0.5f * t)});
    }
    return tube(pts, 0.006f);
}
ShapePtr canals() {
    std::vector<ShapePtr> rings;
    // Builds a flat ring at the origin, then turns and moves it. The disc taken out is thicker,
    // 0.05 against 0.012, so that the hole goes clean through.
    auto ring = [](Vec3 c, Quat q) {
        return placed(
            subtract(disc(v3(0, 0, 0), 0.08f, 0.08f, 0.012f, 0.008f), disc(v3(0, 0, 0), 0.058f, 0.058f, 0.05f, 0.0f)),
            c, q);
    };
    // The three turns lay the rings in mutually perpendicular planes: their axes point along z, x
    // and y.
    rings.push_back(ring(v3(0.20f, 0.17f, 0), Quat::angle_axis(90, {1, 0, 0})));
    rings.push_back(ring(v3(0.26f, 0.12f, 0.0f), Quat::angle_axis(90, {0, 0, 1})));
    rings.push_back(ring(v3(0.22f, 0.10f, 0.05f), Quat::identity()));
    return blend(rings);
}
ShapePtr vestibule() { return sphere(v3(0.13f, 0.06f, 0.0f), 0.05f); }
ShapePtr inner_ear() { return blend({cochlea(), canals(), vestibule()}, 0.02f); }
ShapePtr temporal_bone() {
    // The same block is written again in the recipe for the ear's skin; change both together.
    ShapePtr block = rounded_box(v3(0.05f, 0.0f, 0.05f), v3(0.42f, 0.36f, 0.2f), 0.08f);
    // Channels are a little wider than what runs in them: 0.035 for the nerve's 0.03, and 0.04
    // beside the start of the Eustachian tube at 0.035. The last two tubes run on past the block
    // so that they open at its surface.
    ShapePtr hollows = blend({inflate(canal(), 0.004f), inflate(middle_ear(), 0.0f), inflate(inner_ear(), 0.006f),
                              round_tube({v3(0.25f, 0.02f, 0), v3(0.6f, 0.04f, 0.02f)}, {0.035f}),
                              round_tube({v3(-0.04f, -0.06f, 0), v3(0.12f, -0.40f, 0.0f)}, {0.04f})});
    return ear_cut(subtract(intersect(block, half_space(v3(-0.36f, 0, 0), v3(-1, 0, 0))), hollows));
}

// ---- Alveoli: a terminal bronchiole ending in clusters of hollow air sacs.
std::vector<Vec3> sac_centres() {
    std::vector<Vec3> c;
    // These are also the end points of the three branches in bronchiole_path; if they differ, the
    // airway misses its sacs.
    const Vec3 ends[] = {v3(-0.25f, -0.05f, 0.02f), v3(0.05f, 0.16f, 0.0f), v3(0.28f, -0.12f, 0.02f)};
    for (Vec3 e : ends)
        for (int i = 0; i < 7; ++i) {
            // Seven sacs on a ring of radius 0.10, with sin(3a) swinging them up to 0.05 back and
            // forth. Neighbours in the ring's plane are about 0.087 apart, so sacs of radius 0.085
            // run into each other like a cluster of grapes.
            float a = 2 * kPi * float(i) / 7.0f;
            c.push_back(e + v3(0.10f * std::cos(a), 0.10f * std::sin(a), 0.05f * std::sin(3 * a)));
        }
    return c;
}
ShapePtr alveoli_cut(ShapePtr s) { return cut_front(s, 0.0f); }
ShapePtr sacs(float r) {
    std::vector<ShapePtr> s;
    for (Vec3 c : sac_centres()) s.push_back(sphere(c, r));
    return blend(s, 0.015f);
}
ShapePtr bronchiole_path(float r) {
    // The stem is widest at its lower end, r + 0.02, and has narrowed to r where the three
    // branches start. As r is added throughout, two calls with different r differ by a wall of
    // constant thickness.
    ShapePtr stem =
        round_tube({v3(0.0f, -0.60f, 0.0f), v3(0.0f, -0.30f, 0.0f), v3(0.0f, -0.18f, 0.0f)}, {r + 0.02f, r + 0.01f, r});
    ShapePtr a = round_tube({v3(0.0f, -0.18f, 0.0f), v3(-0.25f, -0.05f, 0.02f)}, {r});
    ShapePtr b = round_tube({v3(0.0f, -0.18f, 0.0f), v3(0.05f, 0.16f, 0.0f)}, {r});
    ShapePtr d = round_tube({v3(0.0f, -0.18f, 0.0f), v3(0.28f, -0.12f, 0.02f)}, {r});
    return blend({stem, a, b, d}, 0.02f);
}
ShapePtr capillary_net() {
    std::vector<ShapePtr> t;
    for (Vec3 c : sac_centres())
        for (int k = 0; k < 3; ++k) {
            // Three loops per sac, 60 degrees apart about the y axis, all passing through the
            // sac's top and bottom.
            float a = kPi * float(k) / 3.0f;
            std::vector<TubePoint> ring;
            // Twelve steps need thirteen points: the last repeats the first and closes the loop.
            for (int i = 0; i <= 12; ++i) {
                float b = 2 * kPi * float(i) / 12.0f;
                Vec3 d = v3(std::cos(b) * std::cos(a), std::sin(b), std::cos(b) * std::sin(a));
                ring.push_back({c + d * 0.094f, 0.0055f});
            }
            t.push_back(tube(ring, 0.006f));
        }
    // A loop's own sac does not touch it, as 0.094 - 0.0055 is more than 0.084. The subtraction
    // removes the stretches that would run through the inside of neighbouring sacs.
    return alveoli_cut(subtract(blend(t), inflate(sacs(0.084f), 0.0f)));
}

// ---- Teeth: the lower right teeth in a row, in their jaw, cut lengthwise.
struct Tooth {
    // Passed on as the recipe's id.
    const char* id;
    float width;   // crown half width
    float height;  // crown height
    // 1 gives a single central root; any other value gives two.
    int roots;
};
const Tooth kTeeth[] = {{"ov_tooth_central_incisor", 0.030f, 0.11f, 1}, {"ov_tooth_lateral_incisor", 0.032f, 0.11f, 1},
                        {"ov_tooth_canine", 0.036f, 0.13f, 1},          {"ov_tooth_first_premolar", 0.040f, 0.10f, 1},
                        {"ov_tooth_second_premolar", 0.042f, 0.10f, 1}, {"ov_tooth_first_molar", 0.060f, 0.09f, 2},
                        {"ov_tooth_second_molar", 0.056f, 0.09f, 2},    {"ov_tooth_third_molar", 0.050f, 0.085f, 2}};
constexpr float kGum = 0.0f;  // the gum line
float tooth_x(int i) {
    float x = -0.52f;
    // Steps from centre to centre: half of this crown, half of the next and a gap of 0.012. Tooth
    // 1 lands at -0.52 + 0.030 + 0.032 + 0.012 = -0.446. i must be at most 7, as the loop reads
    // entry k + 1.
    for (int k = 0; k < i; ++k) x += kTeeth[k].width + kTeeth[k + 1].width + 0.012f;
    return x;
}
ShapePtr teeth_cut(ShapePtr s) { return cut_front(s, 0.0f); }
ShapePtr tooth(int i) {
    const Tooth& t = kTeeth[i];
    float x = tooth_x(i);
    std::vector<ShapePtr> p;
    // The crown stands on the gum line and the roots start at it, so the blend below has to melt
    // them into one body.
    p.push_back(rounded_box(v3(x, kGum + t.height / 2, 0), v3(t.width, t.height / 2, 0.045f), t.width * 0.6f));
    float root_len = 0.24f;
    // Two roots spread from 0.45 to 0.6 of the half width and are 0.85 as long. For the first
    // molar, 0.060 wide, that is from 0.027 to 0.036 either side, down to -0.204.
    if (t.roots == 1)
        p.push_back(capsule(v3(x, kGum, 0), v3(x, kGum - root_len, 0), t.width * 0.75f, 0.01f));
    else
        for (float s : {-1.0f, 1.0f})
            p.push_back(capsule(v3(x + s * t.width * 0.45f, kGum, 0),
                                v3(x + s * t.width * 0.6f, kGum - root_len * 0.85f, 0), t.width * 0.38f, 0.008f));
    ShapePtr body = blend(p, 0.03f);
    // A chamber in the crown with a canal below it. The hollow is closed inside the tooth and
    // comes into view because the cut at z = 0 goes through its middle.
    ShapePtr pulp =
        blend({rounded_box(v3(x, kGum + t.height * 0.3f, 0), v3(t.width * 0.35f, t.height * 0.25f, 0.015f), 0.01f),
               capsule(v3(x, kGum + 0.02f, 0), v3(x, kGum - root_len * 0.8f, 0), 0.008f)},
              0.015f);
    return teeth_cut(subtract(body, pulp));
}
ShapePtr all_teeth() {
    std::vector<ShapePtr> t;
    // The teeth are already cut at z = 0; growing them by 0.004 pushes that face to about z =
    // -0.004, so the sockets open cleanly through the cut face of gum and bone. The count must
    // match kTeeth.
    for (int i = 0; i < 8; ++i) t.push_back(inflate(tooth(i), 0.004f));
    return blend(t);
}
float jaw_end() { return tooth_x(7) + kTeeth[7].width + 0.05f; }
ShapePtr jaw(float top, float bottom) {
    // The jaw reaches 0.05 beyond the first and last crowns, from -0.60 to about 0.28, and so
    // follows changes in the table of teeth.
    float x0 = tooth_x(0) - kTeeth[0].width - 0.05f, x1 = jaw_end();
    return rounded_box(v3((x0 + x1) / 2, (top + bottom) / 2, 0.0f), v3((x1 - x0) / 2, (top - bottom) / 2, 0.09f),
                       0.03f);
}
ShapePtr gum() {
    // The inner jaw starts at -0.05, like the bone, and goes down to -1.0 so that its lower end
    // stays far from the gum. What is left is a cap from 0.03 above the gum line that laps over
    // the bone's rounded upper edges.
    return teeth_cut(subtract(subtract(jaw(kGum + 0.03f, kGum - 0.06f), jaw(kGum - 0.05f, -1.0f)), all_teeth()));
}
// The longest roots end near -0.25, so about 0.11 of solid bone remains under them.
ShapePtr jaw_bone() { return teeth_cut(subtract(jaw(kGum - 0.05f, kGum - 0.36f), all_teeth())); }

// ---- Vertebra: a lumbar vertebra, seen from above and behind, in its pieces.
ShapePtr vertebral_body() { return disc(v3(0, 0, -0.12f), 0.26f, 0.19f, 0.14f, 0.04f); }
ShapePtr pedicles() {
    // Both ends are sunk into their neighbours: the front one in the body, the back one 0.02 from
    // where the laminae start, well within the radii of 0.06 and 0.05.
    return blend({capsule(v3(0.13f, 0.02f, 0.02f), v3(0.15f, 0.02f, 0.16f), 0.06f),
                  capsule(v3(-0.13f, 0.02f, 0.02f), v3(-0.15f, 0.02f, 0.16f), 0.06f)});
}
ShapePtr laminae() {
    // The inner ends are 0.06 apart with a radius of 0.05 each, so the two sides close the arch at
    // the midline, where the spinous process begins.
    return blend({capsule(v3(0.15f, 0.02f, 0.18f), v3(0.03f, 0.0f, 0.32f), 0.05f),
                  capsule(v3(-0.15f, 0.02f, 0.18f), v3(-0.03f, 0.0f, 0.32f), 0.05f)});
}
ShapePtr spinous_process() { return spindle(v3(0, 0.0f, 0.32f), v3(0, -0.06f, 0.58f), 0.04f, 0.09f); }
ShapePtr transverse_processes() {
    return blend({spindle(v3(0.16f, 0.02f, 0.16f), v3(0.48f, 0.04f, 0.22f), 0.045f, 0.04f),
                  spindle(v3(-0.16f, 0.02f, 0.16f), v3(-0.48f, 0.04f, 0.22f), 0.045f, 0.04f)});
}
ShapePtr superior_articular() {
    return blend({capsule(v3(0.15f, 0.05f, 0.2f), v3(0.17f, 0.2f, 0.24f), 0.045f),
                  capsule(v3(-0.15f, 0.05f, 0.2f), v3(-0.17f, 0.2f, 0.24f), 0.045f)});
}
ShapePtr inferior_articular() {
    return blend({capsule(v3(0.09f, -0.02f, 0.28f), v3(0.10f, -0.2f, 0.3f), 0.04f),
                  capsule(v3(-0.09f, -0.02f, 0.28f), v3(-0.10f, -0.2f, 0.3f), 0.04f)});
}
// The top lies at -0.21 + 0.065 = -0.145 and the body's underside at -0.14, which leaves a seam of
// 0.005.
ShapePtr disc_below() { return disc(v3(0, -0.21f, -0.12f), 0.25f, 0.18f, 0.065f, 0.03f); }

}  // namespace

void add_other_sections(std::vector<Recipe>& c) {
    // Records the builder for later; no shape is made while the list is filled.
    auto add = [&](std::string id, std::function<ShapePtr()> build, float cell, size_t tris) {
        c.push_back({std::move(id), std::move(build), cell, tris});
    };
    // Breast
    add("ov_breast_skin", breast_skin, 0.006f, 3000);
    // The fat begins at depth 0.02, where the skin ends, and leaves a clearance of 0.004 around
    // glands and ducts.
    add(
        "ov_breast_fat",
        [] {
            return breast_cut(
                subtract(breast_mound(0.02f), blend({inflate(lobules(), 0.004f), inflate(ducts(), 0.004f)})));
        },
        0.006f, 5000);
    add("ov_breast_lobules", lobules, 0.005f, 5000);
    add("ov_breast_ducts", ducts, 0.004f, 3000);
    add("ov_breast_nipple", nipple, 0.005f, 800);
    add("ov_breast_areola", areola, 0.005f, 1200);
    add("ov_breast_pectoralis", pectoralis, 0.008f, 800);
    add("ov_breast_intercostal", intercostals, 0.006f, 1200);
    add("ov_breast_external_oblique", external_oblique, 0.008f, 800);
    add("ov_breast_ribs", chest_ribs, 0.006f, 2000);

    // Kidney, from the outside in, with the adrenal gland on top and two stones.
    add(
        "ov_kidney_capsule", [] { return kidney_cut(subtract(kidney_bean(0), kidney_bean(0.012f))); }, 0.005f, 3000);
    // Takes over from the capsule at depth 0.012 and fills what the pyramids and the collecting
    // system leave, with a seam of 0.004 to both.
    add(
        "ov_kidney_cortex",
        [] {
            return kidney_cut(subtract(subtract(kidney_bean(0.012f), inflate(pelvis_and_calyces(), 0.004f)),
                                       inflate(pyramids(), 0.004f)));
        },
        0.006f, 5000);
    add("ov_kidney_pyramids", pyramids, 0.005f, 3500);
    // A wall 0.012 thick, with room made for the stones so that the one lodged in a branch is not
    // buried in it.
    add(
        "ov_kidney_calyces",
        [] {
            return kidney_cut(subtract(subtract(pelvis_and_calyces(), inflate(pelvis_and_calyces(), -0.012f)),
                                       inflate(stones(), 0.004f)));
        },
        0.004f, 3500);
    // Fills the hollow left by the calyces' wall, using the same 0.012, but only within a ball
    // near the hilum.
    add(
        "ov_kidney_pelvis",
        [] {
            return kidney_cut(intersect(inflate(pelvis_and_calyces(), -0.012f), sphere(v3(-0.12f, -0.02f, 0), 0.09f)));
        },
        0.005f, 1500);
    add(
        "ov_kidney_ureter",
        [] { return kidney_cut(subtract(subtract(ureter_path(), kidney_bean(0.0f)), inflate(stones(), 0.004f))); },
        0.005f, 1500);
    add(
        "ov_kidney_renal_artery",
        [] {
            return kidney_cut(subtract(
                round_tube({v3(-0.55f, 0.10f, 0.04f), v3(-0.28f, 0.07f, 0.03f), v3(-0.14f, 0.05f, 0.02f)}, {0.028f}),
                inflate(pelvis_and_calyces(), 0.004f)));
        },
        0.005f, 1000);
    // Needs no front cut: its nearest surface is at z = 0.05 - 0.034 = 0.016, already behind the
    // plane. The kidney is taken out so that the vein stops at its surface.
    add(
        "ov_kidney_renal_vein",
        [] {
            return subtract(
                round_tube({v3(-0.55f, 0.0f, 0.07f), v3(-0.28f, 0.0f, 0.06f), v3(-0.15f, 0.0f, 0.05f)}, {0.034f}),
                kidney_bean(0));
        },
        0.005f, 1000);
    // The adrenal's three parts leave thin seams between them: the first ends at 0.01, the cortex
    // runs from 0.012 to 0.045 and the medulla starts at 0.048.
    add(
        "ov_kidney_adrenal_gland", [] { return kidney_cut(subtract(adrenal(0), adrenal(0.01f))); }, 0.005f, 1500);
    add(
        "ov_kidney_adrenal_cortex", [] { return kidney_cut(subtract(adrenal(0.012f), adrenal(0.045f))); }, 0.005f,
        1500);
    add(
        "ov_kidney_adrenal_medulla", [] { return kidney_cut(adrenal(0.048f)); }, 0.005f, 800);
    // The stones stay whole, so they bulge out of the cut face towards the camera: this one
    // reaches z = 0.006 - 0.022 = -0.016.
    add(
        "ov_kidney_stone_minor", [] { return sphere(stone_in_minor(), 0.022f); }, 0.004f, 400);
    add(
        "ov_kidney_stone_ureter", [] { return sphere(stone_in_ureter(), 0.024f); }, 0.004f, 400);

    // Ear
    add(
        "ov_ear_outer_ear",
        [] {
            ShapePtr pinna = subtract(ellipsoid(v3(-0.56f, 0.08f, 0.0f), v3(0.06f, 0.30f, 0.2f)),
                                      ellipsoid(v3(-0.62f, 0.06f, 0.0f), v3(0.05f, 0.2f, 0.13f)));
            return subtract(blend({pinna, ellipsoid(v3(-0.52f, 0.02f, 0.0f), v3(0.05f, 0.08f, 0.08f))}, 0.03f),
                            inflate(canal(), -0.01f));
        },
        0.006f, 3000);
    add(
        "ov_ear_canal", [] { return ear_cut(subtract(canal(), inflate(canal(), -0.012f))); }, 0.005f, 1500);
    // The quarter turn about z points the disc's axis along the canal, just past the canal's end
    // at x = -0.14. So thin a part, 0.008 in all, needs the fine cell of 0.003.
    add(
        "ov_ear_eardrum",
        [] {
            return ear_cut(
                disc(v3(-0.135f, 0.02f, 0), 0.045f, 0.045f, 0.004f, 0.002f, Quat::angle_axis(90, {0, 0, 1})));
        },
        0.003f, 800);
    add(
        "ov_ear_malleus",
        [] {
            return ear_cut(blend(
                {capsule(v3(-0.12f, 0.02f, 0), v3(-0.10f, 0.10f, 0.0f), 0.012f), sphere(v3(-0.095f, 0.11f, 0), 0.025f)},
                0.01f));
        },
        0.003f, 800);
    // The three small bones form a chain. This one's head is 0.045 from the malleus' head, less
    // than the radii 0.025 + 0.026, and its tip (-0.04, 0.03, 0) is where the stapes begins.
    add(
        "ov_ear_incus",
        [] {
            return ear_cut(blend(
                {sphere(v3(-0.05f, 0.11f, 0), 0.026f), capsule(v3(-0.05f, 0.11f, 0), v3(-0.04f, 0.03f, 0.0f), 0.01f)},
                0.01f));
        },
        0.003f, 800);
    add(
        "ov_ear_stapes",
        [] {
            return ear_cut(
                blend({capsule(v3(-0.04f, 0.03f, 0), v3(0.0f, 0.04f, 0.0f), 0.009f),
                       disc(v3(0.006f, 0.045f, 0), 0.02f, 0.03f, 0.006f, 0.003f, Quat::angle_axis(90, {0, 0, 1}))},
                      0.006f));
        },
        0.003f, 800);
    add(
        "ov_ear_cochlea", [] { return ear_cut(cochlea()); }, 0.005f, 4000);
    add(
        "ov_ear_semicircular_canals",
        [] {
            return ear_cut(blend({canals(), vestibule()}, 0.02f));
        },
        0.004f, 4000);
    // The inner ear is taken out so that the nerve ends at its surface instead of running into it.
    add(
        "ov_ear_auditory_nerve",
        [] {
            return subtract(
                round_tube({v3(0.22f, -0.04f, 0.02f), v3(0.4f, 0.02f, 0.02f), v3(0.56f, 0.04f, 0.02f)}, {0.03f}),
                inflate(inner_ear(), 0.0f));
        },
        0.005f, 1000);
    add(
        "ov_ear_eustachian_tube",
        [] {
            ShapePtr t = round_tube({v3(-0.02f, -0.07f, 0), v3(0.06f, -0.24f, 0.0f), v3(0.14f, -0.46f, 0.0f)},
                                    {0.035f, 0.03f, 0.04f});
            return ear_cut(subtract(t, inflate(t, -0.012f)));
        },
        0.004f, 1500);
    add("ov_ear_temporal_bone", temporal_bone, 0.008f, 7000);
    // Keeps the block's shell only for x <= -0.30, the side facing outwards, and opens it where
    // the canal enters.
    add(
        "ov_ear_skin",
        [] {
            return ear_cut(
                subtract(intersect(shell(rounded_box(v3(0.05f, 0.0f, 0.05f), v3(0.42f, 0.36f, 0.2f), 0.08f), 0.015f),
                                   half_space(v3(-0.30f, 0, 0), v3(1, 0, 0))),
                         inflate(canal(), 0.0f)));
        },
        0.006f, 2000);

    // Alveoli
    add(
        "ov_alveoli_bronchiole", [] { return alveoli_cut(subtract(bronchiole_path(0.05f), bronchiole_path(0.035f))); },
        0.005f, 3000);
    // Sac walls are 0.01 thick. Subtracting the airway with the bronchiole's inner radius, 0.035,
    // opens the sacs into it.
    add(
        "ov_alveoli_sacs",
        [] { return alveoli_cut(subtract(subtract(sacs(0.085f), sacs(0.075f)), bronchiole_path(0.035f))); }, 0.005f,
        8000);
    add("ov_alveoli_capillaries", capillary_net, 0.005f, 6000);
    add(
        "ov_alveoli_arteriole",
        [] {
            return round_tube({v3(-0.12f, -0.62f, -0.02f), v3(-0.10f, -0.30f, 0.02f), v3(-0.28f, -0.08f, 0.12f)},
                              {0.028f, 0.022f, 0.014f});
        },
        0.005f, 1200);
    add(
        "ov_alveoli_venule",
        [] {
            return round_tube({v3(0.12f, -0.62f, 0.02f), v3(0.12f, -0.30f, 0.06f), v3(0.28f, -0.14f, 0.12f)},
                              {0.03f, 0.024f, 0.016f});
        },
        0.005f, 1200);

    // Teeth
    for (int i = 0; i < 8; ++i)
        add(
            kTeeth[i].id, [i] { return tooth(i); }, 0.005f, 2500);
    add("ov_teeth_gum", gum, 0.006f, 3000);
    add("ov_teeth_jaw_bone", jaw_bone, 0.007f, 4000);
}

void add_vertebra_model(std::vector<Recipe>& c) {
    // Takes a plain function pointer, which is enough because these builders are free functions
    // without parameters.
    auto add = [&](std::string id, ShapePtr (*build)(), float cell, size_t tris) {
        c.push_back({std::move(id), build, cell, tris});
    };
    add("ov_vertebra_body", vertebral_body, 0.006f, 3000);
    add("ov_vertebra_pedicles", pedicles, 0.006f, 1500);
    add("ov_vertebra_laminae", laminae, 0.006f, 1500);
    add("ov_vertebra_spinous_process", spinous_process, 0.006f, 1500);
    add("ov_vertebra_transverse_processes", transverse_processes, 0.006f, 1500);
    add("ov_vertebra_superior_articular", superior_articular, 0.006f, 1200);
    add("ov_vertebra_inferior_articular", inferior_articular, 0.006f, 1200);
    add("ov_vertebra_disc", disc_below, 0.006f, 2000);
}

}  // namespace anatomy::views
