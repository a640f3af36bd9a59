// Mesh files that come after the scene has loaded (a browser fetches the models held in
// reserve after the first frame): what waits for them shows once they are in.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/collider.hpp"
#include "engine/io/gltf.hpp"
#include "engine/io/late_files.hpp"
#include "engine/io/scene_file.hpp"
#include "engine/log.hpp"
#include "engine/registry.hpp"
#include "engine/render.hpp"
#include "tests/support/fake_services.hpp"
#include "tests/support/scratch_folder.hpp"
#include "tests/support/small_meshes.hpp"

using namespace engine;

namespace {

using engine_test::tetrahedron;

class LateMeshFiles : public ::testing::Test {
protected:
    fakes::World world;
    platform_test::ScratchFolder dir;
    LateFiles late;
    std::vector<std::string> errors;

    void SetUp() override {
        log::set_sink([this](log::Level level, const std::string& line) {
            if (level == log::Level::error) errors.push_back(line);
        });
        world.context.content_roots = {dir.path()};
        world.context.late_files = &late;
        std::string error;
        ASSERT_TRUE(write_glb(dir / "shown.glb", {tetrahedron({0, 0, 0})}, &error)) << error;
        // Not there yet: it comes later.
        late.expect(dir / "reserve.glb");
    }
    void TearDown() override {
        log::set_sink([](log::Level, const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });
    }

    void reserve_file_arrives() {
        std::string error;
        ASSERT_TRUE(write_glb(dir / "reserve.glb", {tetrahedron({10, 0, 0}), tetrahedron({20, 0, 0})}, &error))
            << error;
        late.settle();
    }

    // A model shown at load, a reserve model (a part with a collider, its mesh moved to the
    // part's origin) and a second reserve model of the same file, both switched off at load;
    // `shown_late` makes the model shown at load take its mesh from the late file too.
    std::unique_ptr<Scene> load(bool shown_late, std::string* error) {
        platform_test::write_file(dir / "scene.json", std::string(R"({
          "assets": {"meshes": {
            "shown": )") + (shown_late ? R"({"file": "reserve.glb", "index": 0})" : R"("shown.glb")") +
                                                          R"(,
            "part": {"file": "reserve.glb", "index": 1, "origin": [20, 0, 0]},
            "twin": {"file": "reserve.glb", "index": 1}}},
          "objects": [
            {"name": "Shown", "components": [{"kind": "Renderer", "mesh": "shown"}, {"kind": "MeshCollider"}]},
            {"name": "Reserve", "active": false, "children": [
              {"name": "Part", "position": [20, 0, 0], "components": [
                {"kind": "Renderer", "mesh": "part"}, {"kind": "MeshCollider"}]}]},
            {"name": "Later", "active": false, "children": [
              {"name": "Twin", "components": [{"kind": "Renderer", "mesh": "twin"}, {"kind": "MeshCollider"}]}]}]})");
        return load_scene_file(dir / "scene.json", world.context, error);
    }
    static MeshPtr mesh_of(Scene& scene, const char* path) {
        return scene.find_path(path)->get_component<Renderer>()->mesh;
    }
    static void frames(Scene& scene, int n) {
        for (int i = 0; i < n; ++i) scene.step(1.0f / 60);
    }
};

const Ray down_the_part{{20.5f, 1, -10}, {0, 0, 1}};

}  // namespace

TEST_F(LateMeshFiles, AModelSwitchedOnBeforeItsFileComesShowsOnceItHasCome) {
    std::string error;
    auto scene = load(false, &error);
    ASSERT_TRUE(scene) << "a file on its way is no missing file: " << error;
    EXPECT_EQ(scene->meshes_waiting(), 0u) << "nothing shown waits yet";

    scene->find_path("Reserve")->set_active(true);
    frames(*scene, 3);
    const MeshPtr part = mesh_of(*scene, "Reserve/Part");
    EXPECT_TRUE(part->positions.empty());
    EXPECT_EQ(scene->meshes_waiting(), 1u);
    EXPECT_FALSE(scene->raycast(down_the_part)) << "an empty part is not hit";
    EXPECT_TRUE(scene->raycast({{0.5f, 1, -10}, {0, 0, 1}})) << "the rest of the scene goes on";
    EXPECT_TRUE(errors.empty()) << errors.front();

    reserve_file_arrives();
    scene->take_late_meshes();
    frames(*scene, 1);
    // The same mesh, filled in place and moved to its part's origin; its collider, which stood
    // aside while it was empty, joins the world.
    EXPECT_EQ(mesh_of(*scene, "Reserve/Part"), part);
    ASSERT_EQ(part->positions.size(), 4u);
    EXPECT_NEAR(part->bounds_min.x, 0, 1e-5f);
    EXPECT_EQ(scene->meshes_waiting(), 0u);
    SceneHit hit = scene->raycast(down_the_part);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.object, scene->find_path("Reserve/Part"));
    // What was still switched off waits for its showing, as any reserve model does.
    EXPECT_TRUE(mesh_of(*scene, "Later/Twin")->positions.empty());
    scene->find_path("Later")->set_active(true);
    frames(*scene, 1);
    EXPECT_EQ(mesh_of(*scene, "Later/Twin")->positions.size(), 4u);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(LateMeshFiles, AModelShownAtLoadWaitsForItsFileWithoutFailingTheScene) {
    std::string error;
    auto scene = load(true, &error);
    ASSERT_TRUE(scene) << error;
    frames(*scene, 2);
    EXPECT_TRUE(mesh_of(*scene, "Shown")->positions.empty());
    EXPECT_EQ(scene->meshes_waiting(), 1u);
    EXPECT_FALSE(scene->raycast({{0.5f, 1, -10}, {0, 0, 1}}));

    reserve_file_arrives();
    scene->take_late_meshes();
    EXPECT_EQ(mesh_of(*scene, "Shown")->positions.size(), 4u);
    EXPECT_EQ(scene->meshes_waiting(), 0u);
    EXPECT_TRUE(scene->raycast({{10.5f, 1, -10}, {0, 0, 1}}));
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(LateMeshFiles, AFileThatNeverComesIsReportedAndTheSceneGoesOn) {
    std::string error;
    auto scene = load(false, &error);
    ASSERT_TRUE(scene) << error;
    scene->find_path("Reserve")->set_active(true);
    frames(*scene, 1);

    late.settle();  // the download failed: nothing more will come
    scene->take_late_meshes();
    frames(*scene, 2);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("field 'assets.meshes.part': mesh file 'reserve.glb'"), std::string::npos) << errors[0];
    EXPECT_TRUE(mesh_of(*scene, "Reserve/Part")->positions.empty());
    EXPECT_EQ(scene->meshes_waiting(), 0u) << "nothing waits for what will not come";
    EXPECT_FALSE(scene->raycast(down_the_part));
    EXPECT_TRUE(scene->raycast({{0.5f, 1, -10}, {0, 0, 1}}));
}
