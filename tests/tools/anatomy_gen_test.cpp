/*
 * Tests the generator of the anatomical meshes from the bottom up: surfaces drawn from distance
 * fields, their simplification and levels of detail, whole parts made from recipes, and the JSON
 * lists that describe the parts. The mesh tests share a few measures, chiefly that a mesh is
 * closed and that its signed volume is right, which is positive when triangles wind outwards. The
 * list tests read the male and female files of the source tree, or small files written to a
 * temporary folder to provoke errors. Recipes and lists are checked against each other in both
 * directions, so a new recipe needs an entry in a list.
 */
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <set>
#include <string>
#include <tuple>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/parts_file.hpp"
#include "tests/support/scratch_folder.hpp"
#include "tools/anatomy_gen/body.hpp"
#include "tools/anatomy_gen/lods.hpp"
#include "tools/anatomy_gen/mesher.hpp"
#include "tools/anatomy_gen/parts.hpp"

using engine::Mesh;
using engine::Vec3;

namespace {

const std::string kPartsFile = std::string(FABRICA_SOURCE_DIR) + "/content/parts/male.json";
const std::string kFemalePartsFile = std::string(FABRICA_SOURCE_DIR) + "/content/parts/female.json";

// Fraction of vertices whose normal points the same way as the surrounding triangles.
double normals_agreeing_with_winding(const Mesh& m) {
    // Each triangle adds its cross product to its three corners without normalising it. As its
    // length is twice the triangle's area, large triangles weigh more and slivers hardly count.
    std::vector<Vec3> face_sum(m.positions.size());
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        Vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]], c = m.positions[m.indices[i + 2]];
        Vec3 n = Vec3::cross(b - a, c - a);
        for (int k = 0; k < 3; ++k) face_sum[m.indices[i + size_t(k)]] += n;
    }
    size_t agree = 0;
    // A vertex that no triangle uses keeps a zero sum and counts as disagreeing. A mesh without
    // vertices gives 0 / 0, which is not a number and fails the comparison made with it.
    for (size_t i = 0; i < m.positions.size(); ++i) agree += Vec3::dot(face_sum[i], m.normals[i]) > 0;
    return double(agree) / double(m.positions.size());
}

}  // namespace

TEST(MarchingCubes, SphereIsClosedOutwardAndOnTheSurface) {
    const Vec3 c{0.1f, 1.2f, -0.3f};
    // The radius spans 20 cells, which is fine enough for the 1% allowed on the volume below.
    const float r = 0.04f, h = 0.002f;
    auto s = anatomy::sphere(c, r);
    Mesh m = anatomy::polygonize(*s, h);
    ASSERT_GT(m.triangle_count(), 1000u);
    EXPECT_TRUE(anatomy::is_closed(m));
    double exact = 4.0 / 3.0 * std::numbers::pi * r * r * r;
    EXPECT_NEAR(anatomy::volume(m), exact, 0.01 * exact);  // positive: triangles wind outwards
    // A vertex may be a tenth of a cell off the sphere, here 0.0002. ASSERT stops at the first bad
    // one instead of reporting thousands.
    for (const Vec3& p : m.positions) ASSERT_NEAR((p - c).length(), r, 0.1f * h);
}

TEST(MarchingCubes, EveryCornerPatternJoinsUpWithoutCracks) {
    // A field of random signs exercises every cell case and every ambiguous face between
    // neighbouring cells; the values stay tiny so that no block is skipped as empty.
    for (unsigned seed = 0; seed < 12; ++seed) {
        auto f = [seed](Vec3 p) {
            // Rounding finds the grid node although p carries float error; cutting off could turn
            // 4.9999 into 4. The sign then depends on the node alone, so cells that share a corner
            // agree on it.
            int i = int(std::lround(p.x / 0.01f)), j = int(std::lround(p.y / 0.01f)), k = int(std::lround(p.z / 0.01f));
            // The outer nodes are all positive, that is outside, so the surface must close within
            // the box. Signs vary for indices 2 to 8, which makes 7 * 7 * 7 = 343 nodes.
            if (i <= 1 || j <= 1 || k <= 1 || i >= 9 || j >= 9 || k >= 9) return 1e-4f;
            unsigned x =
                unsigned(i) * 73856093u ^ unsigned(j) * 19349663u ^ unsigned(k) * 83492791u ^ seed * 2654435761u;
            // The shifts bring high bits down to the lowest one, which alone decides the sign.
            // Without this mixing that bit would be the parity of i, j, k and seed, as all four
            // factors are odd, and the signs would form a plain checkerboard.
            x ^= x >> 13;
            x *= 0x5bd1e995u;
            x ^= x >> 15;
            return (x & 1) ? -1e-4f : 1e-4f;
        };
        auto s = anatomy::field(f, anatomy::Box{{0, 0, 0}, {0.1f, 0.1f, 0.1f}});
        Mesh m = anatomy::polygonize(*s, 0.01f);
        ASSERT_GT(m.triangle_count(), 0u);
        EXPECT_TRUE(anatomy::is_closed(m)) << "seed " << seed;
    }
}

