// What the scene renderer is asked to draw: parts outside the view are left out, the screen
// rectangle holds those drawn, and each mesh comes at the coarsest level of detail that still
// looks the same at its size on screen.
#include <gtest/gtest.h>

#include "engine/camera.hpp"
#include "engine/context.hpp"
#include "engine/primitives.hpp"
#include "engine/render.hpp"
#include "engine/scene.hpp"
#include "platform/gl/scene_draw_list.hpp"

namespace {

using engine::Vec3;

class SceneDrawListTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene.set_screen_size(200, 100);
        engine::GameObject& o = scene.create("Camera");
        o.transform().set_position({0, 0, -10});
        cam = &o.add_component<engine::Camera>();
        cam->orthographic = true;
        cam->orthographic_size = 5;  // 10 pixels per unit
    }
    engine::GameObject& part(const std::string& name, engine::MeshPtr mesh, Vec3 position, float scale = 1) {
        engine::GameObject& o = scene.create(name);
        o.transform().set_position(position);
        o.transform().set_local_scale({scale, scale, scale});
        auto& r = o.add_component<engine::Renderer>();
        r.mesh = std::move(mesh);
        r.set_material(std::make_shared<engine::Material>());
        return o;
    }
    engine::Context ctx;
    engine::Scene scene{&ctx};
    engine::Camera* cam = nullptr;
};

TEST_F(SceneDrawListTest, PartsOutsideTheViewAreLeftOutAndTheRestBounded) {
    engine::MeshPtr cube = engine::builtin_mesh("builtin:cube");
    part("Centre", cube, {0, 0, 0});
    part("Left edge", cube, {-10, 0, 0});  // half in view
    part("Far right", cube, {30, 0, 0});   // wholly outside
    part("Above", cube, {0, 8, 0});        // wholly outside
    part("Behind the camera", cube, {0, 0, -20});
    platform::SceneDrawList list = platform::collect_scene_draws(scene);
    ASSERT_EQ(list.opaque.size(), 2u);
    EXPECT_EQ(list.culled, 3);
    EXPECT_EQ(list.min_x, 0);
    EXPECT_NEAR(list.max_x, 105, 1);  // the centre cube's right side at 100 + 5 pixels
    EXPECT_NEAR(list.min_y, 45, 1);
    EXPECT_NEAR(list.max_y, 55, 1);
}

TEST_F(SceneDrawListTest, TheCoarsestLevelOfDetailThatLooksTheSameIsChosen) {
    auto mesh = std::make_shared<engine::Mesh>(*engine::builtin_mesh("builtin:cube"));
    const std::vector<uint32_t> few(mesh->indices.begin(), mesh->indices.begin() + 6);
    // Errors and edges in mesh units; on screen at 10 pixels per unit times the part's scale.
    mesh->lods = {{few, 0.01f, 0.4f}, {few, 0.03f, 0.8f}, {few, 0.2f, 1.0f}};
    struct Case {
        float scale;
        int lod;
    };
    const Case cases[] = {
        {0.5f, 1},  // error 0.15 px, edge 4 px
        {1, 1},     // 0.3 px, 8 px; the third strays 2 px
        {1.5f, 1},  // 0.45 px, and edges of 12 px still count
        {2, 0},     // 0.2 px, 8 px for the first only
        {4, -1},    // even the first's edges span 16 px
    };
    for (const Case& c : cases) {
        engine::GameObject& o = part("Part", mesh, {0, 0, 0}, c.scale);
        platform::SceneDrawList list = platform::collect_scene_draws(scene);
        ASSERT_EQ(list.opaque.size(), 1u);
        EXPECT_EQ(list.opaque[0].lod, c.lod) << "scale " << c.scale;
        o.set_active(false);
    }
}

}  // namespace
