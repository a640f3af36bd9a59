// Turning a mesh inside out: every triangle's winding and every normal flip, at every level of
// detail, on the object's own copy of the mesh; nothing else changes.
#include "atlas/views/ReverseNormals.hpp"

#include <gtest/gtest.h>

#include "atlas/kinds.hpp"
#include "engine/io/scene_file.hpp"
#include "engine/render.hpp"
#include "engine/scene.hpp"
#include "tests/support/fake_services.hpp"
#include "tests/support/scratch_folder.hpp"

namespace {

using engine::Vec3;

// A unit square in the z = 0 plane facing +z (two triangles, counter-clockwise seen from +z),
// with a coarser version of one triangle.
std::shared_ptr<engine::Mesh> square() {
    auto m = std::make_shared<engine::Mesh>();
    m->name = "square";
    m->positions = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    m->normals = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
    m->uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    m->indices = {0, 1, 2, 0, 2, 3};
    m->lods = {{{0, 1, 3}, 0.5f, 1.2f}};
    m->recompute_bounds();
    return m;
}

// Each triangle's face normal (not normalised), which the winding decides.
std::vector<Vec3> facing(const engine::Mesh& m, const std::vector<uint32_t>& indices) {
    std::vector<Vec3> out;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Vec3 a = m.positions[indices[i]], b = m.positions[indices[i + 1]], c = m.positions[indices[i + 2]];
        out.push_back(Vec3::cross(b - a, c - a));
    }
    return out;
}

void expect_same_mesh(const engine::Mesh& a, const engine::Mesh& b) {
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.positions, b.positions);
    EXPECT_EQ(a.normals, b.normals);
    EXPECT_EQ(a.uvs, b.uvs);
    EXPECT_EQ(a.indices, b.indices);
    EXPECT_EQ(a.bounds_min, b.bounds_min);
    EXPECT_EQ(a.bounds_max, b.bounds_max);
    ASSERT_EQ(a.lods.size(), b.lods.size());
    for (size_t i = 0; i < a.lods.size(); ++i) EXPECT_EQ(a.lods[i].indices, b.lods[i].indices);
}

struct InsideOut : ::testing::Test {
    fakes::World world;
    engine::Scene scene{&world.context};
    std::shared_ptr<const engine::Mesh> shared = square();

    engine::Renderer& part(const std::string& name, bool reversed) {
        engine::GameObject& o = scene.create(name);
        auto& r = o.add_component<engine::Renderer>();
        r.mesh = shared;
        if (reversed) o.add_component<atlas::ReverseNormals>();
        return r;
    }
};

TEST_F(InsideOut, WindingAndNormalsFlipOnTheObjectsOwnCopyOnly) {
    engine::Renderer& inside = part("Inside", true);
    engine::Renderer& outside = part("Outside", false);
    scene.create("Empty").add_component<atlas::ReverseNormals>();  // no mesh to turn: nothing happens
    scene.step(1.0f / 60);

    ASSERT_NE(inside.mesh, shared);
    EXPECT_EQ(outside.mesh, shared);
    const auto before_mesh = square();
    const engine::Mesh& before = *before_mesh;
    expect_same_mesh(*shared, before);  // the mesh other objects share is untouched

    const engine::Mesh& m = *inside.mesh;
    EXPECT_EQ(m.indices, (std::vector<uint32_t>{1, 0, 2, 2, 0, 3}));
    EXPECT_EQ(facing(m, m.indices), (std::vector<Vec3>{{0, 0, -1}, {0, 0, -1}}));
    ASSERT_EQ(m.lods.size(), 1u);
    EXPECT_EQ(facing(m, m.lods[0].indices),
              (std::vector<Vec3>{{0, 0, -1}}));  // coarser versions are seen from inside too
    EXPECT_EQ(m.lods[0].error, 0.5f);
    EXPECT_EQ(m.lods[0].edge, 1.2f);
    for (const Vec3& n : m.normals) EXPECT_EQ(n, (Vec3{0, 0, -1}));

    // Everything else stays as it was.
    EXPECT_EQ(m.name, before.name);
    EXPECT_EQ(m.positions, before.positions);
    EXPECT_EQ(m.uvs, before.uvs);
    EXPECT_EQ(m.bounds_min, before.bounds_min);
    EXPECT_EQ(m.bounds_max, before.bounds_max);

    // Only at creation: later frames do not turn it back.
    scene.step(1.0f / 60);
    EXPECT_EQ(inside.mesh->indices, m.indices);
}

TEST(ReverseNormals, ASceneFileTurnsItsObjectsMeshInsideOut) {
    platform_test::ScratchFolder dir;
    fakes::World world;
    atlas::register_kinds(world.registry);
    platform_test::write_file(dir / "room.json", R"({"objects": [
        {"name": "Room", "components": [{"kind": "Renderer", "mesh": "builtin:cube"}, {"kind": "ReverseNormals"}]},
        {"name": "Box", "components": [{"kind": "Renderer", "mesh": "builtin:cube"}]}]})");
    std::string error;
    auto scene = engine::load_scene_file(dir / "room.json", world.context, &error);
    ASSERT_TRUE(scene) << error;
    scene->step(1.0f / 60);
    const engine::Mesh& room = *scene->find("Room")->get_component<engine::Renderer>()->mesh;
    const engine::Mesh& box = *scene->find("Box")->get_component<engine::Renderer>()->mesh;
    ASSERT_EQ(room.indices.size(), box.indices.size());
    ASSERT_EQ(room.normals.size(), box.normals.size());
    for (size_t i = 0; i < box.normals.size(); ++i) EXPECT_EQ(room.normals[i], box.normals[i] * -1.0f);
    const std::vector<Vec3> out = facing(box, box.indices), in = facing(room, room.indices);
    for (size_t t = 0; t < out.size(); ++t) EXPECT_EQ(in[t], out[t] * -1.0f) << "triangle " << t;
}

}  // namespace
