// The importer of anatomy data sets, on a small data set written here: STL (text and binary)
// and OBJ files named by identifier, a name list, a file that is not a mesh. The scene it
// writes must open in the atlas and select a part by tap.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "atlas/kinds.hpp"
#include "engine/context.hpp"
#include "engine/io/gltf.hpp"
#include "engine/registry.hpp"
#include "engine/runner/script_runner.hpp"
#include "engine/scene_manager.hpp"
#include "tests/support/scratch_folder.hpp"
#include "tools/import/importer.hpp"

namespace {

namespace fs = std::filesystem;
using platform_test::ScratchFolder;
using platform_test::write_file;

// Writes a small data set into a scratch folder, runs the importer on it and checks the result.
// The helpers turn one Box into the same twelve triangles in three file forms, so the expected
// sizes and places follow from the numbers in SetUp. Each test calls run() first, since
// parts.json, the meshes and scene.json come from it. The tests then read these files back, open
// the scene with a scripted runner, or import again without the readable files to see that the
// earlier result stays.
struct Box {
    float x, y, z, size;  // centre and edge, in millimetres, z up
};

// The twelve triangles of a box, wound counter-clockwise seen from outside.
std::vector<std::array<std::array<float, 3>, 3>> box_triangles(const Box& b) {
    const float h = b.size / 2;
    std::array<std::array<float, 3>, 8> c;
    // The bits of i choose the side: bit 0 for x, bit 1 for y, bit 2 for z. For the heart, with h
    // = 60, corner 5 (binary 101) is (60, -120, 1360). The winding in the face table depends on
    // this numbering.
    for (int i = 0; i < 8; ++i) c[i] = {b.x + (i & 1 ? h : -h), b.y + (i & 2 ? h : -h), b.z + (i & 4 ? h : -h)};
    const int faces[12][3] = {{0, 2, 1}, {1, 2, 3}, {4, 5, 6}, {5, 7, 6}, {0, 1, 4}, {1, 5, 4},
                              {2, 6, 3}, {3, 6, 7}, {0, 4, 2}, {2, 4, 6}, {1, 3, 5}, {3, 7, 5}};
    std::vector<std::array<std::array<float, 3>, 3>> out;
    for (auto& f : faces) out.push_back({c[f[0]], c[f[1]], c[f[2]]});
    return out;
}

void write_ascii_stl(const std::string& path, const Box& b) {
    std::ostringstream s;
    s << "solid part\n";
    for (auto& t : box_triangles(b)) {
        // The normal is written as zero, so the order of the vertices is all that tells outside
        // from inside in this file.
        s << " facet normal 0 0 0\n  outer loop\n";
        for (auto& v : t) s << "   vertex " << v[0] << " " << v[1] << " " << v[2] << "\n";
        s << "  endloop\n endfacet\n";
    }
    s << "endsolid part\n";
    write_file(path, s.str());
}

void write_binary_stl(const std::string& path, const Box& b) {
    // An 80-byte header and a 32-bit count come first, then 50 bytes for each triangle: 12 of
    // normal, 36 of vertices, 2 of attributes. Twelve triangles make 84 + 600 = 684 bytes. A
    // header that began with "solid" could be taken for the text form.
    std::string data(80, '\0');
    auto tris = box_triangles(b);
    uint32_t n = uint32_t(tris.size());
    data.append(reinterpret_cast<const char*>(&n), 4);
    for (auto& t : tris) {
        float normal[3] = {0, 0, 0};
        data.append(reinterpret_cast<const char*>(normal), 12);
        for (auto& v : t) data.append(reinterpret_cast<const char*>(v.data()), 12);
        data.append(2, '\0');
    }
    write_file(path, data);
}

void write_obj(const std::string& path, const Box& b) {
    std::ostringstream s;
    auto tris = box_triangles(b);
    for (auto& t : tris)
        for (auto& v : t) s << "v " << v[0] << " " << v[1] << " " << v[2] << "\n";
    // OBJ counts vertices from 1, and no corner is shared here: triangle 0 takes 1 2 3, triangle
    // 11 takes 34 35 36.
    for (size_t i = 0; i < tris.size(); ++i) s << "f " << 3 * i + 1 << " " << 3 * i + 2 << " " << 3 * i + 3 << "\n";
    write_file(path, s.str());
}

class Import : public ::testing::Test {
protected:
    void SetUp() override {
        in = scratch / "dataset";
        out = scratch / "imported";
        fs::create_directories(in);
        write_ascii_stl(in + "/FMA7088.stl", {0, -60, 1300, 120});  // heart, in front
        write_binary_stl(in + "/FMA9611.stl", {90, 0, 700, 100});   // left femur
        write_obj(in + "/FMA19034.obj", {-90, 0, 500, 60});         // sciatic nerve
        // This box reaches lowest, to z = 100 - 40 = 60 mm, so it is the one that must end up
        // standing on y = 0.
        write_ascii_stl(in + "/FMA55555.stl", {0, 0, 100, 80});     // not in the name list
        write_file(in + "/FMA66666.stl", "solid broken\n facet normal\n");
        write_file(in + "/names.txt",
                   "\"id\"\ten\r\nFMA7088\theart\r\nFMA9611\tleft femur\r\nFMA19034\tsciatic nerve\r\n");
    }

