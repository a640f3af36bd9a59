// Meshes read from files give up their normals, shade and coarser versions once the renderer
// holds them: the buffers then move and grow by copies on the GPU, and what is drawn and
// picked stays the same. Also where meshes of both vertex layouts share the buffers.
#include <gtest/gtest.h>

#include "engine/collider.hpp"
#include "platform/io/png_io.hpp"
#include "tests/support/render_fixture.hpp"
#include "tests/support/scratch_folder.hpp"

namespace render_test {
namespace {

// A flat square of side 1 facing the camera, in n by n vertices, marked as read from a file.
// Its left half is in shade; its one coarser version keeps only the lower half, and is always
// fine enough to be drawn.
std::shared_ptr<engine::Mesh> shaded_grid(int n) {
    auto m = std::make_shared<engine::Mesh>();
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float u = float(x) / float(n - 1) - 0.5f;
            m->positions.push_back({u, float(y) / float(n - 1) - 0.5f, 0});
            m->normals.push_back({0, 0, -1});
            m->shade.push_back(u < 0 ? 0.3f : 1.0f);
        }
    engine::MeshLod lower;
    for (int y = 0; y + 1 < n; ++y)
        for (int x = 0; x + 1 < n; ++x) {
            const uint32_t a = uint32_t(y * n + x), b = a + 1, c = a + uint32_t(n), d = c + 1;
            m->indices.insert(m->indices.end(), {a, c, b, b, c, d});
            if (2 * (y + 1) <= n - 1) lower.indices.insert(lower.indices.end(), {a, c, b, b, c, d});
        }
    m->lods.push_back(std::move(lower));
    m->recompute_bounds();
    m->drawing_data_droppable = true;
    return m;
}

class DroppedMeshData : public RenderTest {
protected:
    // A part at (x, 0) showing `mesh`, 1.2 world units wide, that rays can hit.
    engine::GameObject& square(const std::string& name, engine::MeshPtr mesh, engine::Color color, float x) {
        engine::GameObject& o = part(name, "builtin:cube", color, false, {x, 0, 0}, {1.2f, 1.2f, 1.2f});
        o.get_component<engine::Renderer>()->mesh = std::move(mesh);
        o.add_component<engine::MeshCollider>();
        return o;
    }
    static Rgb at(const engine::Image& img, float wx, float wy) {
        const float scale = float(kHeight) / 4;  // 2 world units from the centre to the top
        return pixel(img, int(float(kWidth) / 2 + wx * scale), int(float(kHeight) / 2 + wy * scale));
    }
    engine::SceneHit ray_at(float x, float y) { return scene.raycast({{x, y, -10}, {0, 0, 1}}); }
};

TEST_F(DroppedMeshData, PartsDrawAndPickTheSameOnceTheirMeshesDropIt) {
    camera();
    // Gone later, with more vertices than all the others: the buffers are then compacted.
    engine::GameObject& gone = part("Gone", "builtin:cube", {1, 1, 1, 1}, false, {0, 1.7f, 0}, {0.2f, 0.2f, 0.2f});
    auto gone_mesh = shaded_grid(280);
    gone.get_component<engine::Renderer>()->mesh = gone_mesh;
    auto red_mesh = shaded_grid(20);
    engine::GameObject& red = square("Red", red_mesh, {1, 0, 0, 1}, -1.8f);
    square("Green", shaded_grid(260), {0, 1, 0, 1}, 0);  // 67600 vertices: 32-bit indices
    // A model held in reserve, shown once the others have dropped their data.
    auto blue_mesh = shaded_grid(30);
    engine::GameObject& blue = square("Blue", blue_mesh, {0, 0, 1, 1}, 1.8f);
    blue.set_active(false);

    const engine::Image first = frame();
    EXPECT_TRUE(red_mesh->drawing_data_dropped);
    EXPECT_TRUE(red_mesh->normals.empty() && red_mesh->shade.empty() && red_mesh->lods.at(0).indices.empty());
    EXPECT_EQ(red_mesh->positions.size(), 400u);
    EXPECT_EQ(red_mesh->indices.size(), 19u * 19u * 6u);
    EXPECT_FALSE(blue_mesh->drawing_data_dropped) << "not drawn yet";
    auto check = [&](const engine::Image& img, const char* when) {
        SCOPED_TRACE(when);
        for (float x : {-1.8f, 0.0f}) {
            SCOPED_TRACE(x);
            // The coarser version is drawn: the lower half, its left in shade.
            const Rgb dark = at(img, x - 0.3f, -0.3f), lit = at(img, x + 0.3f, -0.3f);
            EXPECT_FALSE(near(lit, kBackground)) << lit;
            EXPECT_LT(std::max(dark.r, dark.g) + 0.1f, std::max(lit.r, lit.g)) << dark << " " << lit;
            EXPECT_TRUE(near(at(img, x, 0.3f), kBackground)) << at(img, x, 0.3f);
        }
        EXPECT_GT(at(img, -1.5f, -0.3f).r, 0.3f);
        EXPECT_GT(at(img, 0.3f, -0.3f).g, 0.3f);
    };
    check(first, "first frame");
    EXPECT_EQ(ray_at(-1.8f, 0.3f).object, &red) << "picking reads the full mesh";

    scene.destroy(gone);
    const engine::Image without = frame();
    gone_mesh.reset();
    renderer->scene_renderer().collect_garbage();
    const engine::Image compacted = frame();
    check(compacted, "compacted");
    EXPECT_EQ(compacted.rgba, without.rgba);

    // Showing the reserve model grows the buffers, again by copies.
    blue.set_active(true);
    const engine::Image shown = frame();
    check(shown, "reserve shown");
    EXPECT_TRUE(blue_mesh->drawing_data_dropped);
    const Rgb dark = at(shown, 1.5f, -0.3f), lit = at(shown, 2.1f, -0.3f);
    EXPECT_GT(lit.b, 0.3f) << lit;
    EXPECT_LT(dark.b + 0.1f, lit.b) << dark << " " << lit;
    EXPECT_TRUE(near(at(shown, 1.8f, 0.3f), kBackground));
    // Left of the reserve model, the picture has not moved by a pixel.
    const int edge = kWidth / 2 + int(1.1f * float(kHeight) / 4);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < edge; ++x) {
            const Rgb a = pixel(shown, x, y), b = pixel(compacted, x, y);
            ASSERT_TRUE(a.r == b.r && a.g == b.g && a.b == b.b) << x << "," << y << ": " << a << " " << b;
        }
    EXPECT_EQ(ray_at(1.8f, 0.3f).object, &blue);
    EXPECT_EQ(ray_at(-1.8f, 0.3f).object, &red);
}

