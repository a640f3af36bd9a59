/*
 * Generates vertices and triangle indices in code and hands the finished meshes out by name. The
 * first lookup runs all the generators and stores their results in one table; later lookups search
 * that table and share its meshes.
 */
#include "engine/primitives.hpp"

#include <map>

namespace engine {

static Mesh make_cube() {
    Mesh m;
    m.name = "builtin:cube";
    const Vec3 n[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (int f = 0; f < 6; ++f) {
        Vec3 nn = n[f];
        // The helper axis must not be parallel to the normal, or the cross product below would be
        // zero. For nn = +x, u is +y and v is +z.
        Vec3 u = std::fabs(nn.y) > 0.5f ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
        Vec3 v = Vec3::cross(nn, u);
        // Faces share no corners, since each needs its own normal: 24 vertices in all, with base =
        // 4 * f.
        uint32_t base = uint32_t(m.positions.size());
        for (int k = 0; k < 4; ++k) {
            float a = (k == 1 || k == 2) ? 0.5f : -0.5f, b = (k >= 2) ? 0.5f : -0.5f;
            m.positions.push_back(nn * 0.5f + u * a + v * b);
            m.normals.push_back(nn);
            m.uvs.push_back({a + 0.5f, b + 0.5f});
        }
        m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    m.recompute_bounds();
    return m;
}

static Mesh make_sphere() {
    Mesh m;
    m.name = "builtin:sphere";
    const int rings = 16, segs = 24;
    for (int r = 0; r <= rings; ++r) {
        float th = kPi * float(r) / rings;
        // The extra column repeats the first one's positions with texture coordinate 1 instead of
        // 0, which closes the seam.
        for (int s = 0; s <= segs; ++s) {
            float ph = 2 * kPi * float(s) / segs;
            Vec3 n{std::sin(th) * std::cos(ph), std::cos(th), std::sin(th) * std::sin(ph)};
            m.positions.push_back(n * 0.5f);
            m.normals.push_back(n);
            m.uvs.push_back({float(s) / segs, float(r) / rings});
        }
    }
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segs; ++s) {
            // b lies one row below a. With 25 vertices per row, r = 1 and s = 2 give a = 27, b =
            // 52.
            uint32_t a = r * (segs + 1) + s, b = a + segs + 1;
            m.indices.insert(m.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
    m.recompute_bounds();
    return m;
}

static Mesh make_quad() {
    Mesh m;
    m.name = "builtin:quad";
    m.positions = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
    m.normals.assign(4, {0, 0, -1});
    m.uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    m.indices = {0, 2, 1, 0, 3, 2};
    m.recompute_bounds();
    return m;
}

MeshPtr builtin_mesh(const std::string& name) {
    static const std::map<std::string, MeshPtr> meshes = {
        {"builtin:cube", std::make_shared<Mesh>(make_cube())},
        {"builtin:sphere", std::make_shared<Mesh>(make_sphere())},
        {"builtin:quad", std::make_shared<Mesh>(make_quad())},
    };
    auto it = meshes.find(name);
    return it == meshes.end() ? nullptr : it->second;
}

}  // namespace engine
