// The scene as the main camera sees it: materials, lighting, see-through parts, background.
#include <gtest/gtest.h>

#include "platform/gl/scene_draw_list.hpp"
#include "platform/io/png_io.hpp"
#include "tests/support/render_fixture.hpp"
#include "tests/support/scratch_folder.hpp"

namespace render_test {
namespace {

using engine::Color;

// Sets up cameras and parts through the fixture, renders a frame and reads pixels at chosen
// points, mostly against loose limits so that the exact shading may vary. The orthographic view
// shows 16 pixels to the world unit, which turns a part's position into the pixel to look at.
// Tests that run through several cases destroy each case's part before the next, since all of them
// are judged at the same spot. Two tests also look behind the picture, at the sorted draw list and
// at the count of uploaded meshes. The helper here renders the current scene again with a second
// renderer, so it must be called while the scene is still as it was for the frame it compares
// with.
class SceneRender : public RenderTest {
protected:
    // Draws the scene once more through the shaders written for phones (GLSL ES 3.0): no colour
    // channel may differ by more than 2 from the desktop frame given.
    void expect_the_phone_shaders_draw(const engine::Image& desktop) {
        platform::FrameRenderer es(&ctx, 4, platform::GlslDialect::es30);
        std::string error;
        // A failed ASSERT returns from this helper only; the calling test is marked as failed but
        // runs on.
        ASSERT_TRUE(es.init(&error)) << error;
        scene.begin_frame(1.0f / 60);
        es.draw(scene);
        scene.end_frame();
        // There is no call to finish(): reading the pixels completes a frame that is still open.
        const engine::Image phone = es.read_pixels();
        // The loop below indexes both pictures by the size of one, so the sizes must agree first.
        ASSERT_EQ(phone.rgba.size(), desktop.rgba.size());
        // Counts single channels, alpha included: a difference of 2 passes, 3 is counted.
        int differing = 0;
        for (size_t i = 0; i < phone.rgba.size(); ++i)
            differing += std::abs(int(phone.rgba[i]) - int(desktop.rgba[i])) > 2;
        EXPECT_EQ(differing, 0);
    }
};

TEST_F(SceneRender, AnOpaqueCubeIsLitInItsMaterialsHueOverTheBackground) {
    struct Case {
        const char* name;
        bool orthographic;
    };
    for (const Case& c : {Case{"orthographic", true}, Case{"perspective", false}}) {
        SCOPED_TRACE(c.name);
        // The cube and camera of the previous turn have to go, or the perspective turn would still
        // have the orthographic camera in its scene.
        for (auto& o : scene.objects()) scene.destroy(*o);
        scene.step(0);
        camera(c.orthographic);
        engine::GameObject& cube = part("Cube", "builtin:cube", {0.8f, 0.25f, 0.2f, 1});
        cube.transform().set_euler_angles({20, 30, 0});
        const engine::Image img = frame();
        ASSERT_EQ(img.width, kWidth);
        ASSERT_EQ(img.height, kHeight);
        const Rgb centre = pixel(img, kWidth / 2, kHeight / 2);
        EXPECT_GT(centre.r, 0.35f) << centre;  // lit, not black
        // The material's red leads its green by 0.55, so a margin of 0.2 still holds when shading
        // darkens the face to half.
        EXPECT_GT(centre.r, centre.g + 0.2f) << centre;
        EXPECT_GT(centre.r, centre.b + 0.2f) << centre;
        EXPECT_TRUE(near(pixel(img, 1, 1), kBackground)) << pixel(img, 1, 1);
        EXPECT_TRUE(near(pixel(img, kWidth - 2, kHeight - 2), kBackground));
    }
}

TEST_F(SceneRender, ShadingFollowsTheSurfaceSoFacesOfACubeDiffer) {
    camera();
    part("Cube", "builtin:cube", {0.9f, 0.9f, 0.9f, 1}).transform().set_euler_angles({30, 40, 0});
    const engine::Image img = frame();
    // Sample a column through the cube: the top face (towards the light above) is brighter
    // than the lowest face seen.
    float top = 0, bottom = 1;
    for (int y = kHeight / 2 - 20; y <= kHeight / 2 + 20; ++y) {
        Rgb p = pixel(img, kWidth / 2, y);
        // Background pixels above and below the cube would otherwise count as its brightest or
        // darkest shade.
        if (near(p, kBackground, 0.02f)) continue;
        // The middle row belongs to neither half, so it changes neither value.
        top = y > kHeight / 2 ? std::max(top, p.g) : top;
        bottom = y < kHeight / 2 ? std::min(bottom, p.g) : bottom;
    }
    EXPECT_GT(top - bottom, 0.1f) << "top " << top << " bottom " << bottom;
}

TEST_F(SceneRender, ColoursAboveOneShowAtFullIntensity) {
    camera();
    part("Left", "builtin:cube", {3, 0, 0, 1}, false, {-0.8f, 0, 0}, {0.9f, 0.9f, 0.9f});
    part("Right", "builtin:cube", {1, 0, 0, 1}, false, {0.8f, 0, 0}, {0.9f, 0.9f, 0.9f});
    const engine::Image img = frame();
    // 16 pixels to the world unit: the cubes' centres are 13 pixels either side of the middle.
    Rgb left = pixel(img, kWidth / 2 - 13, kHeight / 2), right = pixel(img, kWidth / 2 + 13, kHeight / 2);
    // Both cubes face the camera alike and differ only in red, 3 against 1; the tolerance is two
    // steps of an 8-bit channel.
    EXPECT_TRUE(near(left, {right.r, right.g, right.b}, 2.0f / 255)) << left << " vs " << right;
}

TEST_F(SceneRender, ThingsThatAreNotDrawnLeaveTheBackground) {
    struct Case {
        const char* name;
        void (*change)(engine::GameObject&);
    };
    const Case cases[] = {
        {"hidden material (see-through, no opacity)",
         [](engine::GameObject& o) {
             auto& m = o.get_component<engine::Renderer>()->material_instance();
             // The part was made without the see-through argument, so the mode is switched here
             // together with the opacity.
             m.render_mode = "transparent";
             m.color.a = 0;
         }},
        {"renderer disabled", [](engine::GameObject& o) { o.get_component<engine::Renderer>()->set_enabled(false); }},
        {"object inactive", [](engine::GameObject& o) { o.set_active(false); }},
    };
    camera();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject& o = part(std::string("Part ") + c.name, "builtin:cube", {1, 1, 0, 1});
        c.change(o);
        const engine::Image img = frame();
        EXPECT_TRUE(near(pixel(img, kWidth / 2, kHeight / 2), kBackground)) << pixel(img, kWidth / 2, kHeight / 2);
        // The camera stays for all cases, but a part left over would cover the centre pixel of the
        // next one.
        scene.destroy(o);
    }
}

TEST_F(SceneRender, AnXRayPartInFrontLetsTheOpaquePartBehindShowThrough) {
    camera();
    // Listed first, drawn last: see-through parts wait for the opaque ones.
    part("Glass", "builtin:quad", {1, 0, 0, 0.5f}, true, {0, 0, -1}, {3, 3, 1});
    // The camera looks from negative z, so z = 1 lies behind the glass at z = -1.
    part("Wall", "builtin:quad", {0, 1, 0, 1}, false, {0, 0, 1}, {3, 3, 1});
    const Rgb mixed = pixel(frame(), kWidth / 2, kHeight / 2);
    // Red can come only from the glass and green only from the wall, so both being present proves
    // the blend.
    EXPECT_GT(mixed.r, 0.2f) << mixed;
    EXPECT_GT(mixed.g, 0.2f) << mixed;
    EXPECT_LT(mixed.b, 0.15f) << mixed;
}

TEST_F(SceneRender, SeeThroughPartsBlendFromBackToFront) {
    camera();
    part("White wall", "builtin:quad", {1, 1, 1, 1}, false, {0, 0, 3}, {3, 3, 1});
    // The near red one is listed before the far blue one; sorting must put red last, on top.
    part("Near red", "builtin:quad", {1, 0, 0, 0.6f}, true, {0, 0, -1}, {3, 3, 1});
    part("Far blue", "builtin:quad", {0, 0, 1, 0.6f}, true, {0, 0, 1}, {3, 3, 1});
    const Rgb p = pixel(frame(), kWidth / 2, kHeight / 2);
    // Lighting aside, blue over white gives red 0.4 and blue 1; red over that gives red 0.6 + 0.4
    // * 0.4 = 0.76 and blue 0.4 * 1 = 0.4. Blended in the wrong order the two values would change
    // places, and this check would fail.
    EXPECT_GT(p.r, p.b + 0.15f) << p;
    EXPECT_GT(p.b, 0.1f) << p;  // the blue one still shows beneath

    // Asks for the draw list directly, so a wrong order is caught by name as well as by colour.
    // The farthest part comes first.
    const platform::SceneDrawList list = platform::collect_scene_draws(scene);
    ASSERT_EQ(list.transparent.size(), 2u);
    EXPECT_EQ(list.transparent[0].renderer->game_object().name(), "Far blue");
    EXPECT_EQ(list.transparent[1].renderer->game_object().name(), "Near red");
    ASSERT_EQ(list.opaque.size(), 1u);
}

TEST_F(SceneRender, AnOpaquePartInFrontHidesWhatIsBehindItWhateverTheOrder) {
    camera();
    // The front part is created first: painting in that order without regard to depth would leave
    // the back one's red on top.
    part("Front", "builtin:quad", {0, 1, 0, 1}, false, {0, 0, -1}, {3, 3, 1});
    part("Back", "builtin:quad", {1, 0, 0, 1}, false, {0, 0, 1}, {3, 3, 1});
    const Rgb p = pixel(frame(), kWidth / 2, kHeight / 2);
    EXPECT_GT(p.g, 0.3f) << p;
    EXPECT_LT(p.r, 0.1f) << p;
}

TEST_F(SceneRender, ABallIsLitFromTheUpperLeftWhateverItsMeshGivesAsNormals) {
    struct Case {
        const char* name;
        void (*change)(engine::Mesh&);
    };
    const Case cases[] = {
        {"normals as made", [](engine::Mesh&) {}},
        {"no normals", [](engine::Mesh& m) { m.normals.clear(); }},
        {"normals pointing inwards",
         [](engine::Mesh& m) {
             // Turns every normal round but leaves the triangles as they are, so normals and
             // winding disagree.
             for (auto& n : m.normals) n = -n;
         }},
        {"winding turned the other way",
         [](engine::Mesh& m) {
             // Swapping two corners reverses a triangle, (0, 1, 2) becoming (0, 2, 1). Testing i +
             // 2 against the size also copes with an empty list, where size - 2 would wrap around.
             for (size_t i = 0; i + 2 < m.indices.size(); i += 3) std::swap(m.indices[i + 1], m.indices[i + 2]);
         }},
    };
    camera();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Works on a copy, because the builtin mesh is shared and a change to it would reach other
        // parts and cases.
        auto mesh = std::make_shared<engine::Mesh>(*engine::builtin_mesh("builtin:sphere"));
        c.change(*mesh);
        engine::GameObject& o =
            part(std::string("Ball ") + c.name, "builtin:sphere", {0.8f, 0.8f, 0.8f, 1}, false, {}, {3, 3, 3});
        o.get_component<engine::Renderer>()->mesh = mesh;
        const engine::Image img = frame();
        const Rgb centre = pixel(img, kWidth / 2, kHeight / 2);
        EXPECT_GT(centre.g, 0.4f) << centre;
        // Compares two points opposite each other about the centre, 12 pixels out along each axis.
        // Their difference depends on where the light comes from, not on how bright the ball is
        // overall.
        EXPECT_GT(pixel(img, kWidth / 2 - 12, kHeight / 2 + 12).g,
                  pixel(img, kWidth / 2 + 12, kHeight / 2 - 12).g + 0.05f);
        scene.destroy(o);
    }
}

