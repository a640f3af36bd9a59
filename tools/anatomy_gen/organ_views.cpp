/*
 * Shape helpers for cutting and layering, and the catalog that joins four recipe lists into one.
 * The wedge and Voronoi fields have no natural limits and carry a huge box, so combine them with a
 * finite shape before meshing. The catalog is built on the first call and then shared by
 * reference.
 */
#include "tools/anatomy_gen/organ_views.hpp"

#include <cmath>
#include <limits>

namespace anatomy {

namespace views {

namespace {

constexpr float kBig = 1e5f;
Box big_box() { return {{-kBig, -kBig, -kBig}, {kBig, kBig, kBig}}; }

}  // namespace

ShapePtr scaled(ShapePtr s, float k) {
    Box b = s->bounds();
    Box out{b.lo * k, b.hi * k};
    // Distances grow with the shape, hence the last factor: for a unit sphere and k = 2, a point
    // at 3 samples 1.5, gets 0.5 and returns 1. k must be positive.
    return field([s, k](Vec3 p) { return s->eval(p * (1.0f / k)) * k; }, out);
}

ShapePtr layer(ShapePtr s, float d0, float d1) { return subtract(inflate(s, -d0), inflate(s, -d1)); }

ShapePtr cut_front(ShapePtr s, float z0) { return intersect(s, half_space({0, 0, z0}, {0, 0, -1})); }

ShapePtr cut_wedge(ShapePtr s, float x0, float z0) {
    return subtract(s, field([x0, z0](Vec3 p) { return std::max(p.x - x0, p.z - z0); }, big_box()));
}

ShapePtr cut_wedge_right(ShapePtr s, float x0, float z0) {
    return subtract(s, field([x0, z0](Vec3 p) { return std::max(x0 - p.x, p.z - z0); }, big_box()));
}

ShapePtr cell(const std::vector<Vec3>& seeds, size_t k, float gap) {
    return field(
        [seeds, k, gap](Vec3 p) {
            float d = -std::numeric_limits<float>::max();
            for (size_t j = 0; j < seeds.size(); ++j) {
                if (j == k) continue;
                Vec3 n = (seeds[j] - seeds[k]).normalized();
                Vec3 m = (seeds[j] + seeds[k]) * 0.5f;
                // Seeds at x = 0 and 1 with gap 0.01 give cells that end at 0.49 and start at
                // 0.51.
                d = std::max(d, Vec3::dot(p - m, n) + gap);
            }
            return d;
        },
        big_box());
}

}  // namespace views

const std::vector<Recipe>& organ_view_catalog() {
    static const std::vector<Recipe> c = [] {
        std::vector<Recipe> r;
        views::add_whole_organs(r);
        views::add_gut_sections(r);
        views::add_other_sections(r);
        views::add_vertebra_model(r);
        return r;
    }();
    return c;
}

}  // namespace anatomy