TEST(Simplify, KeepsTheSurfaceClosedAndItsVolume) {
    auto s = anatomy::blend(
        {anatomy::capsule({0, 0, 0}, {0, 0.2f, 0}, 0.02f, 0.012f), anatomy::sphere({0, 0.2f, 0}, 0.025f)}, 0.01f);
    Mesh m = anatomy::polygonize(*s, 0.0015f);
    // Taken first, because simplify changes the mesh in place.
    double before = anatomy::volume(m);
    ASSERT_GT(m.triangle_count(), 20000u);
    anatomy::simplify(m, 2000);
    // The target is an upper limit, and the next check keeps the result from falling far below it:
    // 1501 to 2000 triangles pass.
    EXPECT_LE(m.triangle_count(), 2000u);
    EXPECT_GT(m.triangle_count(), 1500u);
    EXPECT_TRUE(anatomy::is_closed(m));
    EXPECT_NEAR(anatomy::volume(m), before, 0.02 * before);
}

// Levels of detail of a part: coarser and coarser, each closed, over the same (reordered)
// vertices, with errors that grow, and the full surface kept as it was.
TEST(LevelsOfDetail, CoarserVersionsStayClosedAndNearTheSurface) {
    auto s = anatomy::blend(
        {anatomy::capsule({0, 0, 0}, {0, 0.2f, 0}, 0.02f, 0.012f), anatomy::sphere({0, 0.2f, 0}, 0.025f)}, 0.01f);
    Mesh m = anatomy::polygonize(*s, 0.0015f);
    anatomy::simplify(m, 6000);
    anatomy::fit_to_surface(m, *s, 0.0015f);
    const double volume = anatomy::volume(m);
    const size_t triangles = m.triangle_count();
    // Positions and not indices, since adding levels renumbers the vertices. A multiset keeps the
    // count too: a vertex used by six triangles is in it six times, so a lost or doubled corner
    // shows.
    std::multiset<std::tuple<float, float, float>> corners;
    for (uint32_t i : m.indices) corners.insert({m.positions[i].x, m.positions[i].y, m.positions[i].z});

    anatomy::add_levels_of_detail(m);
    ASSERT_GE(m.lods.size(), 3u);
    EXPECT_EQ(m.triangle_count(), triangles);
    EXPECT_NEAR(anatomy::volume(m), volume, 1e-6 * volume) << "the full surface is only reordered";
    std::multiset<std::tuple<float, float, float>> after;
    for (uint32_t i : m.indices) after.insert({m.positions[i].x, m.positions[i].y, m.positions[i].z});
    EXPECT_EQ(after, corners);
    EXPECT_EQ(m.normals.size(), m.positions.size());

    size_t previous = m.indices.size();
    float error = 0, edge = 0;
    for (size_t k = 0; k < m.lods.size(); ++k) {
        SCOPED_TRACE("level " + std::to_string(k));
        const engine::MeshLod& lod = m.lods[k];
        // Each level must drop more than a tenth of the one before. After a full surface of 6000
        // triangles, or 18000 indices, the first level needs fewer than 16200 indices, or 5400
        // triangles.
        EXPECT_LT(lod.indices.size(), previous * 9 / 10);
        // The error may stay equal from one level to the next, but the edge must grow strictly,
        // and as both start at 0 the first edge must be positive.
        EXPECT_GE(lod.error, error);
        EXPECT_GT(lod.edge, edge);
        EXPECT_LT(lod.error, 0.002f) << "the part is 5 cm long";
        // Checked before the level is measured, as the helpers below would read past the vertices
        // with a bad index.
        for (uint32_t i : lod.indices) ASSERT_LT(i, m.positions.size());
        // A level holds just indices into the shared vertices. Putting them in place of the full
        // list in a copy lets the same helpers measure it.
        Mesh coarse = m;
        coarse.indices = lod.indices;
        EXPECT_TRUE(anatomy::is_closed(coarse));
        // Compared with the full surface and not with the previous level, so that small losses
        // cannot add up unseen.
        EXPECT_NEAR(anatomy::volume(coarse), volume, 0.05 * volume);
        previous = lod.indices.size();
        error = lod.error;
        edge = lod.edge;
    }
}