    // Returns the progress and the error joined, so a test finds a message whichever of the two
    // carries it. The check is an EXPECT because gtest's ASSERT macros need a function returning
    // void; the test goes on after a wrong result.
    std::string run(bool expect_ok = true) {
        import::ImportOptions o;
        o.input_dir = in;
        o.out_dir = out;
        o.detail = 1;
        std::ostringstream progress;
        std::string error;
        EXPECT_EQ(import::run_import(o, progress, &error), expect_ok) << error << "\n" << progress.str();
        return progress.str() + error;
    }

    nlohmann::json parts() {
        std::ifstream f(out + "/parts.json");
        return nlohmann::json::parse(f)["parts"];
    }

    ScratchFolder scratch;
    std::string in, out;
};

TEST_F(Import, NamesGroupsAndPlacesEveryReadablePart) {
    const std::string progress = run();
    EXPECT_NE(progress.find("skipped " + in + "/FMA66666.stl"), std::string::npos) << progress;

    std::map<std::string, nlohmann::json> by_id;
    // Parts with the same id would fall into one entry and show up in the count below: five mesh
    // files less the broken one leave four.
    for (auto& p : parts()) by_id[p["id"]] = p;
    ASSERT_EQ(by_id.size(), 4u);
    struct Expect {
        const char *id, *name, *system;
    };
    for (const Expect& e : {Expect{"fma7088", "Heart", "organs"}, Expect{"fma9611", "Left femur", "skeleton"},
                            Expect{"fma19034", "Sciatic nerve", "nerves"}, Expect{"fma55555", "FMA55555", "organs"}}) {
        SCOPED_TRACE(e.id);
        ASSERT_TRUE(by_id.count(e.id));
        EXPECT_EQ(by_id[e.id]["name"], e.name);
        EXPECT_EQ(by_id[e.id]["system"], e.system);
    }

    // Millimetres to metres, z up to y up, the body's front (-y) to -z, standing on y = 0.
    float lowest = 1e9f;
    for (auto& [id, p] : by_id) {
        std::vector<engine::Mesh> meshes;
        std::string error;
        ASSERT_TRUE(engine::read_glb(out + "/" + p["mesh"].get<std::string>(), meshes, &error)) << error;
        ASSERT_EQ(meshes.size(), 1u);
        EXPECT_EQ(meshes[0].triangle_count(), 12u);
        lowest = std::min(lowest, meshes[0].bounds_min.y);
    }
    EXPECT_NEAR(lowest, 0, 1e-5);
    std::vector<engine::Mesh> heart, femur;
    engine::read_glb(out + "/meshes/fma7088.glb", heart, nullptr);
    engine::read_glb(out + "/meshes/fma9611.glb", femur, nullptr);
    EXPECT_NEAR(heart[0].bounds_max.y - heart[0].bounds_min.y, 0.12f, 1e-4);
    // The centres lie at z = 1300 and 700 mm, hence 0.6 m in y. Without the exchange of axes, y
    // would still hold -60 and 0 mm, only 0.06 m apart.
    EXPECT_NEAR(heart[0].center().y - femur[0].center().y, 0.6f, 1e-4);
    EXPECT_LT(heart[0].center().z, femur[0].center().z);  // the heart is in front
    EXPECT_GT(femur[0].center().x, 0);                    // the left side at +x
    // Outward normals survive the change of axes: the top face's normal points up.
    const engine::Mesh& h = heart[0];
    // Every vertex within 0.01 mm of the top is checked. One with a purely sideways normal has y =
    // 0 and fails, so the corners must carry normals blended with the top face.
    for (size_t i = 0; i < h.positions.size(); ++i) {
        if (h.positions[i].y > h.bounds_max.y - 1e-5f) {
            EXPECT_GT(h.normals[i].y, 0) << i;
        }
    }
    EXPECT_FALSE(fs::exists(out + ".partial-" + std::to_string(getpid())));
}

TEST_F(Import, TheSceneOpensAndAPartIsSelectedByTap) {
    run();
    engine::Registry registry;
    engine::register_engine_kinds(registry);
    atlas::register_kinds(registry);
    engine::Context ctx;
    // The context holds a bare pointer, so the registry is declared before it and outlives both
    // the context and the scene manager.
    ctx.registry = &registry;
    ctx.content_roots = {out, FABRICA_SOURCE_DIR "/content"};
    engine::SceneManager scenes(ctx);
    std::string error;
    ASSERT_TRUE(scenes.load_now(out + "/scene.json", &error)) << error;
    std::ostringstream shown;
    engine::ScriptRunner runner(scenes, shown);
    // The scene opens on its view menu; the body is chosen first, and its glide ends.
    std::istringstream script("frames 2\nclick MaleChoice\nwait 2\ntap-object Heart\nwait 1\nshow Objectname\n");
    EXPECT_EQ(runner.run(script), 0) << shown.str();
    EXPECT_NE(shown.str().find("Heart"), std::string::npos) << shown.str();
}

TEST_F(Import, AFailedImportLeavesThePreviousOneAsItWas) {
    run();
    const std::string before = platform_test::read_file(out + "/parts.json");
    // These are the readable files from SetUp, so only the broken one is left. A readable file
    // added there must be removed here too, or the second import would have something to import.
    for (const char* f : {"FMA7088.stl", "FMA9611.stl", "FMA19034.obj", "FMA55555.stl"}) fs::remove(in + "/" + f);
    const std::string message = run(false);
    EXPECT_NE(message.find("none of the mesh files"), std::string::npos) << message;
    EXPECT_EQ(platform_test::read_file(out + "/parts.json"), before);
    for (const auto& e : fs::directory_iterator(scratch.path()))
        EXPECT_EQ(e.path().filename().string().find(".partial"), std::string::npos) << e.path();
}

}  // namespace
