// Cross-sections of the digestive organs: colon, liver, pancreas, stomach and villi. Built at
// display size (about a metre across) around the origin; the near side is cut away.
#include <cmath>

#include "tools/anatomy_gen/organ_views.hpp"

namespace anatomy::views {

namespace {

constexpr float kPi = engine::kPi;

// ---- Colon: a segment along x with its pouches (haustra); the near right half is opened.
float colon_radius(float x) { return 0.26f + 0.03f * std::cos(x * 2 * kPi / 0.30f); }

// The colon's outer surface shrunk by depth d.
ShapePtr colon_body(float d) {
    // Only the radius shrinks with d; the flat ends stay at |x| = 0.55. Subtracting a deeper body
    // from a shallower one therefore leaves a tube with open ends, where the layers show in
    // cross-section. The box has room for a slightly negative d: the widest radius is 0.29 against
    // a half side of 0.35.
    return field(
        [d](Vec3 p) {
            float r = std::sqrt(p.y * p.y + p.z * p.z);
            float radial = r - (colon_radius(p.x) - d);
            float ends = std::fabs(p.x) - 0.55f;
            // The radial difference overstates the true distance where the wall slopes, and its
            // slope reaches 0.03 * 2 * pi / 0.30, about 0.63. The factor 0.9 brings the field
            // nearer to a true distance without moving its zero surface.
            return std::max(radial * 0.9f, ends);
        },
        Box{v3(-0.6f, -0.35f, -0.35f), v3(0.6f, 0.35f, 0.35f)});
}
ShapePtr colon_layer(float d0, float d1) {
    // The colon's parts share one wedge, x > -0.1 with z < 0, so that their cut faces line up. d0
    // must be less than d1, or nothing is left.
    return cut_wedge_right(subtract(colon_body(d0), colon_body(d1)), -0.1f, 0.0f);
}
ShapePtr colon_mucosa() {
    // Folds that ring the lumen between the pouches.
    ShapePtr inner = colon_body(0.085f);
    // The last two arguments bound the displacement. Its height is at most 0.012, and since the
    // slope of cos^4(u) stays below 4, its own slope stays below 0.012 * 4 * 2 * pi / 0.30, about
    // 1.0. Change them together with the function.
    ShapePtr folded = displace(
        inner, [](Vec3 p) { return 0.012f * std::pow(std::fabs(std::cos(p.x * 2 * kPi / 0.30f)), 4.0f); }, 0.012f,
        0.012f * 4 * 2 * kPi / 0.30f);
    // The lining starts at depth 0.058, where the submucosa ends, so the two meet without a gap.
    return cut_wedge_right(subtract(colon_body(0.058f), folded), -0.1f, 0.0f);
}
ShapePtr taeniae() {
    std::vector<ShapePtr> bands;
    for (int k = 0; k < 3; ++k) {
        // A third of a turn apart: about 0.5, 2.59 and 4.69 radians.
        float a = 2 * kPi * float(k) / 3.0f + 0.5f;
        // The angle is captured by value because the field outlives this pass of the loop.
        bands.push_back(field(
            [a](Vec3 p) {
                float r = colon_radius(p.x) + 0.004f;
                // The centre is taken in the point's own x plane, so d.x is 0 and the band follows
                // the pouches in and out. A distance measured in that plane is too large where the
                // band slopes, hence the factor 0.8 below.
                Vec3 c{p.x, r * std::cos(a), r * std::sin(a)};
                Vec3 d = p - c;
                return std::max(std::sqrt(d.y * d.y + d.z * d.z) - 0.028f, std::fabs(p.x) - 0.55f) * 0.8f;
            },
            Box{v3(-0.6f, -0.36f, -0.36f), v3(0.6f, 0.36f, 0.36f)}));
    }
    // Taking the colon's body away leaves just the part of each round band that stands out from
    // the wall.
    return cut_wedge_right(subtract(blend(bands), colon_body(0.0f)), -0.1f, 0.0f);
}
ShapePtr epiploic_appendages() {
    std::vector<ShapePtr> blobs;
    for (int k = 0; k < 6; ++k) {
        // 2.1 is close to a third of a turn, so the angles 0.5, 2.6 and 4.7 put the blobs on the
        // taeniae; k = 3 to 5 go round again further along x.
        float x = -0.45f + 0.18f * float(k), a = 0.5f + 2.1f * float(k % 3);
        // The centre lies 0.035 outside the wall and the smallest half axis is also 0.035, so a
        // blob just reaches back to the wall.
        float r = colon_radius(x) + 0.035f;
        blobs.push_back(ellipsoid(v3(x, r * std::cos(a), r * std::sin(a)), v3(0.035f, 0.05f, 0.035f)));
    }
    return cut_wedge_right(blend(blobs), -0.1f, 0.0f);
}

// ---- Liver: the liver cut in a frontal plane, vessels running in that plane.
ShapePtr liver_full() {
    // The lobes and the vessels that pass through liver_piece are clipped against this shape, so a
    // change here also moves where they end.
    return blend({ellipsoid(v3(-0.17f, 0.02f, 0.06f), v3(0.36f, 0.26f, 0.24f)),
                  ellipsoid(v3(0.22f, 0.08f, 0.02f), v3(0.30f, 0.13f, 0.16f), Quat::angle_axis(-12, {0, 0, 1}))},
                 0.08f);
}
ShapePtr portal_vein() {
    // The trunk's end (0, -0.12, 0.04) is the start of both main branches, and r2 leaves the right
    // branch at its middle point. Keep these shared points equal, or the tree comes apart.
    ShapePtr trunk = round_tube({v3(0.02f, -0.34f, 0.05f), v3(0.0f, -0.12f, 0.04f)}, {0.045f, 0.04f});
    ShapePtr right = round_tube({v3(0.0f, -0.12f, 0.04f), v3(-0.18f, -0.04f, 0.04f), v3(-0.34f, 0.02f, 0.05f)},
                                {0.035f, 0.028f, 0.018f});
    ShapePtr left = round_tube({v3(0.0f, -0.12f, 0.04f), v3(0.16f, -0.02f, 0.03f), v3(0.34f, 0.06f, 0.02f)},
                               {0.03f, 0.024f, 0.014f});
    ShapePtr r2 = round_tube({v3(-0.18f, -0.04f, 0.04f), v3(-0.26f, 0.14f, 0.05f)}, {0.022f, 0.013f});
    return blend({trunk, right, left, r2}, 0.01f);
}
ShapePtr hepatic_veins() {
    // The three veins start at (-0.06, 0.20, 0.08), inside this trunk: its axis passes that height
    // at z of about 0.104 and its radius is 0.05, so the joint has no gap.
    ShapePtr ivc = round_tube({v3(-0.06f, 0.34f, 0.10f), v3(-0.06f, -0.30f, 0.12f)}, {0.05f});
    ShapePtr r = round_tube({v3(-0.06f, 0.20f, 0.08f), v3(-0.24f, 0.12f, 0.05f), v3(-0.40f, 0.0f, 0.05f)},
                            {0.03f, 0.022f, 0.012f});
    ShapePtr m = round_tube({v3(-0.06f, 0.20f, 0.08f), v3(0.0f, 0.08f, 0.04f), v3(0.02f, -0.02f, 0.03f)},
                            {0.025f, 0.018f, 0.01f});
    ShapePtr l = round_tube({v3(-0.06f, 0.20f, 0.08f), v3(0.14f, 0.16f, 0.03f), v3(0.36f, 0.12f, 0.02f)},
                            {0.025f, 0.018f, 0.01f});
    return blend({ivc, r, m, l}, 0.01f);
}
ShapePtr hepatic_artery() {
    ShapePtr trunk =
        round_tube({v3(0.10f, -0.34f, 0.0f), v3(0.05f, -0.16f, 0.0f), v3(0.02f, -0.09f, 0.0f)}, {0.014f, 0.012f});
    ShapePtr r =
        round_tube({v3(0.02f, -0.09f, 0.0f), v3(-0.16f, -0.08f, 0.0f), v3(-0.32f, -0.06f, 0.01f)}, {0.011f, 0.008f});
    ShapePtr l = round_tube({v3(0.02f, -0.09f, 0.0f), v3(0.18f, -0.06f, 0.0f), v3(0.32f, 0.0f, 0.0f)}, {0.01f, 0.007f});
    return blend({trunk, r, l}, 0.005f);
}
ShapePtr bile_ducts() {
    ShapePtr cbd =
        round_tube({v3(-0.06f, -0.38f, 0.02f), v3(-0.04f, -0.16f, 0.01f), v3(-0.02f, -0.10f, 0.01f)}, {0.016f, 0.014f});
    ShapePtr r =
        round_tube({v3(-0.02f, -0.10f, 0.01f), v3(-0.20f, -0.13f, 0.01f), v3(-0.36f, -0.10f, 0.02f)}, {0.012f, 0.008f});
    ShapePtr l =
        round_tube({v3(-0.02f, -0.10f, 0.01f), v3(0.16f, -0.10f, 0.01f), v3(0.30f, -0.05f, 0.01f)}, {0.011f, 0.007f});
    ShapePtr cystic = round_tube({v3(-0.05f, -0.20f, 0.02f), v3(-0.12f, -0.24f, 0.04f)}, {0.01f});
    return blend({cbd, r, l, cystic}, 0.005f);
}
ShapePtr liver_vessels() { return blend({portal_vein(), hepatic_veins(), hepatic_artery(), bile_ducts()}); }
ShapePtr liver_lobe(bool right) {
    // half_space keeps the side its normal points away from: the right lobe keeps x <= 0.02, the
    // left one x >= 0.02.
    ShapePtr l = intersect(liver_full(), half_space(v3(0.02f, 0, 0), right ? v3(1, 0, 0) : v3(-1, 0, 0)));
    // Takes a further 0.006 off each lobe at the dividing plane. The right one ends at x = 0.014
    // and the left one begins at 0.026, which leaves a visible seam of 0.012.
    l = subtract(l, half_space(v3(0.02f, 0, 0) + (right ? v3(-0.006f, 0, 0) : v3(0.006f, 0, 0)),
                               right ? v3(-1, 0, 0) : v3(1, 0, 0)));
    // The channels are carved 0.004 wider than the vessels themselves, so that the two surfaces do
    // not coincide and flicker on screen.
    return cut_front(subtract(l, inflate(liver_vessels(), 0.004f)), 0.0f);
}
// Clipping to the liver grown by 0.05 lets a vessel stand out a little where it enters, instead of
// ending flush with the surface.
ShapePtr liver_piece(ShapePtr s) { return cut_front(intersect(s, inflate(liver_full(), 0.05f)), 0.0f); }
ShapePtr gallbladder_cut() {
    return cut_front(spindle(v3(-0.10f, -0.34f, 0.06f), v3(-0.16f, -0.14f, 0.08f), 0.06f, 0.05f), 0.0f);
}

// ---- Pancreas: the gland along x with its head in the curve of the duodenum, opened lengthwise.
ShapePtr pancreas_full() {
    std::vector<TubePoint> pts = {{v3(-0.34f, -0.08f, 0.02f), 0.14f, 0.10f},
                                  {v3(-0.20f, 0.02f, 0.02f), 0.09f, 0.07f},
                                  {v3(0.02f, 0.06f, 0.04f), 0.075f, 0.06f},
                                  {v3(0.24f, 0.10f, 0.05f), 0.065f, 0.05f},
                                  {v3(0.44f, 0.16f, 0.04f), 0.05f, 0.04f}};
    return tube(pts, 0.01f);
}
ShapePtr pancreatic_duct() {
    return round_tube({v3(-0.40f, -0.22f, 0.02f), v3(-0.30f, -0.06f, 0.02f), v3(-0.14f, 0.03f, 0.02f),
                       v3(0.10f, 0.08f, 0.03f), v3(0.30f, 0.12f, 0.03f), v3(0.44f, 0.16f, 0.03f)},
                      {0.018f, 0.017f, 0.015f, 0.013f, 0.011f, 0.009f});
}
ShapePtr bile_duct_pancreas() {
    return round_tube(
        {v3(-0.30f, 0.34f, 0.05f), v3(-0.34f, 0.10f, 0.04f), v3(-0.38f, -0.08f, 0.03f), v3(-0.41f, -0.22f, 0.02f)},
        {0.02f, 0.018f});
}
// The cut lies at z = 0.02 and not at 0 because the duct's axis runs there through the head: the
// duct loses its near half and lies open. Towards the tail the axis moves back to 0.03.
ShapePtr pancreas_cut(ShapePtr s) { return cut_front(s, 0.02f); }
ShapePtr pancreas_region(float x0, float x1) {
    ShapePtr p = subtract(pancreas_full(), inflate(blend({pancreatic_duct(), bile_duct_pancreas()}), 0.004f));
    // Neighbouring regions share a limit and each stops 0.004 short of it: the head ends at x =
    // -0.204 and the body begins at -0.196. The outer limits -0.7 and 0.7 lie beyond the gland and
    // cut nothing.
    p = intersect(p, half_space(v3(x1 - 0.004f, 0, 0), v3(1, 0, 0)));
    p = intersect(p, half_space(v3(x0 + 0.004f, 0, 0), v3(-1, 0, 0)));
    return pancreas_cut(p);
}
ShapePtr duodenum_c() {
    ShapePtr outer = round_tube({v3(-0.22f, 0.30f, 0.06f), v3(-0.46f, 0.22f, 0.04f), v3(-0.56f, 0.0f, 0.03f),
                                 v3(-0.50f, -0.24f, 0.03f), v3(-0.28f, -0.34f, 0.04f), v3(-0.04f, -0.28f, 0.05f)},
                                {0.085f});
    // From a radius of 0.085 this leaves a wall 0.022 thick around a lumen of radius 0.063.
    ShapePtr wall = subtract(outer, inflate(outer, -0.022f));
    // The head of the gland presses into the curve, so the gland, grown by 0.004, is taken out of
    // the wall to keep the two from sharing space.
    return pancreas_cut(subtract(wall, inflate(pancreas_full(), 0.004f)));
}
ShapePtr islets() {
    std::vector<ShapePtr> s;
    const Vec3 at[] = {v3(-0.30f, -0.02f, 0.06f), v3(-0.22f, 0.05f, 0.05f), v3(-0.05f, 0.09f, 0.05f),
                       v3(0.10f, 0.03f, 0.05f),   v3(0.22f, 0.13f, 0.05f),  v3(0.34f, 0.11f, 0.05f),
                       v3(0.40f, 0.18f, 0.04f),   v3(-0.34f, -0.12f, 0.05f)};
    for (Vec3 p : at) s.push_back(sphere(p, 0.018f));
    // Clipped to at least 0.01 below the gland's surface, so that no bead breaks through it.
    return pancreas_cut(intersect(blend(s), inflate(pancreas_full(), -0.01f)));
}

// ---- Stomach: a J-shaped bag of four layers, its front wall cut away.
ShapePtr stomach_bag(float d) {
    std::vector<TubePoint> pts = {{v3(0.18f, 0.46f, 0.0f), 0.07f},   {v3(0.16f, 0.30f, 0.0f), 0.20f},
                                  {v3(0.10f, 0.06f, 0.0f), 0.26f},   {v3(-0.02f, -0.20f, 0.0f), 0.23f},
                                  {v3(-0.22f, -0.34f, 0.0f), 0.16f}, {v3(-0.40f, -0.26f, 0.0f), 0.09f},
                                  {v3(-0.48f, -0.14f, 0.0f), 0.07f}};
    // The centre line stays fixed, so the difference of two depths is a wall d1 - d0 thick
    // wherever the floor is not reached. The floor matters at the narrow ends: with d = 0.075,
    // 0.07 - d would be negative and becomes 0.01.
    for (auto& p : pts) p.ra = std::max(0.01f, p.ra - d);
    ShapePtr bag = tube(pts, 0.01f);
    // The fundus bulges above the oesophagus' entry.
    ShapePtr fundus = sphere(v3(0.30f, 0.30f, 0.0f), 0.18f - d);
    return blend({bag, fundus}, 0.06f);
}
ShapePtr stomach_open(ShapePtr s) {
    // The tubes at both ends stay whole beyond the bag.
    return cut_front(s, -0.02f);
}
ShapePtr stomach_layer(float d0, float d1) {
    ShapePtr l = subtract(stomach_bag(d0), stomach_bag(d1));
    // The planes x = -0.44 and y = 0.44 take off the bag's closed tips, where the duodenal bulb
    // and the oesophagus carry on.
    l = intersect(l, half_space(v3(-0.44f, 0, 0), v3(-1, 0, 0)));
    l = intersect(l, half_space(v3(0, 0.44f, 0), v3(0, 1, 0)));
    return stomach_open(l);
}
ShapePtr stomach_mucosa() {
    // The factor 1.3 in the slope bound pays for the bending term, which adds up to 27 to the
    // phase's rate along x. That rate then peaks near sqrt((71.8 + 27)^2 + 53.9^2) = 112.5, below
    // 89.8 * 1.3 = 116.7.
    ShapePtr inner = displace(
        stomach_bag(0.075f),
        [](Vec3 p) {
            // (0.8, 0.6) is a unit vector, so without the inner sine the ridges would repeat every
            // 0.07 along it; that sine bends them into waves. Clamping at zero keeps one half of
            // each wave and leaves flat ground between the ridges.
            float w = std::sin((p.x * 0.8f + p.y * 0.6f) * 2 * kPi / 0.07f + 3.0f * std::sin(p.x * 9.0f));
            return 0.014f * std::max(0.0f, w);
        },
        0.014f, 0.014f * 2 * kPi / 0.07f * 1.3f);
    // Starts at 0.05, where the submucosa ends, and repeats the end planes of stomach_layer so
    // that the four layers finish flush.
    ShapePtr l = subtract(stomach_bag(0.05f), inner);
    l = intersect(l, half_space(v3(-0.44f, 0, 0), v3(-1, 0, 0)));
    l = intersect(l, half_space(v3(0, 0.44f, 0), v3(0, 1, 0)));
    return stomach_open(l);
}
ShapePtr lower_oesophagus() {
    ShapePtr t = round_tube({v3(0.20f, 0.44f, 0.0f), v3(0.22f, 0.60f, 0.0f)}, {0.065f});
    // The bore starts before the tube and ends after it, so it breaks through both ends and leaves
    // a wall 0.025 thick.
    return stomach_open(subtract(t, round_tube({v3(0.20f, 0.40f, 0.0f), v3(0.22f, 0.64f, 0.0f)}, {0.04f})));
}
ShapePtr pyloric_sphincter() {
    // A collar of radius 0.085 around a bore of only 0.025 makes the narrow passage at the
    // stomach's exit.
    ShapePtr ring = round_tube({v3(-0.43f, -0.20f, 0.0f), v3(-0.47f, -0.14f, 0.0f)}, {0.085f});
    return stomach_open(subtract(ring, round_tube({v3(-0.40f, -0.25f, 0.0f), v3(-0.50f, -0.10f, 0.0f)}, {0.025f})));
}
ShapePtr duodenal_bulb() {
    ShapePtr t = round_tube({v3(-0.48f, -0.12f, 0.0f), v3(-0.54f, 0.02f, 0.02f), v3(-0.52f, 0.14f, 0.04f)},
                            {0.075f, 0.08f, 0.07f});
    return stomach_open(subtract(
        t, round_tube({v3(-0.46f, -0.16f, 0.0f), v3(-0.54f, 0.02f, 0.02f), v3(-0.52f, 0.20f, 0.04f)}, {0.05f})));
}

// ---- Villi: a block of small-intestine wall, its lining raised into finger-like villi.
constexpr float kTop = 0.0f;  // top of the mucosa's base
std::vector<Vec3> villus_sites() {
    std::vector<Vec3> v;
    // Eighteen sites, 0.18 apart in x and 0.16 in z, the middle row shifted by half a step. The
    // front row stands at z = 0, on the cut plane itself, so its villi are split open and show
    // their contents.
    for (int i = 0; i < 6; ++i)
        for (int k = 0; k < 3; ++k)
            v.push_back(v3(-0.45f + 0.18f * float(i) + (k % 2) * 0.09f, kTop, -0.0f + 0.16f * float(k)));
    return v;
}
ShapePtr villi_cut(ShapePtr s) { return cut_front(s, 0.0f); }
ShapePtr villi_fingers() {
    std::vector<ShapePtr> f;
    for (Vec3 s : villus_sites()) f.push_back(capsule(s, s + v3(0, 0.42f, 0), 0.06f, 0.05f));
    f.push_back(rounded_box(v3(0, kTop - 0.02f, 0.15f), v3(0.56f, 0.02f, 0.2f), 0.005f));
    // The fingers are merged with the base sheet first and hollowed afterwards, since the hollows
    // must also pass through the sheet: they start at y = -0.05, below its underside at -0.04. The
    // side walls come out 0.025 thick at the base and 0.02 near the tip.
    ShapePtr v = subtract(blend(f, 0.03f), blend({[] {
                              std::vector<ShapePtr> c;
                              for (Vec3 s : villus_sites())
                                  c.push_back(capsule(s + v3(0, -0.05f, 0), s + v3(0, 0.38f, 0), 0.035f, 0.03f));
                              return blend(c);
                          }()}));
    // The fingers' round lower ends reach down to y = -0.06; this trims them at -0.04, flush with
    // the sheet.
    return villi_cut(intersect(v, half_space(v3(0, kTop - 0.04f, 0), v3(0, -1, 0))));
}
ShapePtr villi_cores(float r, float dx) {
    std::vector<ShapePtr> c;
    for (Vec3 s : villus_sites()) c.push_back(capsule(s + v3(dx, -0.02f, 0), s + v3(dx, 0.36f, 0), r));
    return villi_cut(blend(c));
}
ShapePtr villi_capillaries() {
    std::vector<ShapePtr> c;
    // Two vessels per villus, one on either side of the lacteal. They lean inwards from 0.024 to
    // 0.0144 as the villus narrows, and with a radius of 0.008 they stay within its hollow, whose
    // radius goes from 0.035 to 0.03.
    for (Vec3 s : villus_sites())
        for (float dx : {-0.024f, 0.024f})
            c.push_back(capsule(s + v3(dx, -0.03f, 0.0f), s + v3(dx * 0.6f, 0.35f, 0.0f), 0.008f));
    return villi_cut(blend(c));
}
ShapePtr wall_slab(float y0, float y1) {
    // y0 is the upper face and must be greater than y1. Taking 0.003 off each face leaves a seam
    // of 0.006 between stacked slabs: (-0.04, -0.08) spans -0.043 to -0.077.
    return villi_cut(rounded_box(v3(0, (y0 + y1) / 2, 0.15f), v3(0.56f, (y0 - y1) / 2 - 0.003f, 0.2f), 0.004f));
}
ShapePtr crypts() {
    std::vector<ShapePtr> c;
    // 0.09 is half the spacing of the sites, which puts a crypt midway between its villus and the
    // next one in the row.
    for (Vec3 s : villus_sites()) c.push_back(capsule(s + v3(0.09f, -0.03f, 0.0f), s + v3(0.09f, -0.11f, 0.0f), 0.02f));
    return villi_cut(blend(c));
}

}  // namespace

void add_gut_sections(std::vector<Recipe>& c) {
    // Stores the builder without calling it, so filling the list computes no geometry.
    auto add = [&](std::string id, std::function<ShapePtr()> build, float cell, size_t tris) {
        c.push_back({std::move(id), std::move(build), cell, tris});
    };
    // Colon: from the lumen outwards.
    add("ov_colon_mucosa", colon_mucosa, 0.006f, 6000);
    // The layers chain through shared depths: 0.058, 0.040, 0.020 and 0.008. Change one and its
    // neighbour must follow; 0.058 also stands in colon_mucosa.
    add(
        "ov_colon_submucosa", [] { return colon_layer(0.040f, 0.058f); }, 0.006f, 3500);
    add(
        "ov_colon_circular_muscle", [] { return colon_layer(0.020f, 0.040f); }, 0.006f, 3500);
    add(
        "ov_colon_longitudinal_muscle", [] { return colon_layer(0.008f, 0.020f); }, 0.005f, 3500);
    // At 0.012 this layer and the one before are the thinnest of the wall, hence the finer cell of
    // 0.005, which still fits twice into the thickness.
    add(
        "ov_colon_serosa", [] { return colon_layer(-0.004f, 0.008f); }, 0.005f, 3500);
    add("ov_colon_taenia_coli", taeniae, 0.006f, 2500);
    add("ov_colon_epiploic_appendages", epiploic_appendages, 0.008f, 1500);

    // Liver
    add(
        "ov_liver_right_lobe", [] { return liver_lobe(true); }, 0.008f, 6000);
    add(
        "ov_liver_left_lobe", [] { return liver_lobe(false); }, 0.008f, 4000);
    add(
        "ov_liver_portal_vein", [] { return liver_piece(portal_vein()); }, 0.006f, 2500);
    add(
        "ov_liver_hepatic_veins", [] { return liver_piece(hepatic_veins()); }, 0.006f, 2500);
    add(
        "ov_liver_hepatic_artery", [] { return liver_piece(hepatic_artery()); }, 0.004f, 1500);
    // The ducts bypass liver_piece and so keep their full length below the liver.
    add(
        "ov_liver_bile_ducts", [] { return cut_front(bile_ducts(), 0.0f); }, 0.004f, 1500);
    add("ov_liver_gallbladder", gallbladder_cut, 0.006f, 1500);

    // Pancreas
    add(
        "ov_pancreas_head", [] { return pancreas_region(-0.7f, -0.20f); }, 0.006f, 3000);
    add(
        "ov_pancreas_body", [] { return pancreas_region(-0.20f, 0.22f); }, 0.006f, 3000);
    add(
        "ov_pancreas_tail", [] { return pancreas_region(0.22f, 0.7f); }, 0.006f, 2000);
    add(
        "ov_pancreas_duct", [] { return pancreas_cut(pancreatic_duct()); }, 0.005f, 1500);
    add(
        "ov_pancreas_bile_duct", [] { return pancreas_cut(bile_duct_pancreas()); }, 0.005f, 1200);
    add("ov_pancreas_duodenum", duodenum_c, 0.006f, 4000);
    add("ov_pancreas_islets", islets, 0.005f, 1500);

    // Stomach
    add("ov_stomach_mucosa", stomach_mucosa, 0.007f, 7000);
    // Depths chain here as in the colon, from the mucosa's 0.05 outwards to the surface at 0.
    add(
        "ov_stomach_submucosa", [] { return stomach_layer(0.035f, 0.05f); }, 0.006f, 4000);
    add(
        "ov_stomach_muscle", [] { return stomach_layer(0.012f, 0.035f); }, 0.006f, 4000);
    add(
        "ov_stomach_serosa", [] { return stomach_layer(0.0f, 0.012f); }, 0.005f, 4000);
    add("ov_stomach_oesophagus", lower_oesophagus, 0.006f, 1500);
    add("ov_stomach_pylorus", pyloric_sphincter, 0.006f, 1500);
    add("ov_stomach_duodenal_bulb", duodenal_bulb, 0.006f, 1500);

    // Villi
    add("ov_villi_epithelium", villi_fingers, 0.006f, 9000);
    add(
        "ov_villi_lacteals", [] { return villi_cores(0.012f, 0.0f); }, 0.005f, 3000);
    add("ov_villi_capillaries", villi_capillaries, 0.004f, 4000);
    add("ov_villi_crypts", crypts, 0.005f, 2000);
    add(
        "ov_villi_muscularis_mucosae", [] { return wall_slab(-0.04f, -0.08f); }, 0.006f, 500);
    add(
        "ov_villi_submucosa", [] { return wall_slab(-0.08f, -0.20f); }, 0.006f, 500);
    add(
        "ov_villi_muscle_layer", [] { return wall_slab(-0.20f, -0.32f); }, 0.006f, 500);
}

}  // namespace anatomy::views