TEST(RoundCone, DistanceMatchesTheHullOfItsEndBalls) {
    const Vec3 a{0, 0, 0}, b{0.1f, 0.05f, 0};
    const float ra = 0.03f, rb = 0.01f;
    auto s = anatomy::capsule(a, b, ra, rb);
    // Outside the shape the distance is that to the nearest of the balls swept from a to b.
    for (Vec3 p :
         {Vec3{0.2f, 0, 0}, Vec3{-0.05f, 0.04f, 0.01f}, Vec3{0.05f, 0.1f, -0.02f}, Vec3{0.12f, 0.05f, 0.03f}}) {
        // Finds the distance by brute force over 20001 balls whose centre and radius both run from
        // one end to the other; halfway the radius is 0.02. For the point (0.2, 0, 0) the ball at
        // b is nearest: 0.1118 - 0.01 = 0.1018.
        float best = 1e9f;
        for (int i = 0; i <= 20000; ++i) {
            // Neighbouring centres lie about 5.6e-6 apart, finer than the 1e-5 allowed below.
            float t = float(i) / 20000.0f;
            best = std::min(best, (p - Vec3::lerp(a, b, t)).length() - (ra + (rb - ra) * t));
        }
        EXPECT_NEAR(s->eval(p), best, 1e-5f);
    }
}

class GeneratedPart : public testing::Test {
protected:
    static Mesh make(const std::string& id) {
        const anatomy::Recipe* r = anatomy::find_recipe(id);
        EXPECT_NE(r, nullptr) << id;
        // ASSERT cannot be used in a function that returns a value, so an unknown id is reported
        // and an empty mesh handed back, which keeps the null pointer from being followed.
        return r ? anatomy::generate(*r) : Mesh{};
    }
};

TEST_F(GeneratedPart, PatellaAndKidneyAreSoundMeshesInPlace) {
    struct Case {
        const char* id;
        Vec3 lo, hi;  // where the part must lie, metres, +x is the body's left
    };
    const Case cases[] = {
        {"patella_left", {0.05f, 0.46f, -0.07f}, {0.13f, 0.56f, -0.01f}},
        {"kidney_left", {0.02f, 0.98f, 0.0f}, {0.12f, 1.14f, 0.10f}},
    };
    for (const Case& c : cases) {
        Mesh m = make(c.id);
        EXPECT_EQ(m.name, c.id);
        // An empty string means that the check found nothing to complain of; otherwise the text
        // shows in the failure.
        EXPECT_EQ(anatomy::check_part_mesh(m), "") << c.id;
        EXPECT_LE(m.triangle_count(), anatomy::find_recipe(c.id)->triangles) << c.id;
        EXPECT_GT(anatomy::volume(m), 0) << c.id;
        EXPECT_GT(normals_agreeing_with_winding(m), 0.99) << c.id;
        for (int k = 0; k < 3; ++k) {
            EXPECT_GE(m.bounds_min[k], c.lo[k]) << c.id << " axis " << k;
            EXPECT_LE(m.bounds_max[k], c.hi[k]) << c.id << " axis " << k;
        }
        // The box above limits the part from outside only, and a mesh shrunk to a speck would pass
        // it. This asks for more than 1 cm along each axis.
        Vec3 size = m.bounds_max - m.bounds_min;
        EXPECT_GT(std::min(size.x, std::min(size.y, size.z)), 0.01f) << c.id;
    }
}

