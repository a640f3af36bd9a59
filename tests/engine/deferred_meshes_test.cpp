// Meshes that no object active at load shows are decoded when such an object is first shown.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/collider.hpp"
#include "engine/io/gltf.hpp"
#include "engine/io/scene_file.hpp"
#include "engine/log.hpp"
#include "engine/registry.hpp"
#include "engine/render.hpp"
#include "tests/support/fake_services.hpp"
#include "tests/support/scratch_folder.hpp"
#include "tests/support/small_meshes.hpp"

using namespace engine;

namespace {

// Records how many vertices its object's mesh has when it wakes and starts.
struct MeshProbe : Component {
    size_t at_awake = 0, at_start = 0;
    size_t vertices() const {
        const Renderer* r = game_object().get_component<Renderer>();
        return r && r->mesh ? r->mesh->positions.size() : 0;
    }
    void awake() override { at_awake = vertices(); }
    void start() override { at_start = vertices(); }
};

using engine_test::tetrahedron;

class ReserveMeshes : public ::testing::Test {
protected:
    fakes::World world;
    platform_test::ScratchFolder dir;
    std::vector<std::string> errors;

    void SetUp() override {
        world.registry.kind<MeshProbe>("MeshProbe");
        log::set_sink([this](log::Level level, const std::string& line) {
            if (level == log::Level::error) errors.push_back(line);
        });
        std::string error;
        ASSERT_TRUE(write_glb(dir / "shown.glb", {tetrahedron({0, 0, 0})}, &error)) << error;
        ASSERT_TRUE(write_glb(dir / "reserve.glb", {tetrahedron({10, 0, 0}), tetrahedron({20, 0, 0})}, &error))
            << error;
    }
    void TearDown() override {
        log::set_sink([](log::Level, const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });
    }

    // A model shown at load, one held in reserve (its part with a collider and the mesh moved
    // to the part's own origin), and a reserve part that shares a file with the shown model.
    std::unique_ptr<Scene> load(std::string* error) {
        platform_test::write_file(dir / "scene.json", R"({
          "assets": {"meshes": {
            "shown": "shown.glb",
            "part": {"file": "reserve.glb", "index": 1, "origin": [20, 0, 0]},
            "twin": {"file": "reserve.glb", "index": 1},
            "sibling": {"file": "shown.glb"}}},
          "objects": [
            {"name": "Shown", "components": [{"kind": "Renderer", "mesh": "shown"}, {"kind": "MeshCollider"}]},
            {"name": "Reserve", "active": false, "children": [
              {"name": "Part", "position": [20, 0, 0], "components": [
                {"kind": "Renderer", "mesh": "part"}, {"kind": "MeshCollider"}, {"kind": "MeshProbe"}]},
              {"name": "Twin", "components": [{"kind": "Renderer", "mesh": "twin"}]},
              {"name": "Sibling", "components": [{"kind": "Renderer", "mesh": "sibling"}]}]}]})");
        return load_scene_file(dir / "scene.json", world.context, error);
    }
    static MeshPtr mesh_of(Scene& scene, const char* path) {
        return scene.find_path(path)->get_component<Renderer>()->mesh;
    }
};

}  // namespace

TEST_F(ReserveMeshes, AReserveModelIsDecodedWhenFirstShownBeforeItsComponentsWake) {
    std::string error;
    auto scene = load(&error);
    ASSERT_TRUE(scene) << error;
    EXPECT_EQ(mesh_of(*scene, "Shown")->positions.size(), 4u);
    EXPECT_EQ(mesh_of(*scene, "Reserve/Sibling")->positions.size(), 4u) << "its file was decoded anyway";
    const MeshPtr part = mesh_of(*scene, "Reserve/Part");
    EXPECT_TRUE(part->positions.empty()) << "held in reserve, not decoded yet";
    EXPECT_TRUE(mesh_of(*scene, "Reserve/Twin")->positions.empty());
    const Ray down_the_part{{20.5f, 1, -10}, {0, 0, 1}};
    EXPECT_FALSE(scene->raycast(down_the_part));

    scene->find_path("Reserve")->set_active(true);
    scene->step(1.0f / 60);
    // The same mesh, filled in place, moved to its origin, and seen by the components waking.
    EXPECT_EQ(mesh_of(*scene, "Reserve/Part"), part);
    ASSERT_EQ(part->positions.size(), 4u);
    EXPECT_EQ(part->name, "part");
    EXPECT_NEAR(part->bounds_min.x, 0, 1e-5f);
    const auto* probe = scene->find_path("Reserve/Part")->get_component<MeshProbe>();
    EXPECT_EQ(probe->at_awake, 4u);
    EXPECT_EQ(probe->at_start, 4u);
    // Two entries of one mesh each get their own copy.
    const MeshPtr twin = mesh_of(*scene, "Reserve/Twin");
    ASSERT_EQ(twin->positions.size(), 4u);
    EXPECT_NEAR(twin->bounds_min.x, 20, 1e-5f);
    SceneHit hit = scene->raycast(down_the_part);
    ASSERT_TRUE(hit) << "its collider joins the world";
    EXPECT_EQ(hit.object, scene->find_path("Reserve/Part"));
    EXPECT_TRUE(errors.empty());
}

TEST_F(ReserveMeshes, AReserveFileThatCannotBeReadIsReportedWhenShownAndLosesNothingElse) {
    platform_test::write_file(dir / "reserve.glb", "glTF not really");
    std::string error;
    auto scene = load(&error);
    ASSERT_TRUE(scene) << "nothing shown at load needs the file: " << error;
    EXPECT_TRUE(errors.empty());

    scene->find_path("Reserve")->set_active(true);
    scene->step(1.0f / 60);
    // One line for each entry that takes a mesh of it.
    ASSERT_EQ(errors.size(), 2u);
    const std::string both = errors[0] + "\n" + errors[1];
    EXPECT_NE(both.find("field 'assets.meshes.part': mesh file 'reserve.glb'"), std::string::npos) << both;
    EXPECT_NE(both.find("field 'assets.meshes.twin': mesh file 'reserve.glb'"), std::string::npos) << both;
    EXPECT_TRUE(mesh_of(*scene, "Reserve/Part")->positions.empty());
    EXPECT_EQ(mesh_of(*scene, "Reserve/Sibling")->positions.size(), 4u);
    EXPECT_FALSE(scene->raycast({{20.5f, 1, -10}, {0, 0, 1}}));
    EXPECT_TRUE(scene->raycast({{0.5f, 1, -10}, {0, 0, 1}}));

    // Hidden and shown again, the file is not read twice.
    const size_t reported = errors.size();
    scene->find_path("Reserve")->set_active(false);
    scene->find_path("Reserve")->set_active(true);
    EXPECT_EQ(errors.size(), reported);
}

TEST_F(ReserveMeshes, AMissingReserveFileIsStillRefusedAtLoad) {
    std::filesystem::remove(dir / "reserve.glb");
    std::string error;
    EXPECT_FALSE(load(&error));
    EXPECT_NE(error.find("reserve.glb' not found"), std::string::npos) << error;
}
