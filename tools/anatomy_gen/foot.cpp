// The bones of the left foot: seven tarsals, five metatarsals, fourteen phalanges, built in
// the foot's own frame and turned into place under the ankle.
#include <cmath>

#include "tools/anatomy_gen/builders.hpp"

namespace anatomy {

namespace {

struct Ray3 {
    Vec3 base, head;
};

// The left foot, built in its own frame: origin under the ankle, x lateral, y up, z forwards;
// turned out by a few degrees as a standing foot is.
constexpr Vec3 kAnkle = v3(0.098f, 0.0f, 0.004f);
constexpr float kToeOut = 7.0f;
// (lateral, up, forwards) is a left-handed triple in the body's frame, so the foot frame is
// the rotation onto (lateral, up, backwards) after flipping the local z.
ShapePtr in_foot(ShapePtr local) {
    float a = kToeOut * engine::kDeg2Rad;
    Vec3 lateral = v3(std::cos(a), 0, std::sin(a));
    Vec3 backward = v3(-std::sin(a), 0, std::cos(a));
    return placed(mirror_z(std::move(local)), kAnkle, frame(lateral, v3(0, 1, 0), backward));
}

const Ray3 kMetatarsals[5] = {
    {v3(-0.016f, 0.038f, 0.073f), v3(-0.021f, 0.0165f, 0.128f)},
    {v3(-0.004f, 0.042f, 0.069f), v3(-0.006f, 0.0145f, 0.138f)},
    {v3(0.007f, 0.040f, 0.070f), v3(0.008f, 0.0135f, 0.133f)},
    {v3(0.017f, 0.034f, 0.065f), v3(0.0205f, 0.0125f, 0.126f)},
    {v3(0.027f, 0.029f, 0.061f), v3(0.0335f, 0.0115f, 0.117f)},
};

// A tarsal bone filling the box around `c`: flat-faced where it meets its neighbours, bulging
// where it is free, edges rounded.
ShapePtr pillow(Vec3 c, Vec3 half, float round = 0.0022f) {
    return intersect(rounded_box(c, half, round), ellipsoid(c, half * 1.30f), 0.003f);
}

// Bones that touch, each made a closed surface of its own: every bone gives way to those
// listed before it, which leaves a joint space of `gap` and a facet shaped to its neighbour.
ShapePtr apart(const std::vector<ShapePtr>& bones, float gap) {
    std::vector<ShapePtr> out;
    for (size_t i = 0; i < bones.size(); ++i) {
        ShapePtr b = bones[i];
        for (size_t j = 0; j < i; ++j) b = subtract(b, inflate(bones[j], gap), 0.0008f);
        out.push_back(inflate(b, -gap * 0.5f));
    }
    return blend(out, 0);
}

}  // namespace

ShapePtr tarsals_left() {
    // Talus: the body with its trochlea under the tibia, the neck and the head forwards.
    ShapePtr talus = blend({ellipsoid(v3(0.0f, 0.0590f, 0.000f), v3(0.0150f, 0.0125f, 0.0180f)),
                            ellipsoid(v3(0.0f, 0.0640f, -0.002f), v3(0.0135f, 0.0085f, 0.0150f)),  // trochlea's dome
                            capsule(v3(-0.002f, 0.0565f, 0.012f), v3(-0.0055f, 0.0545f, 0.025f), 0.0080f),
                            ellipsoid(v3(-0.0070f, 0.0535f, 0.0305f), v3(0.0110f, 0.0098f, 0.0085f))},
                           0.004f);
    talus =
        subtract(talus, capsule(v3(-0.02f, 0.0795f, 0.001f), v3(0.02f, 0.0795f, 0.001f), 0.0072f), 0.002f);  // trochlea
    talus =
        subtract(talus, capsule(v3(0.0f, 0.0740f, -0.02f), v3(0.0f, 0.0740f, 0.02f), 0.0016f), 0.0015f);  // its groove
    // Calcaneus: the heel behind, the sustentaculum tali holding the talus on the inner side,
    // the anterior process reaching the cuboid.
    ShapePtr calcaneus =
        blend({tube({{v3(0.004f, 0.029f, -0.043f), 0.021f, 0.0140f, v3(0, 1, 0)},
                     {v3(0.008f, 0.034f, -0.012f), 0.0160f, 0.0145f, v3(0, 1, 0)},
                     {v3(0.013f, 0.031f, 0.026f), 0.0112f, 0.0105f, v3(0, 1, 0)}},
                    0.003f),
               ellipsoid(v3(0.004f, 0.025f, -0.047f), v3(0.0135f, 0.0185f, 0.0120f)),    // tuberosity
               ellipsoid(v3(-0.0105f, 0.0395f, 0.004f), v3(0.0095f, 0.0050f, 0.0105f)),  // sustentaculum
               ellipsoid(v3(0.0175f, 0.024f, -0.006f), v3(0.0030f, 0.0040f, 0.0050f))},  // peroneal trochlea
              0.004f);
    // Navicular: a boat in front of the talar head, its tuberosity bulging on the inner side.
    ShapePtr navicular = blend({pillow(v3(-0.0115f, 0.0500f, 0.0440f), v3(0.0130f, 0.0095f, 0.0060f), 0.004f),
                                sphere(v3(-0.0240f, 0.0455f, 0.0415f), 0.0042f)},
                               0.003f);
    // Cuboid: outer side, in front of the calcaneus, grooved underneath for a tendon.
    ShapePtr cuboid = subtract(pillow(v3(0.0185f, 0.0315f, 0.0485f), v3(0.0100f, 0.0100f, 0.0110f)),
                               capsule(v3(0.005f, 0.0195f, 0.0535f), v3(0.032f, 0.0205f, 0.0460f), 0.0030f), 0.0015f);
    // The three cuneiforms, wedges in a row ahead of the navicular.
    ShapePtr medial = pillow(v3(-0.0160f, 0.0410f, 0.0620f), v3(0.0068f, 0.0120f, 0.0090f));
    ShapePtr intermediate = pillow(v3(-0.0040f, 0.0470f, 0.0595f), v3(0.0052f, 0.0085f, 0.0068f));
    ShapePtr lateral = pillow(v3(0.0068f, 0.0440f, 0.0615f), v3(0.0056f, 0.0088f, 0.0080f));
    return in_foot(apart({talus, calcaneus, navicular, cuboid, medial, intermediate, lateral}, 0.0007f));
}

ShapePtr metatarsals_left() {
    std::vector<ShapePtr> parts;
    for (int k = 0; k < 5; ++k) {
        const Ray3& m = kMetatarsals[k];
        float s = k == 0 ? 1.55f : (k == 4 ? 1.05f : 1.0f);
        long_bone(parts, m.base, m.head, 0.0058f * s, 0.0036f * s, 0.0062f * s, v3(0, 0.0025f, 0));
    }
    parts.push_back(sphere(v3(0.0335f, 0.026f, 0.059f), 0.0058f));  // tuberosity of the fifth
    return in_foot(blend(parts, 0.0015f));
}

ShapePtr foot_phalanges_left() {
    std::vector<ShapePtr> parts;
    const float len[5][3] = {{0.030f, 0.0f, 0.021f},
                             {0.024f, 0.011f, 0.009f},
                             {0.022f, 0.010f, 0.0085f},
                             {0.020f, 0.009f, 0.008f},
                             {0.018f, 0.008f, 0.0075f}};
    for (int k = 0; k < 5; ++k) {
        const Ray3& m = kMetatarsals[k];
        Vec3 d = v3(0, -0.15f, 1).normalized();
        Vec3 p = m.head + v3(0, -0.001f, 0.0075f + (k == 0 ? 0.002f : 0));
        float s = k == 0 ? 1.55f : 1.0f;
        const float pitch[3] = {-4, 18, -14};  // slight curl of the lesser toes
        for (int j = 0; j < 3; ++j) {
            if (len[k][j] <= 0) continue;
            if (k > 0) d = bend(d, v3(0, -1, 0), pitch[j]);
            Vec3 q = p + d * len[k][j];
            float rb = (j == 0 ? 0.0042f : (j == 1 ? 0.0036f : 0.0033f)) * s;
            parts.push_back(phalanx(p, q, rb, rb * (j == 0 ? 0.62f : 0.70f), rb * 0.88f, v3(0, -1, 0), j == 2));
            p = q + d * 0.0022f;
        }
    }
    return in_foot(blend(parts, 0));
}

}  // namespace anatomy
