// Strokes through the GL renderer: drawn opaque with the line material whatever their alpha,
// in the order recorded, and anti-aliased by the frame's multisampling.
#include <gtest/gtest.h>

#include "atlas/drawing/Line.hpp"
#include "tests/support/render_fixture.hpp"

namespace render_test {
namespace {

class StrokeRender : public RenderTest {};

// Records the strokes after rendering, with the line material, as drawing mode does.
class Strokes : public engine::Component {
public:
    std::vector<atlas::Line> lines;
    engine::MaterialPtr material;
    void after_render() override {
        atlas::Line::AssignLineMaterial(material);
        scene().batch().set_material(material);
        for (auto& l : lines) l.Draw(scene().batch());
        scene().batch().set_material(nullptr);
    }
};

TEST_F(StrokeRender, AStrokeWithAlphaOf1Over255IsFullyVisibleAndOpaque) {
    camera();
    auto& s = scene.create("Drawing").add_component<Strokes>();
    s.lines.emplace_back(engine::Color{1, 130.0f / 255, 0, 1.0f / 255}, 5, engine::Vec2{10, 32});
    s.lines.back().AddPoint({80, 32});
    // A later black stroke crosses and covers the first.
    s.lines.emplace_back(engine::Color{0, 0, 0, 1.0f / 255}, 3, engine::Vec2{45, 10});
    s.lines.back().AddPoint({45, 55});
    const engine::Image img = frame();
    EXPECT_TRUE(near(pixel(img, 20, 32), {1, 130.0f / 255, 0, 1})) << pixel(img, 20, 32);
    EXPECT_TRUE(near(pixel(img, 45, 32), {0, 0, 0, 1})) << "later strokes cover earlier ones";
    EXPECT_TRUE(near(pixel(img, 20, 45), kBackground));
    const size_t row = size_t(img.height - 1 - 32), at = (row * size_t(img.width) + 20) * 4;
    EXPECT_EQ(img.rgba[at + 3], 255) << "written opaque";
    // The joint at the end is round: beyond the end along the line, within the radius.
    EXPECT_TRUE(near(pixel(img, 83, 32), {1, 130.0f / 255, 0, 1}));
    EXPECT_TRUE(near(pixel(img, 87, 32), kBackground));
}

TEST_F(StrokeRender, ADiagonalEdgeIsSmoothedByMultisampling) {
    if (renderer->samples() == 0) GTEST_SKIP() << "no multisampling here";
    camera();
    auto& s = scene.create("Drawing").add_component<Strokes>();
    s.lines.emplace_back(engine::Color{1, 1, 1, 1}, 8, engine::Vec2{10, 10});
    s.lines.back().AddPoint({80, 50});
    const engine::Image img = frame();
    // Somewhere along the edge a pixel is between the stroke's white and the background.
    int between = 0;
    for (int x = 20; x < 70; ++x)
        for (int y = 0; y < kHeight; ++y) {
            const Rgb p = pixel(img, x, y);
            if (p.r > kBackground.r + 0.1f && p.r < 0.9f) ++between;
        }
    EXPECT_GT(between, 10);
}

}  // namespace
}  // namespace render_test
