// A scene file read ahead, on a thread of its own, while the program starts: what the scene
// manager builds from it is what it would have read itself, faults included.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "engine/background_release.hpp"
#include "engine/io/gltf.hpp"
#include "engine/io/scene_read_ahead.hpp"
#include "engine/physics/background_world.hpp"
#include "engine/registry.hpp"
#include "engine/render.hpp"
#include "engine/scene_manager.hpp"
#include "tests/support/fake_services.hpp"
#include "tests/support/scratch_folder.hpp"

using namespace engine;

namespace {

// Gives each test a folder with one triangle mesh, a scene that draws and collides with it, a
// scene without meshes and a scene whose JSON stops half way. The mesh is written beside the
// scenes that name it.
class ReadAhead : public ::testing::Test {
protected:
    fakes::World world;
    platform_test::ScratchFolder dir;

    void SetUp() override {
        Mesh m;
        // A right triangle in the z = 0 plane with legs one unit long; a point with positive x and
        // y is inside it when x + y is below 1.
        m.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
        m.indices = {0, 1, 2};
        m.recompute_bounds();
        std::string error;
        ASSERT_TRUE(write_glb(dir / "tri.glb", {m}, &error)) << error;
        platform_test::write_file(dir / "good.json", R"({"assets": {"meshes": {"tri": "tri.glb"}},
          "objects": [{"name": "Part", "components": [{"kind": "Renderer", "mesh": "tri"}, {"kind": "MeshCollider"}]}]})");
        platform_test::write_file(dir / "other.json", R"({"objects": [{"name": "Other"}]})");
        platform_test::write_file(dir / "broken.json", R"({"objects": [{"name": "Part", "components": [)");
    }
    std::string path(const char* name) { return dir / name; }
};

}  // namespace

TEST_F(ReadAhead, TheSceneBuiltIsTheFileReadWithItsMeshes) {
    SceneManager scenes(world.context);
    SceneReadAhead ahead(path("good.json"), world.context);
    std::string err;
    ASSERT_TRUE(scenes.load_now(path("good.json"), &err, &ahead)) << err;
    const auto* r = scenes.current()->find_path("Part")->get_component<Renderer>();
    ASSERT_TRUE(r && r->mesh);
    EXPECT_EQ(r->mesh->positions.size(), 3u);
    // Once taken, it is not taken again: a second load reads the file itself.
    std::string again;
    // The load above took the result, so a further take gives an empty scene and says why.
    EXPECT_FALSE(ahead.take(&again).scene);
    EXPECT_NE(again.find("already taken"), std::string::npos) << again;
    ASSERT_TRUE(scenes.load_now(path("good.json"), &err, &ahead)) << err;
    EXPECT_TRUE(scenes.current()->find_path("Part"));
}

TEST_F(ReadAhead, ABrokenFileIsRefusedAsWhenReadDirectlyAndTheSceneOnScreenStays) {
    SceneManager scenes(world.context);
    std::string err;
    ASSERT_TRUE(scenes.load_now(path("other.json"), &err)) << err;
    std::string direct;
    EXPECT_FALSE(read_scene_file(path("broken.json"), world.context, &direct));
    ASSERT_FALSE(direct.empty());

    SceneReadAhead ahead(path("broken.json"), world.context);
    EXPECT_FALSE(scenes.load_now(path("broken.json"), &err, &ahead));
    EXPECT_EQ(err, direct);
    EXPECT_TRUE(scenes.current()->find_path("Other"));

    SceneReadAhead missing(path("none.json"), world.context);
    EXPECT_FALSE(scenes.load_now(path("none.json"), &err, &missing));
    // err still held the message of the broken file, so an exact match also shows that it is
    // replaced rather than added to.
    EXPECT_EQ(err, "none.json: cannot open the file");
}

// The objects are built while the meshes decode; a fault is still the one a read followed by a
// build reports, the file's own before its objects'.
TEST_F(ReadAhead, FaultsAreReportedAsByAReadAndThenABuild) {
    platform_test::write_file(dir / "bad.glb", "not a mesh file");
    const std::string unknown_kind = R"({"name": "Odd", "components": [{"kind": "NoSuchKind"}]})";
    // The first two files have both a mesh that cannot be read and an object of an unknown kind,
    // and the mesh fault has to win even if the build meets the object first. In the third the
    // mesh is good, so the unknown kind is what gets reported.
    const std::pair<const char*, std::string> files[] = {
        {"bad_mesh.json", R"({"assets": {"meshes": {"bad": "bad.glb"}},
           "objects": [{"name": "Part", "components": [{"kind": "Renderer", "mesh": "bad"}]}, )" +
                              unknown_kind + "]}"},
        {"missing_mesh.json", R"({"assets": {"meshes": {"tri": "tri.glb", "gone": "gone.glb"}},
           "objects": [{"name": "Part", "components": [{"kind": "Renderer", "mesh": "tri"}]}, )" +
                                  unknown_kind + "]}"},
        {"bad_object.json", R"({"assets": {"meshes": {"tri": "tri.glb"}},
           "objects": [{"name": "Part", "components": [{"kind": "Renderer", "mesh": "tri"}]}, )" +
                                unknown_kind + "]}"},
    };
    SceneManager scenes(world.context);
    for (const auto& [name, text] : files) {
        platform_test::write_file(dir / name, text);
        std::string direct;
        auto data = read_scene_file(path(name), world.context, &direct);
        // A failed read has already filled direct; only a read that succeeds goes on to the build
        // for its fault.
        if (data) {
            EXPECT_FALSE(build_scene(*data, world.context, &direct)) << name;
        }
        ASSERT_FALSE(direct.empty()) << name;

        SceneReadAhead ahead(path(name), world.context);
        std::string err;
        EXPECT_FALSE(scenes.load_now(path(name), &err, &ahead)) << name;
        EXPECT_EQ(err, direct) << name;
    }
}

