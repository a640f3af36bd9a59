// The bones of the left hand: eight carpals in two rows, five metacarpals, fourteen phalanges.
// The hand hangs with the palm forwards (-z) and the thumb outwards (+x).
#include <cmath>

#include "tools/anatomy_gen/builders.hpp"

namespace anatomy {

namespace {

struct Ray3 {
    Vec3 base, head;
};
// Metacarpals of the left hand, thumb first.
const Ray3 kMetacarpals[5] = {
    {v3(0.2825f, 0.8215f, 0.0060f), v3(0.2960f, 0.7870f, -0.0060f)},
    {v3(0.2685f, 0.8170f, 0.0120f), v3(0.2730f, 0.7560f, 0.0080f)},
    {v3(0.2585f, 0.8160f, 0.0130f), v3(0.2595f, 0.7505f, 0.0090f)},
    {v3(0.2480f, 0.8180f, 0.0140f), v3(0.2450f, 0.7570f, 0.0100f)},
    {v3(0.2400f, 0.8205f, 0.0150f), v3(0.2320f, 0.7660f, 0.0110f)},
};

// A carpal bone filling the box between two corners: flat where it meets its neighbours,
// its free faces bulging, its edges rounded by `round`; turned by `tilt` degrees in the
// hand's plane.
ShapePtr block(Vec3 lo, Vec3 hi, float round, float tilt = 0) {
    Vec3 c = (lo + hi) * 0.5f, half = (hi - lo) * 0.5f;
    Quat q = Quat::angle_axis(tilt, {0, 0, 1});
    return intersect(rounded_box(c, half, std::min(round, 0.0022f), q), ellipsoid(c, half * 1.30f, q), 0.0025f);
}

}  // namespace

ShapePtr carpals_left() {
    // Proximal row (thumb side first): scaphoid, lunate, triquetrum with the pisiform on its
    // palm side; distal row: trapezium, trapezoid, capitate, hamate. Each bone is its own
    // closed surface, a joint's width from its neighbours.
    const Vec3 capitate_head = v3(0.2605f, 0.8450f, 0.0135f);
    const float head_r = 0.0055f;
    ShapePtr socket = sphere(capitate_head, head_r + 0.0010f);
    std::vector<ShapePtr> bones;
    // Scaphoid: boat-shaped, lying obliquely, its tubercle on the palm side below.
    bones.push_back(subtract(blend({block(v3(0.2668f, 0.8435f, 0.0070f), v3(0.2855f, 0.8578f, 0.0200f), 0.0050f, 28),
                                    sphere(v3(0.2812f, 0.8446f, 0.0068f), 0.0031f)},
                                   0.0025f),
                             socket, 0.0012f));
    // Lunate: a half moon, convex towards the radius, hollowed below for the capitate.
    bones.push_back(
        subtract(block(v3(0.2528f, 0.8440f, 0.0068f), v3(0.2660f, 0.8580f, 0.0205f), 0.0048f), socket, 0.0012f));
    // Triquetrum: a pyramid leaning towards the little finger; the pisiform like a pea on it.
    bones.push_back(block(v3(0.2395f, 0.8432f, 0.0090f), v3(0.2522f, 0.8555f, 0.0205f), 0.0042f, -18));
    bones.push_back(ellipsoid(v3(0.2450f, 0.8465f, 0.0052f), v3(0.0040f, 0.0048f, 0.0034f)));
    // Trapezium: under the thumb, with a saddle facing the first metacarpal and a palm ridge.
    bones.push_back(blend({block(v3(0.2748f, 0.8272f, 0.0055f), v3(0.2885f, 0.8420f, 0.0185f), 0.0040f, 22),
                           capsule(v3(0.2800f, 0.8290f, 0.0040f), v3(0.2835f, 0.8380f, 0.0045f), 0.0022f)},
                          0.002f));
    // Trapezoid: a small wedge between trapezium and capitate.
    bones.push_back(block(v3(0.2660f, 0.8262f, 0.0085f), v3(0.2742f, 0.8415f, 0.0205f), 0.0032f, 8));
    // Capitate: the largest, its round head rising into the proximal row.
    bones.push_back(blend(
        {block(v3(0.2530f, 0.8248f, 0.0075f), v3(0.2655f, 0.8420f, 0.0210f), 0.0036f), sphere(capitate_head, head_r)},
        0.003f));
    // Hamate: a wedge under the ring and little fingers, its hook curving towards the palm.
    bones.push_back(blend({block(v3(0.2388f, 0.8250f, 0.0085f), v3(0.2526f, 0.8420f, 0.0210f), 0.0036f, -10),
                           capsule(v3(0.2462f, 0.8325f, 0.0095f), v3(0.2452f, 0.8305f, 0.0030f), 0.0027f, 0.0021f)},
                          0.002f));
    std::vector<ShapePtr> apart;
    for (const ShapePtr& b : bones) apart.push_back(inflate(b, -0.0003f));
    return blend(apart, 0);
}

ShapePtr metacarpals_left() {
    std::vector<ShapePtr> parts;
    for (int k = 0; k < 5; ++k) {
        const Ray3& m = kMetacarpals[k];
        float s = k == 0 ? 1.15f : (k == 4 ? 0.9f : 1.0f);
        long_bone(parts, m.base + v3(0, 0.003f, 0), m.head, 0.0060f * s, 0.0043f * s, 0.0064f * s, v3(0, 0, 0.0015f));
    }
    return blend(parts, 0.0015f);
}

ShapePtr hand_phalanges_left() {
    std::vector<ShapePtr> parts;
    const float len[5][3] = {{0.030f, 0.0f, 0.022f},
                             {0.039f, 0.023f, 0.017f},
                             {0.044f, 0.027f, 0.019f},
                             {0.041f, 0.025f, 0.018f},
                             {0.032f, 0.018f, 0.016f}};
    // Base, shaft and head radii of proximal, middle and distal phalanges.
    const float rad[3][3] = {{0.0058f, 0.0037f, 0.0046f}, {0.0048f, 0.0031f, 0.0040f}, {0.0040f, 0.0023f, 0.0034f}};
    const Vec3 palm = v3(0, 0, -1);
    for (int k = 0; k < 5; ++k) {
        const Ray3& m = kMetacarpals[k];
        Vec3 d = (m.head - m.base).normalized();
        Vec3 p = m.head + d * 0.0082f;
        if (k > 0) d = (d + v3(0, -1, 0) * 0.6f).normalized();  // fingers hang nearly parallel
        const float flex[3] = {8, 14, 10};
        float scale = k == 0 ? 1.15f : (k == 4 ? 0.88f : 1.0f);
        Vec3 towards = k == 0 ? v3(-0.5f, 0, -1).normalized() : palm;
        for (int j = 0; j < 3; ++j) {
            if (len[k][j] <= 0) continue;
            d = bend(d, towards, flex[j]);
            Vec3 q = p + d * len[k][j];
            int rj = k == 0 && j == 2 ? 2 : j;
            parts.push_back(phalanx(p, q, rad[rj][0] * scale, rad[rj][1] * scale, rad[rj][2] * scale, towards, j == 2));
            p = q + d * 0.0022f;
        }
    }
    return blend(parts, 0);
}

}  // namespace anatomy
