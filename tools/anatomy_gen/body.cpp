/*
 * Turns named recipes into finished part meshes, and holds the recipe table along with a few
 * geometry helpers for the shape builders. A recipe only stores a function that makes its shape,
 * so no shape exists until generate calls it. A part is looked up with find_recipe, passed through
 * keep_clear, which wraps its build so that neighbours are cut out, and then meshed by generate.
 * keep_clear has to come first, because generate does not read clear_of.
 */
#include "tools/anatomy_gen/body.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>

#include "tools/anatomy_gen/builders.hpp"
#include "tools/anatomy_gen/mesher.hpp"
#include "tools/anatomy_gen/organ_views.hpp"
#include "tools/anatomy_gen/reproductive.hpp"

namespace anatomy {

// Reads the axes as matrix columns and converts them to a quaternion with w last. In each branch s
// is four times the component set to 0.25 * s, and the branch is chosen to keep s well away from
// zero. The identity has trace 3, so s = 4 and w = 1; a half turn about x has trace -1 and takes
// the second branch, giving x = 1. The axes must be right-handed, as a mirrored triple is no
// rotation.
Quat frame(Vec3 x, Vec3 y, Vec3 z) {
    float m00 = x.x, m10 = x.y, m20 = x.z;
    float m01 = y.x, m11 = y.y, m21 = y.z;
    float m02 = z.x, m12 = z.y, m22 = z.z;
    float trace = m00 + m11 + m22;
    Quat q;
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

// The cross product's length is the sine of the angle from +y and d.y its cosine, so atan2 gives
// the angle over the full 0 to 180 degrees. For +x the sine is 1 and the cosine 0: 90 degrees
// about -z.
Quat align_y(Vec3 dir) {
    Vec3 d = dir.normalized();
    Vec3 axis = Vec3::cross({0, 1, 0}, d);
    float s = axis.length(), c = d.y;
    // Parallel to y the cross product vanishes and gives no axis: up needs no turn, and down takes
    // a half turn about x.
    if (s < 1e-6f) return c > 0 ? Quat::identity() : Quat::angle_axis(180, {1, 0, 0});
    return Quat::angle_axis(std::atan2(s, c) * engine::kRad2Deg, axis);
}

ShapePtr spindle(Vec3 a, Vec3 b, float r1, float r2) {
    Vec3 d = b - a;
    return ellipsoid((a + b) * 0.5f, {r1, d.length() * 0.5f, r2}, align_y(d));
}

// When there are fewer radii than points the last radius is repeated, so five points with radii
// {a, b} get a, b, b, b, b. At least one radius is required.
ShapePtr round_tube(const std::vector<Vec3>& pts, const std::vector<float>& radii, float step, float fold) {
    std::vector<TubePoint> tp;
    for (size_t i = 0; i < pts.size(); ++i) tp.push_back({pts[i], radii[std::min(i, radii.size() - 1)]});
    return tube(tp, step, fold);
}

namespace {

ShapePtr right(ShapePtr (*left)()) { return mirror_x(left()); }

std::vector<Recipe> make_catalog() {
    std::vector<Recipe> c;
    auto add = [&](std::string id, std::function<ShapePtr()> build, float cell, size_t tris) {
        c.push_back({std::move(id), std::move(build), cell, tris});
    };
    // Both sides share one cell size and budget; the right one calls the left builder and mirrors
    // it across x.
    auto pair = [&](const std::string& name, ShapePtr (*left)(), float cell, size_t tris) {
        add(name + "_left", left, cell, tris);
        add(
            name + "_right", [left] { return right(left); }, cell, tris);
    };

    // Skull
    c.push_back({"cranium", cranium, 0.0009f, 18000, {{"upper_teeth", upper_teeth, 0.00035f, 4200}}});
    c.push_back({"mandible", mandible, 0.0007f, 5000, {{"lower_teeth", lower_teeth, 0.00035f, 4200}}});
    add("hyoid", hyoid, 0.0006f, 600);
    // Vertebral column
    for (const Level& l : spine_levels()) {
        std::string name = l.name;
        // Lowers only the first letter, so level "C1" becomes "vertebra_c1".
        std::string id = "vertebra_" + std::string(1, char(std::tolower(name[0]))) + name.substr(1);
        // The name is captured by value because the build runs long after this loop's string is
        // gone.
        add(
            id, [name] { return vertebra(name); }, 0.0007f, name == "C1" || name == "C2" ? 2600 : 2200);
    }
    add("sacrum", sacrum, 0.0011f, 3500);
    add("coccyx", coccyx, 0.0006f, 500);
    // Thoracic cage
    for (int side = 0; side < 2; ++side)
        for (int n = 1; n <= 12; ++n) {
            std::string id = "rib_" + std::to_string(n) + (side == 0 ? "_left" : "_right");
            if (side == 0)
                add(
                    id, [n] { return rib_left(n); }, 0.0009f, 1100);
            else
                add(
                    id, [n] { return mirror_x(rib_left(n)); }, 0.0009f, 1100);
        }
    add("sternum", sternum, 0.0009f, 1600);
    add("costal_cartilages", costal_cartilages, 0.0009f, 4500);
    // Limbs
    pair("clavicle", clavicle_left, 0.0009f, 1300);
    pair("scapula", scapula_left, 0.0009f, 3500);
    pair("humerus", humerus_left, 0.0012f, 4000);
    pair("radius", radius_left, 0.0009f, 2200);
    pair("ulna", ulna_left, 0.0009f, 2400);
    pair("carpals", carpals_left, 0.0004f, 3200);
    pair("metacarpals", metacarpals_left, 0.0006f, 2000);
    pair("phalanges_hand", hand_phalanges_left, 0.00045f, 4500);
    pair("hip_bone", hip_bone_left, 0.0011f, 7000);
    pair("femur", femur_left, 0.0013f, 5000);
    pair("patella", patella_left, 0.0008f, 700);
    pair("tibia", tibia_left, 0.0013f, 4000);
    pair("fibula", fibula_left, 0.0009f, 1800);
    pair("tarsals", tarsals_left, 0.0005f, 4500);
    pair("metatarsals", metatarsals_left, 0.0007f, 2200);
    pair("phalanges_foot", foot_phalanges_left, 0.0005f, 3200);

    // Organs
    add("brain", brain, 0.0011f, 32000);
    add("spinal_cord", spinal_cord, 0.0009f, 1500);
    add("heart", heart, 0.0012f, 6000);
    add("aorta", aorta, 0.001f, 3000);
    add("larynx", larynx, 0.0007f, 1800);
    add("trachea", trachea, 0.0007f, 3500);
    add(
        "lung_left", [] { return lung(true); }, 0.0012f, 10000);
    // c.back() is the recipe just added, so each clear_of line must directly follow its add. The
    // ids are looked up only when keep_clear runs, so the order of parts in the table does not
    // matter to them.
    c.back().clear_of = {"aorta", "subclavian_artery_left"};
    add(
        "lung_right", [] { return lung(false); }, 0.0012f, 10000);
    c.back().clear_of = {"superior_vena_cava", "inferior_vena_cava", "subclavian_artery_right"};
    add("oesophagus", oesophagus, 0.001f, 1500);
    add("stomach", stomach, 0.0015f, 4000);
    add("liver", liver, 0.0018f, 6000);
    c.back().clear_of = {"aorta", "inferior_vena_cava"};
    add("gallbladder", gallbladder, 0.001f, 800);
    add("pancreas", pancreas, 0.001f, 2500);
    c.back().clear_of = {"renal_artery_left", "renal_artery_right"};
    add("spleen", spleen, 0.0012f, 1500);
    add("small_intestine", small_intestine, 0.0014f, 24000);
    c.back().clear_of = {"common_iliac_artery_left", "common_iliac_artery_right"};
    add("large_intestine", large_intestine, 0.0014f, 12000);
    add(
        "kidney_left", [] { return kidney(true); }, 0.001f, 2500);
    add(
        "kidney_right", [] { return kidney(false); }, 0.001f, 2500);
    add(
        "ureter_left", [] { return ureter(true); }, 0.0006f, 800);
    add(
        "ureter_right", [] { return ureter(false); }, 0.0006f, 800);
    add("bladder", bladder, 0.0012f, 2000);

    for (Recipe& r : reproductive_recipes()) c.push_back(std::move(r));
    return c;
}

}  // namespace

const std::vector<Recipe>& catalog() {
    // Built on the first call and never changed afterwards, so pointers into it from find_recipe
    // stay valid.
    static const std::vector<Recipe> c = make_catalog();
    return c;
}

const Recipe* find_recipe(const std::string& id) {
    for (const Recipe& r : catalog())
        if (r.id == id) return &r;
    for (const Recipe& r : organ_view_catalog())
        if (r.id == id) return &r;
    return nullptr;
}

// Neighbours are cut out in their plain form: their own clear_of is not applied, so two parts may
// name each other without recursion. The result still carries clear_of, and passing it in again
// would cut a second time. Details are copied unhollowed.
Recipe keep_clear(const Recipe& recipe, const std::function<const Recipe*(const std::string&)>& find) {
    if (recipe.clear_of.empty()) return recipe;
    std::vector<std::function<ShapePtr()>> neighbours;
    for (const std::string& id : recipe.clear_of) {
        const Recipe* other = find(id);
        if (!other) throw std::runtime_error(recipe.id + " is kept clear of \"" + id + "\", which is no part");
        neighbours.push_back(other->build);
    }
    Recipe out = recipe;
    // Holds copies of the build functions, so the new recipe does not depend on how long the found
    // ones live.
    out.build = [base = recipe.build, neighbours] {
        ShapePtr s = base();
        for (const auto& n : neighbours) s = subtract(s, inflate(n(), kClearance), kClearanceFillet);
        return s;
    };
    return out;
}

engine::Mesh generate(const Recipe& recipe) {
    ShapePtr shape = recipe.build();
    engine::Mesh mesh = polygonize(*shape, recipe.cell);
    simplify(mesh, recipe.triangles);
    // The simplified vertices are fitted to the exact shape before shading, so occlusion is baked
    // at their final places.
    fit_to_surface(mesh, *shape, recipe.cell);
    // Hollows as deep as a tenth of the part, within a few millimetres to a centimetre, show.
    const Box b = shape->bounds();
    const Vec3 size = b.hi - b.lo;
    // A part 0.05 m long is probed to 0.005 m; one of 0.02 m is raised to 0.003 m and one of 0.4 m
    // held to 0.010 m.
    bake_occlusion(mesh, *shape, std::clamp(0.1f * std::max(size.x, std::max(size.y, size.z)), 0.003f, 0.010f));
    for (const Recipe& detail : recipe.details) {
        engine::Mesh piece = generate(detail);
        // Taken before the piece is appended, as its indices count from zero: with 9000 vertices
        // already present, its index 5 becomes 9005. The piece's triangles come on top of the
        // part's own budget.
        const uint32_t base = uint32_t(mesh.positions.size());
        mesh.positions.insert(mesh.positions.end(), piece.positions.begin(), piece.positions.end());
        mesh.normals.insert(mesh.normals.end(), piece.normals.begin(), piece.normals.end());
        mesh.shade.insert(mesh.shade.end(), piece.shade.begin(), piece.shade.end());
        for (uint32_t i : piece.indices) mesh.indices.push_back(base + i);
    }
    mesh.recompute_bounds();
    mesh.name = recipe.id;
    return mesh;
}

}  // namespace anatomy
