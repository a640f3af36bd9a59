// The body's shapes as an anatomy teacher would check them close up: openings that must be
// open, bones that must stand free or apart, and the generator features they rely on (parts
// meshed from several pieces, tubes folding against themselves, normals along folds).
#include <algorithm>
#include <cmath>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tools/anatomy_gen/body.hpp"
#include "tools/anatomy_gen/builders.hpp"
#include "tools/anatomy_gen/mesher.hpp"
#include "tools/anatomy_gen/parts.hpp"
#include "tools/anatomy_gen/shape_data.hpp"

using engine::Mesh;
using engine::Vec3;

namespace {

// Pieces of a mesh that share no vertex (marching cubes gives every closed surface its own).
size_t surfaces(const Mesh& m) {
    std::vector<uint32_t> parent(m.positions.size());
    std::iota(parent.begin(), parent.end(), 0u);
    auto root = [&](uint32_t v) {
        while (parent[v] != v) v = parent[v] = parent[parent[v]];
        return v;
    };
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3)
        for (int k = 1; k < 3; ++k) parent[root(m.indices[i + size_t(k)])] = root(m.indices[i]);
    size_t n = 0;
    for (uint32_t v = 0; v < parent.size(); ++v) n += root(v) == v;
    return n;
}

// A point of the centripetal Catmull-Rom curve between p1 and p2, as the generator draws
// tubes through their control points.
Vec3 centripetal(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
    auto knot = [](Vec3 a, Vec3 b) { return std::max(std::sqrt((b - a).length()), 1e-4f); };
    const float t0 = 0, t1 = t0 + knot(p0, p1), t2 = t1 + knot(p1, p2), t3 = t2 + knot(p2, p3);
    const float u = t1 + (t2 - t1) * t;
    const Vec3 a1 = p0 * ((t1 - u) / (t1 - t0)) + p1 * ((u - t0) / (t1 - t0));
    const Vec3 a2 = p1 * ((t2 - u) / (t2 - t1)) + p2 * ((u - t1) / (t2 - t1));
    const Vec3 a3 = p2 * ((t3 - u) / (t3 - t2)) + p3 * ((u - t2) / (t3 - t2));
    const Vec3 b1 = a1 * ((t2 - u) / (t2 - t0)) + a2 * ((u - t0) / (t2 - t0));
    const Vec3 b2 = a2 * ((t3 - u) / (t3 - t1)) + a3 * ((u - t1) / (t3 - t1));
    return b1 * ((t2 - u) / (t2 - t1)) + b2 * ((u - t1) / (t2 - t1));
}

Mesh make(const std::string& id) {
    const anatomy::Recipe* r = anatomy::find_recipe(id);
    EXPECT_NE(r, nullptr) << id;
    return r ? anatomy::generate(*r) : Mesh{};
}

}  // namespace

TEST(SkullShape, OpeningsAreOpenAndProcessesStandOut) {
    struct Case {
        const char* what;
        Vec3 p;
        bool bone;
    };
    // +x is the body's left; the face looks towards -z.
    const Case cases[] = {
        {"foramen magnum", {0, 1.592f, 0.027f}, false},
        {"left orbit", {0.0305f, 1.6215f, -0.080f}, false},
        {"right orbit", {-0.0305f, 1.6215f, -0.080f}, false},
        {"nasal aperture", {0, 1.585f, -0.090f}, false},
        {"left ear canal", {0.066f, 1.602f, 0.012f}, false},
        {"left zygomatic arch", {0.0672f, 1.5995f, -0.028f}, true},
        {"below the arch, the temporal fossa", {0.0615f, 1.5995f, -0.028f}, false},
        {"right zygomatic arch", {-0.0672f, 1.5995f, -0.028f}, true},
        {"left mastoid process", {0.0525f, 1.585f, 0.022f}, true},
        {"frontal bone between the orbits", {0, 1.645f, -0.085f}, true},
        {"upper rim of the left orbit", {0.032f, 1.6425f, -0.086f}, true},
    };
    anatomy::ShapePtr cranium = anatomy::cranium();
    for (const Case& c : cases) EXPECT_EQ(cranium->eval(c.p) < 0, c.bone) << c.what;

    anatomy::ShapePtr jaw = anatomy::mandible();
    const Case jaw_cases[] = {
        {"left condyle", {0.050f, 1.591f, 0.008f}, true},
        {"left coronoid process", {0.0415f, 1.586f, -0.022f}, true},
        {"mandibular notch between them", {0.045f, 1.583f, -0.008f}, false},
        {"chin", {0, 1.507f, -0.090f}, true},
        {"between the rami, the floor of the mouth", {0, 1.540f, -0.030f}, false},
    };
    for (const Case& c : jaw_cases) EXPECT_EQ(jaw->eval(c.p) < 0, c.bone) << c.what;
}