TEST_F(ReadAhead, MeshesDecodedBesideTheBuildReachTheObjectsMovedToTheirOrigin) {
    platform_test::write_file(dir / "origin.json", R"({"assets": {"meshes": {
        "tri": "tri.glb", "moved": {"file": "tri.glb", "origin": [1, 0, 0]}}},
      "objects": [{"name": "A", "components": [{"kind": "Renderer", "mesh": "tri"}]},
                  {"name": "B", "components": [{"kind": "Renderer", "mesh": "moved"}, {"kind": "MeshCollider"}]}]})");
    SceneManager scenes(world.context);
    SceneReadAhead ahead(path("origin.json"), world.context);
    std::string err;
    ASSERT_TRUE(scenes.load_now(path("origin.json"), &err, &ahead)) << err;
    const auto& a = *scenes.current()->find_path("A")->get_component<Renderer>()->mesh;
    const auto& b = *scenes.current()->find_path("B")->get_component<Renderer>()->mesh;
    ASSERT_EQ(a.positions.size(), 3u);
    ASSERT_EQ(b.positions.size(), 3u);
    EXPECT_EQ(a.positions[1].x, 1.0f);
    // Vertex 1 is at x = 1 in the file and the origin is at x = 1, so it lands on 0; vertex 0 goes
    // from 0 to -1, which becomes the lower bound. The unmoved mesh comes from the same file and
    // must keep its 1.
    EXPECT_EQ(b.positions[1].x, 0.0f);
    EXPECT_EQ(b.bounds_min.x, -1.0f);
    EXPECT_EQ(a.name, "tri");
    EXPECT_EQ(b.name, "moved");
    // Its collider answers from the filled mesh.
    SceneHit hit = scenes.current()->raycast({{-0.8f, 0.1f, -5}, {0, 0, 1}});
    // Once moved, the triangle has corners (-1, 0), (0, 0) and (-1, 1). The ray at (-0.8, 0.1)
    // passes inside that and outside the unmoved one, so a hit means the collider uses the shifted
    // positions.
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.object, scenes.current()->find_path("B"));
}

TEST_F(ReadAhead, AReadOfAnotherFileIsLeftAloneAndAnUntakenOneEndsCleanly) {
    SceneManager scenes(world.context);
    std::string err;
    SceneReadAhead ahead(path("good.json"), world.context);
    // The read is for good.json, so load_now has to read other.json itself and leave the result in
    // ahead.
    ASSERT_TRUE(scenes.load_now(path("other.json"), &err, &ahead)) << err;
    EXPECT_TRUE(scenes.current()->find_path("Other"));
    EXPECT_FALSE(scenes.current()->find_path("Part"));
    // It is still there to be taken.
    auto read = ahead.take(&err);
    ASSERT_TRUE(read.data && read.scene) << err;
    EXPECT_EQ(read.data->meshes.count("tri"), 1u);
    EXPECT_TRUE(read.scene->find_path("Part"));
    // Never taken: its thread is joined as it goes.
    SceneReadAhead unused(path("good.json"), world.context);
}

TEST_F(ReadAhead, CollidersStartBuildingOnceTheFirstFrameIsCollectedAndATapFindsThem) {
    SceneManager scenes(world.context);
    std::string err;
    ASSERT_TRUE(scenes.load_now(path("good.json"), &err)) << err;
    Scene& scene = *scenes.current();
    // The cast to a reference throws std::bad_cast if the scene has another kind of physics world,
    // which fails the test.
    auto& physics = dynamic_cast<BackgroundBuiltWorld&>(scene.physics());
    // The creation steps of the first frame run without the build's threads beside them.
    EXPECT_FALSE(physics.building());
    scene.begin_frame(1.0f / 60);
    scene.end_frame();
    // The answer must be right whether or not the build started after the frame has finished by
    // now. The ray passes at (0.2, 0.2), a sum of 0.4, so inside the triangle.
    SceneHit hit = scene.raycast({{0.2f, 0.2f, -5}, {0, 0, 1}});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.object, scene.find_path("Part"));
}

TEST(BackgroundRelease, WhatIsGivenGoesOnAnotherThreadAndAllHasGoneOnceWaitedFor) {
    // Reports its own destruction through pointers, so the counter and the ids must outlive
    // whatever holds it.
    struct Big {
        std::atomic<int>* gone;
        std::thread::id* where;
        Big(std::atomic<int>* g, std::thread::id* w) : gone(g), where(w) {}
        ~Big() {
            *where = std::this_thread::get_id();
            // Counted after the id is stored, so a reader that sees the count also sees the id.
            ++*gone;
        }
    };
    std::atomic<int> gone{0};
    std::thread::id first, second;
    {
        BackgroundRelease release;
        release.release(std::make_unique<Big>(&gone, &first));
        release.release(std::make_unique<Big>(&gone, &second));  // waits for the first
        // Not exactly 1, since the second may already be gone by the time the counter is read.
        EXPECT_GE(gone.load(), 1);
        release.release(std::unique_ptr<Big>());  // nothing to let go of is fine
        release.wait();
        EXPECT_EQ(gone.load(), 2);
    }
    // A default id equals no running thread's, so these checks mean something only with the count
    // of 2 above, which shows that both destructors ran.
    EXPECT_NE(first, std::this_thread::get_id());
    EXPECT_NE(second, std::this_thread::get_id());
}