TEST_F(SceneRender, AClosedPartHidesWhatIsInsideItHoweverItsMeshIsWound) {
    struct Case {
        const char* name;
        void (*change)(engine::Mesh&);
        engine::Vec3 scale;
    };
    // The last case leaves the mesh alone: a negative scale on one axis mirrors the box, which
    // reverses its winding on screen.
    const Case cases[] = {
        {"as made", [](engine::Mesh&) {}, {2, 2, 2}},
        {"winding turned the other way",
         [](engine::Mesh& m) {
             for (size_t i = 0; i + 2 < m.indices.size(); i += 3) std::swap(m.indices[i + 1], m.indices[i + 2]);
         },
         {2, 2, 2}},
        {"normals pointing inwards",
         [](engine::Mesh& m) {
             for (auto& n : m.normals) n = -n;
         },
         {2, 2, 2}},
        {"mirrored by its transform", [](engine::Mesh&) {}, {-2, 2, 2}},
    };
    camera();
    // This blue ball stays for all cases; only the box around it is replaced.
    part("Inside", "builtin:sphere", {0, 0, 1, 1}, false, {}, {0.5f, 0.5f, 0.5f});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto mesh = std::make_shared<engine::Mesh>(*engine::builtin_mesh("builtin:cube"));
        c.change(*mesh);
        engine::GameObject& box = part(std::string("Box ") + c.name, "builtin:cube", {1, 0, 0, 1}, false, {}, c.scale);
        box.get_component<engine::Renderer>()->mesh = mesh;
        const Rgb centre = pixel(frame(), kWidth / 2, kHeight / 2);
        // If the near faces were left out, the view would go into the box and meet the blue ball
        // at this pixel.
        EXPECT_GT(centre.r, 0.3f) << centre;
        EXPECT_LT(centre.b, 0.1f) << centre;
        scene.destroy(box);
    }
}