TEST_F(GeneratedPart, RightSideMirrorsTheLeft) {
    Mesh left = make("patella_left"), right = make("patella_right");
    // Mirroring at x = 0 swaps the two ends: a left part from 0.06 to 0.12 gives a right one from
    // -0.12 to -0.06. Bounds along y and z stay.
    EXPECT_NEAR(right.bounds_min.x, -left.bounds_max.x, 1e-4f);
    EXPECT_NEAR(right.bounds_max.x, -left.bounds_min.x, 1e-4f);
    EXPECT_NEAR(right.bounds_min.y, left.bounds_min.y, 1e-4f);
    EXPECT_NEAR(right.bounds_max.z, left.bounds_max.z, 1e-4f);
    EXPECT_GT(anatomy::volume(right), 0);  // mirrored, yet still wound outwards
    EXPECT_NEAR(anatomy::volume(right), anatomy::volume(left), 0.01 * anatomy::volume(left));
}

TEST(PartsFile, ListsEveryGeneratedPartOnceWithItsData) {
    const nlohmann::json parts = test_support::read_parts_file(kPartsFile);
    EXPECT_GE(parts.size(), 300u);
    std::set<std::string> ids, names, systems;
    for (const auto& p : parts) {
        std::string id = p.at("id");
        EXPECT_TRUE(ids.insert(id).second) << "id used twice: " << id;
        EXPECT_TRUE(names.insert(p.at("name").get<std::string>()).second) << "name used twice: " << p.at("name");
        // An entry gets its mesh either from a recipe of the generator or from a shape given in
        // the entry itself.
        EXPECT_TRUE(anatomy::find_recipe(id) || p.contains("shape")) << "no shape for " << id;
        EXPECT_EQ(p.at("mesh"), "meshes/male/" + id + ".glb");
        systems.insert(p.at("system").get<std::string>());
        EXPECT_FALSE(p.at("parent").get<std::string>().empty()) << id;
        // ASSERT, so that a colour of the wrong length ends the test before its values are looked
        // at.
        ASSERT_EQ(p.at("colour").size(), 3u) << id;
        for (const auto& c : p.at("colour")) {
            EXPECT_GE(c.get<double>(), 0.0) << id;
            EXPECT_LE(c.get<double>(), 1.0) << id;
        }
        std::string text = p.at("description");
        // Counts full stops that end the text or come before a space. The one in "2.5 cm" is
        // passed over, while one in an abbreviation followed by a space counts as a sentence.
        size_t sentences = 0;
        for (size_t i = 0; i < text.size(); ++i)
            if (text[i] == '.' && (i + 1 == text.size() || text[i + 1] == ' ')) ++sentences;
        EXPECT_GE(sentences, 2u) << id;
        EXPECT_LE(sentences, 4u) << id;
    }
    // Equal sets work both ways: a system without parts fails, and so does an entry with a
    // misspelt system.
    EXPECT_EQ(systems, (std::set<std::string>{"organs", "skeleton", "muscles", "vessels", "nerves"}));
    for (const char* must : {"femur_left", "femur_right", "cranium", "heart", "lung_left", "liver", "brain", "bladder",
                             "biceps_brachii_left", "gluteus_maximus_right", "diaphragm", "femoral_artery_left",
                             "inferior_vena_cava", "sciatic_nerve_right", "prostate", "testis_left"})
        EXPECT_TRUE(ids.count(must)) << must;

    // Every generated shape is a part of one of the two bodies, with the files they include.
    std::set<std::string> listed;
    for (const std::string& file : {kPartsFile, kFemalePartsFile}) {
        std::vector<anatomy::PartEntry> loaded;
        std::string error;
        EXPECT_TRUE(anatomy::load_parts(file, loaded, &error)) << error;
        for (const auto& e : loaded) listed.insert(e.id);
        // Two separate readers, the test's own and the generator's, must find the same number of
        // entries, included files counted.
        if (file == kPartsFile) {
            EXPECT_EQ(loaded.size(), parts.size());
        }
    }
    // The other direction of the shape check above: a recipe that neither body lists would be
    // generated for nothing.
    for (const anatomy::Recipe& r : anatomy::catalog())
        EXPECT_TRUE(listed.count(r.id)) << r.id << " is generated but not listed";
}

