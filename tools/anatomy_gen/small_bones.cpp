#include <cmath>

#include "tools/anatomy_gen/builders.hpp"

namespace anatomy {

Vec3 bend(Vec3 d, Vec3 towards, float degrees) {
    Vec3 perp = (towards - d * Vec3::dot(towards, d)).normalized();
    float a = degrees * engine::kDeg2Rad;
    return (d * std::cos(a) + perp * std::sin(a)).normalized();
}

void long_bone(std::vector<ShapePtr>& parts, Vec3 a, Vec3 b, float r_base, float r_shaft, float r_head, Vec3 bow) {
    Vec3 mid = (a + b) * 0.5f + bow;
    Vec3 d = (b - a).normalized();
    parts.push_back(ellipsoid(a + d * (r_base * 0.4f), v3(r_base, r_base * 0.9f, r_base * 0.95f), align_y(d)));
    parts.push_back(round_tube({a + d * (r_base * 0.5f), mid, b - d * (r_head * 0.5f)},
                               {r_shaft * 1.15f, r_shaft, r_shaft * 1.05f}, 0.002f));
    parts.push_back(ellipsoid(b - d * (r_head * 0.3f), v3(r_head, r_head * 0.95f, r_head * 0.9f), align_y(d)));
}

ShapePtr phalanx(Vec3 a, Vec3 b, float r_base, float r_shaft, float r_head, Vec3 palm, bool distal) {
    Vec3 d = (b - a).normalized();
    Vec3 side = Vec3::cross(d, palm).normalized();
    Vec3 front = Vec3::cross(side, d);
    Quat q = frame(side, d, front);
    std::vector<ShapePtr> p;
    // Base: broad from side to side, with a shallow dish for the head of the bone before it.
    ShapePtr base = ellipsoid(a + d * (r_base * 0.60f), v3(r_base * 1.12f, r_base * 0.66f, r_base * 0.86f), q);
    p.push_back(subtract(base, sphere(a - d * (r_base * 0.52f), r_base * 0.80f), 0.0008f));
    // Shaft: flatter on the palm side, slimmest in the middle.
    Vec3 s0 = a + d * (r_base * 0.9f), s1 = b - d * (r_head * 0.9f);
    p.push_back(tube({{s0, r_shaft * 1.30f, r_shaft * 0.95f, side},
                      {(s0 + s1) * 0.5f - front * (r_shaft * 0.10f), r_shaft * 1.05f, r_shaft * 0.78f, side},
                      {s1, r_shaft * 1.20f, r_shaft * 0.85f, side}},
                     0.0015f));
    if (distal) {
        // The tuft under the nail: a rounded spade, wider than the shaft.
        p.push_back(ellipsoid(b - d * (r_head * 0.62f) + front * (r_head * 0.08f),
                              v3(r_head * 1.02f, r_head * 0.66f, r_head * 0.52f), q));
    } else {
        // Head: two condyles side by side, a pulley for the next joint.
        for (float s : {-1.0f, 1.0f})
            p.push_back(sphere(b - d * (r_head * 0.70f) + side * (s * r_head * 0.40f) + front * (r_head * 0.08f),
                               r_head * 0.66f));
    }
    return blend(p, std::max(0.0008f, r_shaft * 0.35f));
}

}  // namespace anatomy