TEST(SkullShape, TeethStandInRowsOfEightAQuarter) {
    // Each row is a set of crowns standing apart, meshed as finely as the jaws' recipes ask; the
    // rows are symmetric, so the left half shows it.
    for (anatomy::ShapePtr row : {anatomy::upper_teeth(), anatomy::lower_teeth()}) {
        anatomy::ShapePtr left = anatomy::intersect(row, anatomy::half_space({0, 0, 0}, {-1, 0, 0}));
        Mesh m = anatomy::polygonize(*left, anatomy::find_recipe("cranium")->details.at(0).cell);
        EXPECT_TRUE(anatomy::is_closed(m));
        EXPECT_EQ(surfaces(m), 8u);
    }
}

TEST(PelvisShape, PubicBonesMeetAtTheSymphysisWithoutCrossing) {
    // Across the symphysis, the left pubic body runs to within a millimetre or two of the
    // midline and stops short of it, all the way up its face.
    anatomy::ShapePtr s = anatomy::hip_bone_left();
    for (float y : {0.866f, 0.873f, 0.880f}) {
        const float reach = y == 0.873f ? 0.0025f : 0.0035f;  // its face is an oval, fullest in the middle
        EXPECT_LT(s->eval({reach, y, -0.059f - (0.873f - y) * 0.2f}), 0) << "bone beside the symphysis at y = " << y;
        EXPECT_GT(s->eval({0.0008f, y, -0.059f - (0.873f - y) * 0.2f}), 0) << "clear of the midline at y = " << y;
    }
}

TEST(HandAndFoot, CarpalsAndTarsalsAreSeparateBones) {
    struct Case {
        const char* id;
        size_t bones;
    };
    for (const Case& c : {Case{"carpals_left", 8}, Case{"tarsals_right", 7}}) {
        Mesh m = make(c.id);
        EXPECT_EQ(anatomy::check_part_mesh(m), "") << c.id;
        EXPECT_EQ(surfaces(m), c.bones) << c.id;
    }
}

TEST(KidneyShape, BeanWithAHilumOnItsInnerBorder) {
    // In the kidney's own frame (x towards its outer border, y along it): the inner border
    // near the poles is kidney, at the same depth in the middle it opens into the hilum.
    const Vec3 centre{0.070f, 1.068f, 0.056f};
    const engine::Quat turn = engine::Quat::angle_axis(-30, {0, 1, 0}) * engine::Quat::angle_axis(12, {0, 0, 1});
    anatomy::ShapePtr k = anatomy::kidney(true);
    auto at = [&](float x, float y) { return k->eval(centre + turn * Vec3{x, y, 0}); };
    EXPECT_LT(at(-0.017f, 0.032f), 0) << "inner border towards the upper pole";
    EXPECT_LT(at(-0.017f, -0.030f), 0) << "inner border towards the lower pole";
    EXPECT_GT(at(-0.020f, 0.008f), 0) << "the hilum, above the renal pelvis";
    EXPECT_LT(at(0.028f, 0.0f), 0) << "the outer border bulges";
    EXPECT_LT(at(-0.015f, -0.004f), 0) << "the renal pelvis within the hilum";
}