TEST_F(SceneRender, AMainTextureIsDrawnTheRightWayUpUnderTheMaterialColour) {
    platform_test::ScratchFolder dir;
    engine::Image pic;
    pic.width = 2;
    pic.height = 2;
    // Rows run from the top down, four bytes to a pixel: bytes 0 to 7 are the red row, 8 to 15 the
    // blue one.
    pic.rgba = {255, 0, 0,   255, 255, 0, 0,   255,   // top row red
                0,   0, 255, 255, 0,   0, 255, 255};  // bottom row blue
    ASSERT_TRUE(platform::write_png(pic, dir / "skin.png"));
    camera();
    engine::GameObject& o = part("Picture", "builtin:quad", {1, 1, 1, 1}, false, {}, {3, 3, 1});
    auto tex = std::make_shared<engine::Texture>();
    tex->name = "skin";
    // Only the name and path are filled in, so the colours seen below have to come from the file.
    tex->path = dir / "skin.png";
    o.get_component<engine::Renderer>()->material_instance().main_texture = tex;
    engine::GameObject& missing = part("No picture", "builtin:quad", {0, 1, 0, 1}, false, {2.2f, 0, 0}, {1, 1, 1});
    auto gone = std::make_shared<engine::Texture>();
    gone->name = "gone";
    // Nothing is written under this name in the scratch folder, so loading it must fail.
    gone->path = dir / "gone.png";
    missing.get_component<engine::Renderer>()->material_instance().main_texture = gone;

    const engine::Image img = frame();
    // One world unit above and below the middle, away from the line where the two rows meet and
    // filtering could mix them.
    const Rgb top = pixel(img, kWidth / 2, kHeight / 2 + 16), bottom = pixel(img, kWidth / 2, kHeight / 2 - 16);
    EXPECT_GT(top.r, 0.6f) << top;
    EXPECT_LT(top.b, 0.2f) << top;
    EXPECT_GT(bottom.b, 0.6f) << bottom;
    EXPECT_LT(bottom.r, 0.2f) << bottom;
    // A picture that cannot be read leaves the plain material colour.
    const Rgb plain = pixel(img, kWidth / 2 + 35, kHeight / 2);
    EXPECT_GT(plain.g, 0.6f) << plain;
    EXPECT_LT(plain.r, 0.2f) << plain;
}

