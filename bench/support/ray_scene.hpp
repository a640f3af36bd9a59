// The ray harness's scene, shared by the native and the browser benchmarks: some 300 lumpy
// ellipsoids (about 1.06 million triangles) laid out along a 1.8 m body's head, trunk and
// limbs, each placed by its own rotation, and rays from an orthographic camera looking at the
// body through random points of its screen, most of them near a part as taps land.
#pragma once

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "engine/math.hpp"
#include "engine/mesh.hpp"

namespace bench {

using engine::kPi;
using engine::kRad2Deg;
using engine::Mat4;
using engine::Mesh;
using engine::MeshPtr;
using engine::Quat;
using engine::Ray;
using engine::Vec3;

struct Placed {
    MeshPtr mesh;
    Mat4 world_from_mesh;
};

// An ellipsoid with radii `r` along x, y, z whose surface wobbles a little, so that no two
// meshes are alike.
inline MeshPtr lumpy_ellipsoid(Vec3 r, int rings, int segments, std::mt19937& rng) {
    std::uniform_real_distribution<float> phase(0, 2 * kPi), amount(0.02f, 0.08f);
    float p1 = phase(rng), p2 = phase(rng), a = amount(rng);
    auto m = std::make_shared<Mesh>();
    auto point = [&](float th, float ph) {
        float k = 1 + a * std::sin(3 * ph + p1) * std::sin(2 * th + p2);
        return Vec3{r.x * std::sin(th) * std::cos(ph), r.y * std::cos(th), r.z * std::sin(th) * std::sin(ph)} * k;
    };
    m->positions.push_back(point(0, 0));
    for (int i = 1; i < rings; ++i)
        for (int s = 0; s < segments; ++s) m->positions.push_back(point(kPi * i / rings, 2 * kPi * s / segments));
    m->positions.push_back(point(kPi, 0));
    const uint32_t bottom = uint32_t(m->positions.size() - 1);
    auto at = [&](int i, int s) { return uint32_t(1 + (i - 1) * segments + s % segments); };
    for (int s = 0; s < segments; ++s) {
        m->indices.insert(m->indices.end(), {0, at(1, s + 1), at(1, s)});
        m->indices.insert(m->indices.end(), {bottom, at(rings - 1, s), at(rings - 1, s + 1)});
        for (int i = 1; i + 1 < rings; ++i)
            m->indices.insert(m->indices.end(),
                              {at(i, s), at(i, s + 1), at(i + 1, s + 1), at(i, s), at(i + 1, s + 1), at(i + 1, s)});
    }
    m->recompute_bounds();
    return m;
}

inline Quat rotation_from_y(Vec3 dir) {
    Vec3 y{0, 1, 0};
    Vec3 axis = Vec3::cross(y, dir);
    float s = axis.length(), c = Vec3::dot(y, dir);
    if (s < 1e-6f) return c > 0 ? Quat::identity() : Quat::angle_axis(180, {1, 0, 0});
    return Quat::angle_axis(std::atan2(s, c) * kRad2Deg, axis / s);
}

// A part of the body: a segment from `a` to `b`, `radius` thick, holding `count` meshes.
struct Region {
    Vec3 a, b;
    float radius;
    int count;
};

inline std::vector<Placed> make_body(std::mt19937& rng) {
    std::vector<Region> regions{
        {{0, 1.58f, 0}, {0, 1.76f, 0}, 0.10f, 30},  // head
        {{0, 1.43f, 0}, {0, 1.56f, 0}, 0.06f, 12},  // neck
        {{0, 1.00f, 0}, {0, 1.42f, 0}, 0.16f, 80},  // trunk
        {{0, 0.86f, 0}, {0, 1.00f, 0}, 0.16f, 22},  // pelvis
    };
    for (float side : {-1.0f, 1.0f}) {
        regions.push_back({{side * 0.20f, 1.40f, 0}, {side * 0.27f, 1.12f, 0}, 0.055f, 14});         // upper arm
        regions.push_back({{side * 0.27f, 1.12f, 0}, {side * 0.31f, 0.86f, 0}, 0.045f, 12});         // forearm
        regions.push_back({{side * 0.31f, 0.86f, 0}, {side * 0.33f, 0.70f, 0.01f}, 0.04f, 12});      // hand
        regions.push_back({{side * 0.10f, 0.88f, 0}, {side * 0.11f, 0.50f, 0}, 0.08f, 20});          // thigh
        regions.push_back({{side * 0.11f, 0.50f, 0}, {side * 0.11f, 0.08f, 0}, 0.06f, 16});          // shin
        regions.push_back({{side * 0.11f, 0.06f, -0.05f}, {side * 0.12f, 0.03f, 0.15f}, 0.04f, 8});  // foot
    }
    std::uniform_real_distribution<float> u01(0, 1), sym(-1, 1), spin(0, 360);
    std::uniform_int_distribution<int> rings(28, 46), segments(36, 60);
    std::vector<Placed> out;
    for (const Region& r : regions) {
        Vec3 axis = r.b - r.a;
        float len = axis.length();
        Quat along = rotation_from_y(axis / len);
        for (int i = 0; i < r.count; ++i) {
            // Long along the region, thinner across it, set off from its axis at random.
            float half_len = len * (0.12f + 0.3f * u01(rng));
            float across = r.radius * (0.2f + 0.5f * u01(rng));
            Vec3 radii{across * (0.7f + 0.6f * u01(rng)), half_len, across * (0.7f + 0.6f * u01(rng))};
            Vec3 offset = Vec3{sym(rng), 0, sym(rng)} * (r.radius - across * 0.5f);
            Vec3 centre = r.a + axis * u01(rng) + along * offset;
            Quat turn = along * Quat::angle_axis(spin(rng), {0, 1, 0}) * Quat::euler(sym(rng) * 8, 0, sym(rng) * 8);
            out.push_back({lumpy_ellipsoid(radii, rings(rng), segments(rng), rng), Mat4::trs(centre, turn, {1, 1, 1})});
        }
    }
    return out;
}

// `count` rays: an orthographic camera a little to the side of and above the body, its screen
// framing the whole body. Most screen points are picked near a random point of a random part,
// as taps land on the body; the rest anywhere on the screen.
inline std::vector<Ray> body_rays(const std::vector<Placed>& body, int count, std::mt19937& rng) {
    std::vector<Ray> rays;
    Quat cam = Quat::euler(12, 25, 0);
    Vec3 forward = cam * Vec3{0, 0, 1}, right = cam * Vec3{1, 0, 0}, up = cam * Vec3{0, 1, 0};
    Vec3 eye = Vec3{0, 0.9f, 0} - forward * 3;
    std::uniform_real_distribution<float> sx(-0.42f, 0.42f), sy(-0.93f, 0.93f), jitter(-0.01f, 0.01f), u01(0, 1);
    for (int i = 0; i < count; ++i) {
        float x = sx(rng), y = sy(rng);
        if (u01(rng) < 0.85f) {
            const Placed& p = body[rng() % body.size()];
            Vec3 q = p.world_from_mesh.transform_point(p.mesh->positions[rng() % p.mesh->positions.size()]) - eye;
            x = Vec3::dot(q, right) + jitter(rng);
            y = Vec3::dot(q, up) + jitter(rng);
        }
        rays.push_back({eye + right * x + up * y, forward});
    }
    return rays;
}

}  // namespace bench
