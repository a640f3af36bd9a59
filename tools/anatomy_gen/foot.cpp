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

}  // namespace

ShapePtr tarsals_left() {
    std::vector<ShapePtr> parts;
    parts.push_back(ellipsoid(v3(0.0f, 0.060f, 0.002f), v3(0.0165f, 0.0145f, 0.020f)));     // talus body
    parts.push_back(ellipsoid(v3(-0.006f, 0.054f, 0.030f), v3(0.0115f, 0.011f, 0.013f)));   // talar head
    // Calcaneus, from the heel forwards under the talus, rising towards the cuboid.
    parts.push_back(tube({{v3(0.004f, 0.029f, -0.043f), 0.021f, 0.0145f, v3(0, 1, 0)},
                          {v3(0.008f, 0.035f, -0.012f), 0.0165f, 0.0148f, v3(0, 1, 0)},
                          {v3(0.014f, 0.032f, 0.026f), 0.0118f, 0.0112f, v3(0, 1, 0)}},
                         0.003f));
    parts.push_back(ellipsoid(v3(0.004f, 0.026f, -0.046f), v3(0.0135f, 0.019f, 0.0125f)));  // heel
    parts.push_back(ellipsoid(v3(-0.0125f, 0.043f, 0.004f), v3(0.0075f, 0.0042f, 0.010f))); // sustentaculum tali
    parts.push_back(ellipsoid(v3(-0.012f, 0.050f, 0.046f), v3(0.0135f, 0.0105f, 0.0065f)));  // navicular
    parts.push_back(rounded_box(v3(0.0185f, 0.031f, 0.048f), v3(0.0105f, 0.0105f, 0.0115f), 0.0045f));  // cuboid
    parts.push_back(rounded_box(v3(-0.016f, 0.042f, 0.0625f), v3(0.0068f, 0.0115f, 0.0088f), 0.0035f));  // cuneiforms
    parts.push_back(rounded_box(v3(-0.0045f, 0.047f, 0.0605f), v3(0.0055f, 0.0088f, 0.0068f), 0.003f));
    parts.push_back(rounded_box(v3(0.0065f, 0.044f, 0.0625f), v3(0.0055f, 0.0088f, 0.0078f), 0.003f));
    ShapePtr s = blend(parts, 0.0015f);
    s = subtract(s, capsule(v3(-0.02f, 0.078f, 0.003f), v3(0.02f, 0.078f, 0.003f), 0.0075f), 0.002f);  // trochlea
    return in_foot(s);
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
    const float len[5][3] = {{0.030f, 0.0f, 0.021f}, {0.024f, 0.011f, 0.009f}, {0.022f, 0.010f, 0.0085f},
                             {0.020f, 0.009f, 0.008f}, {0.018f, 0.008f, 0.0075f}};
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
            float rb = (j == 0 ? 0.0042f : (j == 1 ? 0.0034f : 0.0030f)) * s;
            long_bone(parts, p, q, rb, rb * 0.72f, rb * 0.85f);
            p = q + d * 0.0022f;
        }
    }
    return in_foot(blend(parts, 0.0012f));
}

}  // namespace anatomy