// Vessels that branch off the aorta start inside it, so that they leave its wall square to it
// (a branch starting beside it, or running alongside, crosses its wall at a shallow angle in a
// zigzag); and the organs that vessels lie on keep a millimetre or more clear of their walls.
TEST(GreatVessels, BranchesLeaveTheAortaAndOrgansLieClearOfTheVesselsOnThem) {
    std::vector<anatomy::PartEntry> parts;
    std::string error;
    ASSERT_TRUE(anatomy::load_parts(FABRICA_SOURCE_DIR "/content/parts/male.json", parts, &error)) << error;
    const anatomy::ShapePtr aorta = anatomy::aorta();
    const char* branches[] = {"brachiocephalic_trunk",    "common_carotid_artery_left", "subclavian_artery_left",
                              "renal_artery_left",        "renal_artery_right",         "common_iliac_artery_left",
                              "common_iliac_artery_right"};
    auto find = [&](const std::string& id) -> const anatomy::PartEntry* {
        for (const anatomy::PartEntry& p : parts)
            if (p.id == id) return &p;
        return nullptr;
    };
    for (const char* id : branches) {
        const anatomy::PartEntry* part = find(id);
        ASSERT_NE(part, nullptr) << id;
        float side = 1;  // a right part may be its left one's mirror image
        if (part->shape.contains("mirror")) {
            part = find(part->shape["mirror"].get<std::string>());
            ASSERT_NE(part, nullptr) << id;
            side = -1;
        }
        const auto& start = part->shape["tubes"][0]["points"][0];
        const Vec3 p{side * start[0].get<float>(), start[1].get<float>(), start[2].get<float>()};
        EXPECT_LT(aorta->eval(p), -0.004f) << id << " starts inside the aorta";
    }

    // The organs that vessels lie on keep clear of them, those given as data among them.
    std::vector<anatomy::Recipe> data(parts.size());
    auto recipe = [&](const std::string& id) -> const anatomy::Recipe* {
        const anatomy::PartEntry* p = find(id);
        if (!p || p->shape.is_null()) return anatomy::find_recipe(id);
        anatomy::Recipe& r = data[size_t(p - parts.data())];
        if (!r.build && !anatomy::recipe_from_data(*p, parts, r, &error)) ADD_FAILURE() << error;
        return &r;
    };
    struct Bed {
        const char *organ, *vessel;
    };
    for (const Bed& b :
         {Bed{"liver", "aorta"}, Bed{"liver", "inferior_vena_cava"}, Bed{"lung_right", "superior_vena_cava"},
          Bed{"pancreas", "renal_artery_left"}, Bed{"small_intestine", "common_iliac_artery_right"}}) {
        const anatomy::ShapePtr organ = anatomy::keep_clear(*recipe(b.organ), recipe).build();
        const Mesh wall = anatomy::polygonize(*recipe(b.vessel)->build(), 0.002f);
        float nearest = 1;
        for (const Vec3& v : wall.positions) nearest = std::min(nearest, organ->eval(v));
        EXPECT_GT(nearest, 0.001f) << b.organ << " comes within " << nearest * 1000 << " mm of " << b.vessel;
    }
    const anatomy::Recipe stray{"stray", [] { return anatomy::sphere({}, 0.01f); }, 0.001f, 100, {}, {"no_such_part"}};
    EXPECT_THROW(anatomy::keep_clear(stray, recipe), std::runtime_error);
}

