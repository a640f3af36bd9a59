// After-render batches: drawn over the scene and the interface in screen pixels, origin lower
// left, in the same frame that recorded them.
#include <gtest/gtest.h>

#include "tests/support/render_fixture.hpp"

namespace render_test {
namespace {

using engine::BatchMode;
using engine::Color;

class BatchRender : public RenderTest {};

// Records one square from (x0, y0) to (x1, y1) after the frame has been rendered, as the
// drawing strokes do.
class Square : public engine::Component {
public:
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    void after_render() override {
        auto& b = scene().batch();
        b.begin(BatchMode::quads);
        b.color({1, 0.5f, 0, 1});
        b.vertex(x0, y0);
        b.vertex(x1, y0);
        b.vertex(x1, y1);
        b.vertex(x0, y1);
        b.end();
    }
};

TEST_F(BatchRender, EachKindOfPrimitiveLandsAtItsPixelsWithTheOriginLowerLeft) {
    struct Case {
        const char* name;
        BatchMode mode;
        std::vector<engine::Vec2> vertices;
    };
    // A square from (10, 5) to (30, 15) in each mode.
    const Case cases[] = {
        {"quads", BatchMode::quads, {{10, 5}, {30, 5}, {30, 15}, {10, 15}}},
        {"triangle strip", BatchMode::triangle_strip, {{10, 5}, {30, 5}, {10, 15}, {30, 15}}},
        {"triangles", BatchMode::triangles, {{10, 5}, {30, 5}, {30, 15}, {10, 5}, {30, 15}, {10, 15}}},
    };
    camera();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& b = scene.batch();
        b.begin(c.mode);
        b.color({2, 0, 0, 1});  // shown at full intensity
        for (auto v : c.vertices) b.vertex(v);
        b.end();
        const engine::Image img = frame();
        EXPECT_TRUE(near(pixel(img, 10, 5), {1, 0, 0, 1})) << pixel(img, 10, 5);
        EXPECT_TRUE(near(pixel(img, 29, 14), {1, 0, 0, 1}));
        EXPECT_TRUE(near(pixel(img, 20, 10), {1, 0, 0, 1}));
        EXPECT_TRUE(near(pixel(img, 30, 10), kBackground));
        EXPECT_TRUE(near(pixel(img, 20, 15), kBackground));
        // Upside down would put it near the top of the picture.
        EXPECT_TRUE(near(pixel(img, 20, kHeight - 10), kBackground));
        EXPECT_TRUE(scene.batch().primitives().empty()) << "the batch is cleared once drawn";
    }
}

TEST_F(BatchRender, WhatIsRecordedAfterRenderingShowsInThatFrameOverTheInterface) {
    camera();
    engine::GameObject& c = canvas();
    image("Panel", c, 0, 0, kWidth, kHeight, Color::white());
    auto& sq = scene.create("Stroke").add_component<Square>();
    sq.x0 = 40, sq.y0 = 30, sq.x1 = 50, sq.y1 = 40;
    const engine::Image img = frame();
    EXPECT_TRUE(near(pixel(img, 45, 35), {1, 0.5f, 0, 1}, 0.01f)) << pixel(img, 45, 35);
    EXPECT_TRUE(near(pixel(img, 20, 20), {1, 1, 1, 1}));
}

TEST_F(BatchRender, AFrameNobodyFinishesIsFinishedWhenItIsLookedAt) {
    camera();
    auto& sq = scene.create("Stroke").add_component<Square>();
    sq.x0 = 0, sq.y0 = 0, sq.x1 = 8, sq.y1 = 8;
    // The runner's way: draw between the halves, look at the picture later.
    scene.begin_frame(1.0f / 60);
    renderer->draw(scene);
    scene.end_frame();
    EXPECT_TRUE(near(pixel(renderer->read_pixels(), 4, 4), {1, 0.5f, 0, 1}, 0.01f));
    // A scene replaced before its frame is finished leaves its batch alone.
    scene.begin_frame(1.0f / 60);
    renderer->draw(scene);
    scene.end_frame();
    renderer->forget_scene();
    EXPECT_TRUE(near(pixel(renderer->read_pixels(), 4, 4), kBackground));
    EXPECT_FALSE(scene.batch().primitives().empty());
}

}  // namespace
}  // namespace render_test