TEST(PartsFile, BrokenEntriesAreRefusedWithTheField) {
    // Valid as it stands, so that each case below fails because of its one change.
    const std::string good =
        R"({"id": "a_b", "name": "A", "parent": "P", "system": "organs", "colour": [0.5, 0.5, 0.5],
            "mesh": "meshes/male/a_b.glb", "description": "One. Two."})";
    struct Case {
        const char* expect;
        std::string parts;
    };
    // Replaces the first match, and `from` must occur in the entry, or replace throws. The pattern
    // "a_b" with its quotes and comma fits the id but not the mesh path.
    auto with = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    // Each case names the text the error must hold, mostly the quoted field. In "used twice" the
    // second entry has another id but keeps the name and mesh, so the clash is not one of ids.
    const Case cases[] = {
        {"\"id\"", with("\"a_b\",", "\"A B\",")},
        {"\"system\"", with("organs", "Organs 2")},
        {"\"colour\"", with("[0.5, 0.5, 0.5]", "[0.5, 1.5, 0.5]")},
        {"\"colour\"", with("[0.5, 0.5, 0.5]", "[0.5, 0.5]")},
        {"\"mesh\"", with("meshes/male/a_b.glb", "../a_b.glb")},
        {"\"description\"", with("\"One. Two.\"", "\"\"")},
        {"used twice", good + "," + with("\"a_b\",", "\"c\",")},
        {"invalid JSON", good + ",,"},
    };
    platform_test::ScratchFolder scratch;
    std::string path = scratch / "parts_case.json";
    for (const Case& c : cases) {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // load_parts opens it.
        std::ofstream(path) << "{\"parts\": [" << c.parts << "]}";
        std::vector<anatomy::PartEntry> out;
        std::string error;
        EXPECT_FALSE(anatomy::load_parts(path, out, &error)) << c.expect;
        EXPECT_NE(error.find(c.expect), std::string::npos) << error;
    }
}

TEST(AnatomyParts, IncludedFilesFollowInOrderAndShareTheUniqueness) {
    const std::string dir = testing::TempDir() + "/parts_include";
    // Does not mind a folder left by a run that stopped at an ASSERT before the removal at the
    // end; the files are overwritten anyway.
    std::filesystem::create_directories(dir);
    auto part = [](const char* id, const char* name) {
        return std::string(R"({"id": ")") + id + R"(", "name": ")" + name +
               R"(", "parent": "P", "system": "organs", "colour": [0.5, 0.5, 0.5], "mesh": "meshes/male/)" + id +
               R"(.glb", "description": "One."})";
    };
    std::ofstream(dir + "/main.json") << "{\"parts\": [" << part("a", "A") << "], \"include\": [\"more.json\"]}";
    std::ofstream(dir + "/more.json") << "{\"parts\": [" << part("b", "B") << "]}";
    std::vector<anatomy::PartEntry> out;
    std::string error;
    ASSERT_TRUE(anatomy::load_parts(dir + "/main.json", out, &error)) << error;
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[1].id, "b");

    // The id now clashes across two files while the name is new. The error has to name the
    // included file, where the second use stands.
    std::ofstream(dir + "/more.json") << "{\"parts\": [" << part("a", "C") << "]}";
    EXPECT_FALSE(anatomy::load_parts(dir + "/main.json", out, &error));
    EXPECT_NE(error.find("more.json"), std::string::npos) << error;
    EXPECT_NE(error.find("used twice"), std::string::npos) << error;

    // The file includes itself, so loading must stop with an error instead of following the
    // include without end.
    std::ofstream(dir + "/more.json") << "{\"parts\": [], \"include\": [\"more.json\"]}";
    EXPECT_FALSE(anatomy::load_parts(dir + "/main.json", out, &error));
    EXPECT_NE(error.find("nests"), std::string::npos) << error;
    std::filesystem::remove_all(dir);
}