// Two vessels or nerves never run inside one another: where the wall of one lies within a
// millimetre of another's along more than a junction's length, their meshes cross at a shallow
// angle in a long zigzag (a vein and its artery, a nerve beside its artery).
TEST(GreatVessels, NoTwoRunAlongsideThroughEachOther) {
    std::vector<anatomy::PartEntry> parts;
    std::string error;
    ASSERT_TRUE(anatomy::load_parts(FABRICA_SOURCE_DIR "/content/parts/male.json", parts, &error)) << error;
    struct Course {
        std::string id;
        std::vector<Vec3> axis;
        std::vector<float> radius;
        anatomy::ShapePtr shape;
    };
    std::vector<Course> courses;
    for (const anatomy::PartEntry& p : parts) {
        if (p.system != "vessels" && p.system != "nerves") continue;
        const nlohmann::json* shape = &p.shape;
        float side = 1;
        if (shape->contains("mirror")) {
            const std::string source = (*shape)["mirror"].get<std::string>();
            for (const anatomy::PartEntry& q : parts)
                if (q.id == source) shape = &q.shape;
            side = -1;
        }
        anatomy::Recipe recipe;
        ASSERT_TRUE(anatomy::recipe_from_data(p, parts, recipe, &error)) << error;
        Course c{p.id, {}, {}, recipe.build()};
        for (const auto& pt : (*shape)["tubes"][0]["points"]) {
            c.axis.push_back({side * pt[0].get<float>(), pt[1].get<float>(), pt[2].get<float>()});
            c.radius.push_back(pt[3].get<float>());
        }
        courses.push_back(std::move(c));
    }
    ASSERT_GT(courses.size(), 30u);
    const float kJunction = 0.025f;  // where one starts on or in another
    for (const Course& a : courses)
        for (const Course& b : courses) {
            if (&a == &b) continue;
            float alongside = 0;
            const size_t n = a.axis.size();
            auto at = [&](long i) {
                if (i < 0) return a.axis[0] * 2.0f - a.axis[1];
                if (size_t(i) >= n) return a.axis[n - 1] * 2.0f - a.axis[n - 2];
                return a.axis[size_t(i)];
            };
            for (size_t i = 0; i + 1 < n; ++i) {
                const float length = (a.axis[i + 1] - a.axis[i]).length();
                for (int k = 0; k < 16; ++k) {
                    const float t = (float(k) + 0.5f) / 16, ease = t * t * (3 - 2 * t);
                    const Vec3 p = centripetal(at(long(i) - 1), a.axis[i], a.axis[i + 1], at(long(i) + 2), t);
                    const float r = a.radius[i] + (a.radius[i + 1] - a.radius[i]) * ease;
                    if (b.shape->eval(p) < r + 0.001f) alongside += length / 16;
                }
            }
            EXPECT_LT(alongside, kJunction)
                << a.id << " runs " << alongside * 1000 << " mm through or against " << b.id;
        }
}

TEST(Recipe, DetailsJoinThePartAsTheirOwnClosedSurfaces) {
    anatomy::Recipe r{"ball_with_bead",
                      [] {
                          return anatomy::sphere({0, 0, 0}, 0.02f);
                      },
                      0.002f,
                      3000,
                      {{"bead",
                        [] {
                            return anatomy::sphere({0, 0.021f, 0}, 0.003f);
                        },
                        0.0004f, 800}}};
    Mesh m = anatomy::generate(r);
    EXPECT_EQ(m.name, "ball_with_bead");
    EXPECT_EQ(anatomy::check_part_mesh(m), "");
    EXPECT_EQ(surfaces(m), 2u);
    EXPECT_GT(m.bounds_max.y, 0.0235f) << "the bead sticks out of the ball";
    const double ball = 4.0 / 3.0 * M_PI * 0.02 * 0.02 * 0.02, bead = 4.0 / 3.0 * M_PI * 0.003 * 0.003 * 0.003;
    EXPECT_NEAR(anatomy::volume(m), ball + bead, 0.02 * ball);
}