TEST_F(SceneRender, TheShadersWrittenForPhonesDrawTheSameFrame) {
    camera();
    // An opaque part, a see-through one and an interface panel, so that each of these kinds of
    // drawing is compared between the two sets of shaders.
    part("Ball", "builtin:sphere", {0.8f, 0.6f, 0.3f, 1}, false, {}, {2, 2, 2});
    part("Glass", "builtin:cube", {0.3f, 0.6f, 1, 0.4f}, true, {0.5f, 0, -1}, {1.5f, 1.5f, 1.5f});
    engine::GameObject& c = canvas();
    image("Panel", c, 4, 4, 30, 12, {1, 1, 1, 0.8f});
    expect_the_phone_shaders_draw(frame());
}

TEST_F(SceneRender, WithoutACameraOnlyTheInterfaceDrawsOverBlack) {
    // A white cube in the middle would be plain to see if it were drawn; camera() is deliberately
    // not called.
    part("Cube", "builtin:cube", {1, 1, 1, 1});
    const engine::Image img = frame();
    EXPECT_TRUE(near(pixel(img, kWidth / 2, kHeight / 2), {0, 0, 0, 1}));
}

TEST_F(SceneRender, EachMeshIsUploadedOnceAndForgottenWhenGone) {
    camera();
    for (int i = 0; i < 3; ++i)
        part("Cube " + std::to_string(i), "builtin:cube", {1, 1, 1, 1}, false, {float(i) - 1, 0, 0},
             {0.5f, 0.5f, 0.5f});
    // Equal in content to the builtin cube but a separate object, so it counts as a mesh of its
    // own: four parts, two meshes.
    auto own = std::make_shared<engine::Mesh>(*engine::builtin_mesh("builtin:cube"));
    engine::GameObject& o = part("Own", "builtin:cube", {1, 1, 1, 1});
    o.get_component<engine::Renderer>()->mesh = own;
    frame();
    // The second frame must reuse what the first uploaded and leave the count at 2.
    frame();
    EXPECT_EQ(renderer->scene_renderer().meshes_uploaded(), 2u);
    // Both owners, the component and the local pointer, must let go before the mesh is really gone
    // and collecting can bring the count from 2 to 1.
    o.get_component<engine::Renderer>()->mesh = nullptr;
    own.reset();
    renderer->scene_renderer().collect_garbage();
    EXPECT_EQ(renderer->scene_renderer().meshes_uploaded(), 1u);
}