// A copy made of a mesh that dropped its data (as a part that turns its mesh inside out makes)
// still draws in full, with normals from its triangles, where the coarser version is missing.
TEST_F(DroppedMeshData, ACopyOfADroppedMeshDrawsInFull) {
    camera();
    auto source = shaded_grid(20);
    square("Source", source, {1, 0, 0, 1}, -1.8f);
    frame();
    ASSERT_TRUE(source->drawing_data_dropped);
    square("Copy", std::make_shared<engine::Mesh>(*source), {0, 1, 0, 1}, 1.8f);
    const engine::Image img = frame();
    EXPECT_GT(at(img, 1.8f, 0.3f).g, 0.3f) << "the upper half too";
    EXPECT_GT(at(img, 1.8f, -0.3f).g, 0.3f);
}

// Meshes with texture coordinates have longer vertices than those without. Both share the
// buffers, and each is drawn from its own vertices, also once compaction has moved them.
TEST_F(DroppedMeshData, MeshesWithAndWithoutTextureCoordinatesShareTheBuffers) {
    platform_test::ScratchFolder dir;
    engine::Image pic;
    pic.width = 2;
    pic.height = 1;
    pic.rgba = {255, 0, 0, 255, 0, 0, 255, 255};  // red on the left, blue on the right
    ASSERT_TRUE(platform::write_png(pic, dir / "halves.png"));
    camera();
    engine::GameObject& gone = part("Gone", "builtin:cube", {1, 1, 1, 1}, false, {0, 1.7f, 0}, {0.2f, 0.2f, 0.2f});
    auto gone_mesh = shaded_grid(200);
    gone.get_component<engine::Renderer>()->mesh = gone_mesh;
    // 441 vertices each, 32 or 40 bytes a vertex: in whatever order they come, the second starts
    // where its own vertex size does not divide.
    square("Before", shaded_grid(21), {0, 1, 0, 1}, -1.8f);
    auto pictured_mesh = shaded_grid(21);
    for (const engine::Vec3& p : pictured_mesh->positions) pictured_mesh->uvs.push_back({p.x + 0.5f, p.y + 0.5f});
    engine::GameObject& pictured = square("Pictured", pictured_mesh, {1, 1, 1, 1}, 0);
    auto tex = std::make_shared<engine::Texture>();
    tex->name = "halves";
    tex->path = dir / "halves.png";
    pictured.get_component<engine::Renderer>()->material_instance().main_texture = tex;
    square("After", shaded_grid(21), {0, 1, 0, 1}, 1.8f);

    auto check = [&](const engine::Image& img) {
        // The lower halves are drawn (the coarser versions); the picture's left half in shade.
        const Rgb left = at(img, -0.3f, -0.3f), right = at(img, 0.3f, -0.3f);
        EXPECT_GT(left.r, 2 * left.b) << left;
        EXPECT_GT(right.b, 2 * right.r) << right;
        for (float x : {-1.8f, 1.8f}) {
            const Rgb lit = at(img, x + 0.3f, -0.3f);
            EXPECT_GT(lit.g, 0.3f) << x << ": " << lit;
            EXPECT_LT(std::max(lit.r, lit.b), 0.1f) << x << ": " << lit;
        }
    };
    const engine::Image first = frame();
    {
        SCOPED_TRACE("first frame");
        check(first);
    }
    scene.destroy(gone);
    const engine::Image without = frame();
    gone_mesh.reset();
    renderer->scene_renderer().collect_garbage();
    const engine::Image compacted = frame();
    {
        SCOPED_TRACE("compacted");
        check(compacted);
    }
    EXPECT_EQ(compacted.rgba, without.rgba);
}

}  // namespace
}  // namespace render_test