TEST(TubeFold, StretchesLyingTogetherMeetInAFilletWithoutSwellingTheTube) {
    // A hairpin: out along +x, round a bend and back, the two legs pressed together.
    const float r = 0.01f, apart = 0.018f;
    std::vector<anatomy::TubePoint> pts;
    for (float x = 0.1f; x > -0.001f; x -= 0.02f) pts.push_back({{x, 0, 0}, r});
    pts.push_back({{-0.012f, apart * 0.5f, 0}, r});
    for (float x = 0; x < 0.101f; x += 0.02f) pts.push_back({{x, apart, 0}, r});
    anatomy::ShapePtr hard = anatomy::tube(pts, 0.002f), soft = anatomy::tube(pts, 0.002f, 0.008f);
    // Just outside the sharp crease between the legs the fold fills in.
    const Vec3 crease{0.06f, apart * 0.5f, 0.005f};
    EXPECT_GT(hard->eval(crease), 0);
    EXPECT_LT(soft->eval(crease), hard->eval(crease) - 0.001f);
    // Along each leg, away from the other, the surface stays where it was.
    for (Vec3 p : {Vec3{0.06f, -r, 0}, Vec3{0.06f, apart + r, 0}, Vec3{0.08f, 0, r}})
        EXPECT_NEAR(soft->eval(p), hard->eval(p), 1e-4f);
}

TEST(MeshNormals, FollowTheTrianglesAlongASharpCrease) {
    // The same hairpin with a sharp crease, meshed coarsely: the field's gradient turns across
    // the crease faster than the triangles do, and shading by it alone would show the crease
    // as a jagged seam. Every normal stays close to the triangles around it.
    const float r = 0.01f, apart = 0.018f;
    std::vector<anatomy::TubePoint> pts;
    for (float x = 0.1f; x > -0.001f; x -= 0.02f) pts.push_back({{x, 0, 0}, r});
    pts.push_back({{-0.012f, apart * 0.5f, 0}, r});
    for (float x = 0; x < 0.101f; x += 0.02f) pts.push_back({{x, apart, 0}, r});
    anatomy::ShapePtr s = anatomy::tube(pts, 0.002f);
    Mesh m = anatomy::polygonize(*s, 0.0015f);
    anatomy::simplify(m, 1500);
    anatomy::fit_to_surface(m, *s, 0.0015f);
    EXPECT_EQ(anatomy::check_part_mesh(m), "");
    Mesh faces = m;
    faces.recompute_normals();
    size_t off = 0;
    for (size_t i = 0; i < m.normals.size(); ++i)  // (a vertex among degenerate triangles has no side to follow)
        off += faces.normals[i].length() > 0.5f && Vec3::dot(m.normals[i], faces.normals[i]) < 0.85f;
    EXPECT_EQ(off, 0u) << "of " << m.normals.size() << " vertices";
}

TEST(Occlusion, HollowsAreDarkerThanOpenSurface) {
    // A ball with a narrow well bored into it: the well's floor takes little of the
    // surroundings' light, the far side of the ball all of it.
    anatomy::ShapePtr s = anatomy::subtract(anatomy::sphere({0, 0, 0}, 0.02f),
                                            anatomy::capsule({0, 0.005f, 0}, {0, 0.03f, 0}, 0.004f), 0.001f);
    Mesh m = anatomy::polygonize(*s, 0.001f);
    anatomy::fit_to_surface(m, *s, 0.001f);
    anatomy::bake_occlusion(m, *s, 0.008f);
    ASSERT_EQ(m.shade.size(), m.positions.size());
    float floor = 1, far = 0;
    for (size_t i = 0; i < m.positions.size(); ++i) {
        const Vec3 p = m.positions[i];
        EXPECT_GE(m.shade[i], 0.0f);
        EXPECT_LE(m.shade[i], 1.0f);
        if (std::fabs(p.x) < 0.0015f && std::fabs(p.z) < 0.0015f && p.y > 0 && p.y < 0.003f)
            floor = std::min(floor, m.shade[i]);
        if (p.y < -0.015f) far = std::max(far, m.shade[i]);
    }
    EXPECT_GT(far, 0.99f);
    EXPECT_LT(floor, 0.7f);
}
