#include "tools/anatomy_gen/proportions.hpp"

#include <algorithm>
#include <cmath>

namespace anatomy {

using engine::Vec3;

namespace {

float ease(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

}  // namespace

Vec3 Proportions::apply(Vec3 m) const {
    // Height: the stretched bands below m.y, then the part of its own band.
    float y = 0, bottom = 0;
    for (const Band& b : heights) {
        if (m.y <= b.top) {
            y += (m.y - bottom) * b.scale;
            bottom = m.y;
            break;
        }
        y += (b.top - bottom) * b.scale;
        bottom = b.top;
    }
    if (m.y > bottom) y += (m.y - bottom) * (heights.empty() ? 1 : heights.back().scale);
    // Girth at the male height.
    float w = 1, d = 1;
    if (!girths.empty()) {
        if (m.y <= girths.front().y) {
            w = girths.front().width, d = girths.front().depth;
        } else if (m.y >= girths.back().y) {
            w = girths.back().width, d = girths.back().depth;
        } else {
            for (size_t i = 0; i + 1 < girths.size(); ++i) {
                const Station &a = girths[i], &b = girths[i + 1];
                if (m.y > b.y) continue;
                float t = ease((m.y - a.y) / (b.y - a.y));
                w = a.width + (b.width - a.width) * t;
                d = a.depth + (b.depth - a.depth) * t;
                break;
            }
        }
    }
    if (w > 1) w += (1 - w) * ease((std::fabs(m.x) - reach) / fade);
    return {m.x * w, y, m.z * d};
}

const Proportions& female_proportions() {
    static const Proportions p{
        {
            {0.83f, 0.91f},  // legs, to the bottom of the pelvis
            {1.05f, 0.86f},  // pelvis, to the iliac crests: shallower
            {1.47f, 0.97f},  // trunk, to the root of the neck
            {2.00f, 0.93f},  // neck and head
        },
        {
            {0.48f, 1.00f, 1.00f},  // knee and below
            {0.84f, 1.20f, 1.02f},  // pubic arch: the widest
            {0.93f, 1.15f, 1.00f},  // pelvic inlet: wide against its depth
            {1.05f, 1.11f, 1.00f},  // iliac crests
            {1.16f, 0.93f, 0.95f},  // waist
            {1.30f, 0.91f, 0.92f},  // thorax
            {1.46f, 0.92f, 0.93f},  // shoulders
            {1.55f, 0.93f, 0.93f},  // head
        },
        0.13f,  // the pelvis's half width
        0.06f,
    };
    return p;
}

const Proportions* proportions_of(const std::string& body) {
    static const Proportions male{};
    if (body == "male") return &male;
    if (body == "female") return &female_proportions();
    return nullptr;
}

void warp_mesh(engine::Mesh& mesh, const Proportions& p) {
    // A normal turns with the inverse transpose of the warp's local derivative, taken by
    // central differences at each vertex.
    constexpr float h = 0.0005f;
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
        Vec3 q = mesh.positions[i];
        if (i < mesh.normals.size()) {
            Vec3 dx = (p.apply(q + Vec3{h, 0, 0}) - p.apply(q - Vec3{h, 0, 0})) * (0.5f / h);
            Vec3 dy = (p.apply(q + Vec3{0, h, 0}) - p.apply(q - Vec3{0, h, 0})) * (0.5f / h);
            Vec3 dz = (p.apply(q + Vec3{0, 0, h}) - p.apply(q - Vec3{0, 0, h})) * (0.5f / h);
            // Rows of the inverse transpose are the cofactors: cross products of the columns.
            Vec3 cx = Vec3::cross(dy, dz), cy = Vec3::cross(dz, dx), cz = Vec3::cross(dx, dy);
            Vec3 n = mesh.normals[i];
            Vec3 t = cx * n.x + cy * n.y + cz * n.z;
            float len = t.length();
            if (len > 1e-12f) mesh.normals[i] = t * (1 / len);
        }
        mesh.positions[i] = p.apply(q);
    }
    mesh.recompute_bounds();
}

}  // namespace anatomy