// A flat square of side 1 facing the camera, in n by n vertices.
engine::MeshPtr grid(int n) {
    // n must be at least 2, since positions are divided by n - 1. They run from -0.5 to 0.5 on
    // both axes, and the normals point to negative z, where the camera is.
    auto m = std::make_shared<engine::Mesh>();
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            m->positions.push_back({float(x) / float(n - 1) - 0.5f, float(y) / float(n - 1) - 0.5f, 0});
            m->normals.push_back({0, 0, -1});
        }
    for (int y = 0; y + 1 < n; ++y)
        for (int x = 0; x + 1 < n; ++x) {
            // The corners of one cell: a lower left, b to its right, c above a, d above b. With n
            // = 3 and x = y = 1 they are 4, 5, 7 and 8, giving the triangles (4, 7, 5) and (5, 7,
            // 8).
            const uint32_t a = uint32_t(y * n + x), b = a + 1, c = a + uint32_t(n), d = c + 1;
            m->indices.insert(m->indices.end(), {a, c, b, b, c, d});
        }
    // The bounds depend on the positions, so they are computed once all of these are in.
    m->recompute_bounds();
    return m;
}

// Small meshes and one of more vertices than 16-bit indices reach share the buffers; each lands
// at its place, also once the buffers are rebuilt without a mesh that is gone (every mesh then
// starts at another vertex), and the phone's way of drawing them gives the same picture.
TEST_F(SceneRender, MeshesOfEverySizeDrawAtTheirPlacesAlsoAfterTheBuffersAreRebuilt) {
    camera();
    engine::GameObject& gone = part("Gone", "builtin:cube", {1, 1, 1, 1}, false, {0, 1.5f, 0}, {0.3f, 0.3f, 0.3f});
    // 270 x 270 = 72900 vertices. This pointer keeps the mesh alive after its part is destroyed,
    // until the reset further down.
    auto gone_mesh = grid(270);
    gone.get_component<engine::Renderer>()->mesh = gone_mesh;
    part("Red", "builtin:cube", {1, 0, 0, 1}, false, {-1.5f, 0, 0}, {0.8f, 0.8f, 0.8f});
    engine::GameObject& big = part("Green", "builtin:cube", {0, 1, 0, 1}, false, {0, 0, 0}, {1.2f, 1.2f, 1.2f});
    big.get_component<engine::Renderer>()->mesh = grid(260);  // 67600 vertices
    part("Blue", "builtin:sphere", {0, 0, 1, 1}, false, {1.5f, 0, 0}, {0.8f, 0.8f, 0.8f});
    auto hue_at = [](const engine::Image& img, float wx, float wy) {
        // World to pixels: 2 world units from the centre to the top.
        const float scale = float(kHeight) / 4;
        return pixel(img, int(float(kWidth) / 2 + wx * scale), int(float(kHeight) / 2 + wy * scale));
    };
    // Run before and after the rebuild, so a mesh drawn from the wrong place in the buffers shows
    // up as a wrong hue or a stray triangle.
    auto check = [&](const engine::Image& img) {
        const Rgb r = hue_at(img, -1.5f, 0), g = hue_at(img, 0, 0), b = hue_at(img, 1.5f, 0);
        EXPECT_GT(r.r, r.g + 0.2f) << r;
        EXPECT_GT(g.g, g.r + 0.2f) << g;
        EXPECT_GT(b.b, b.r + 0.2f) << b;
        // The green square reaches 0.6 units from the centre, so 1.2 units below it must be empty.
        EXPECT_TRUE(near(hue_at(img, 0, -1.2f), kBackground)) << "the grid stays in its square";
    };
    const engine::Image first = frame();
    check(first);

    // The part that goes held most of the buffers' vertices before the others.
    scene.destroy(gone);
    // A frame is run without the part while its mesh still exists; only then is the last pointer
    // dropped and the mesh collected.
    frame();
    gone_mesh.reset();
    renderer->scene_renderer().collect_garbage();
    // The next frame has to draw the remaining meshes from their new places.
    const engine::Image rebuilt = frame();
    check(rebuilt);
    expect_the_phone_shaders_draw(rebuilt);
}

}  // namespace
}  // namespace render_test
