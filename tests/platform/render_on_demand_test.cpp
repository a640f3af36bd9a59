// A renderer that skips unchanged frames draws exactly when the picture would change: a part
// moving, a colour change, a new interface text, an after-render stroke, a resize; and not for
// a camera creeping by far less than a pixel as it eases to a stop, unless the creeping adds up.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/render_fixture.hpp"

namespace render_test {
namespace {

using engine::Color;

class RenderOnDemand : public RenderTest {
protected:
    // The fixture's orthographic camera shows 4 world units over the screen's height.
    static constexpr float kPixelsPerUnit = kHeight / 4.0f;

    void SetUp() override {
        RenderTest::SetUp();
        if (IsSkipped()) return;
        renderer->set_skip_unchanged(true);
    }
    // Whether one whole frame drew.
    bool step() {
        scene.begin_frame(1.0f / 60.0f);
        renderer->draw(scene);
        scene.end_frame();
        return renderer->finish();
    }
};

class Stroke : public engine::Component {
public:
    bool on = false;
    void after_render() override {
        if (!on) return;
        auto& b = scene().batch();
        b.begin(engine::BatchMode::quads);
        b.vertex(2, 2);
        b.vertex(8, 2);
        b.vertex(8, 8);
        b.vertex(2, 8);
        b.end();
    }
};

TEST_F(RenderOnDemand, DrawsOnlyWhenThePictureChanges) {
    engine::Camera& cam = camera();
    engine::GameObject& box = part("Box", "builtin:cube", {0.8f, 0.2f, 0.2f, 1});
    engine::GameObject& ui = canvas();
    engine::UIImage& panel = image("Panel", ui, 4, 4, 20, 10, {0, 1, 0, 1});
    Stroke& stroke = scene.create("Pen").add_component<Stroke>();

    ASSERT_TRUE(step()) << "the first frame";
    EXPECT_FALSE(step()) << "nothing changed";
    EXPECT_FALSE(step());

    struct Case {
        const char* what;
        std::function<void()> change;
        bool draws;
    };
    const Case cases[] = {
        {"a part moves",
         [&] {
             box.transform().set_position({0.5f, 0, 0});
         },
         true},
        {"its colour changes",
         [&] {
             box.get_component<engine::Renderer>()->material_instance().color = {0, 0, 1, 1};
         },
         true},
        {"an interface image changes colour",
         [&] {
             panel.color = {1, 1, 0, 1};
         },
         true},
        {"a stroke is drawn after rendering", [&] { stroke.on = true; }, true},
        {"the camera creeps by a millionth",
         [&] {
             cam.game_object().transform().set_position({1e-6f, 0, -10});
         },
         false},
        {"the camera creeps by a thirtieth of a pixel",
         [&] {
             cam.game_object().transform().set_position({1.0f / 30 / kPixelsPerUnit, 0, -10});
         },
         false},
        {"the camera turns visibly",
         [&] {
             cam.game_object().transform().set_position({0.05f, 0, -10});
         },
         true},
        {"it is hidden", [&] { box.set_active(false); }, true},
        {"the screen is resized", [&] { scene.set_screen_size(kWidth / 2, kHeight); }, true},
    };
    for (const Case& c : cases) {
        c.change();
        EXPECT_EQ(step(), c.draws) << c.what;
        EXPECT_FALSE(step()) << "after " << c.what << ", nothing changed";
    }
}

TEST_F(RenderOnDemand, CreepingThatAddsUpToAVisibleStepIsDrawn) {
    engine::Camera& cam = camera(false);
    part("Box", "builtin:cube", {0.8f, 0.2f, 0.2f, 1});
    ASSERT_TRUE(step());
    // A fiftieth of a pixel a frame, as a camera easing to a stop moves: each frame alone shows
    // nothing, but the picture on screen may never lag by more than a step of a few of them.
    // The cube's near face is 9.5 units from the camera, whose view is 30 degrees high.
    const float pixels_per_unit = kHeight / (2 * std::tan(15 * engine::kPi / 180)) / 9.5f;
    std::vector<int> drawn;
    for (int i = 1; i <= 12; ++i) {
        cam.game_object().transform().set_position({i * 0.02f / pixels_per_unit, 0, -10});
        if (step()) drawn.push_back(i);
    }
    EXPECT_EQ(drawn, (std::vector<int>{3, 6, 9, 12}));
}

TEST_F(RenderOnDemand, PartsAtOneDepthTradingPlacesAsTheCameraCreepsChangeNothing) {
    engine::Camera& cam = camera();
    // Side by side, as a left and a right bone seen from the front: a turn of a few thousandths
    // of a degree one way or the other puts either nearer, and so first in the drawing order.
    part("Left", "builtin:cube", {0.8f, 0.2f, 0.2f, 1}, false, {-1, 0, 0});
    part("Right", "builtin:cube", {0.2f, 0.8f, 0.2f, 1}, false, {1, 0, 0});
    engine::Transform& eye = cam.game_object().transform();
    eye.set_rotation(engine::Quat::euler(0, 0.004f, 0));
    ASSERT_TRUE(step());
    eye.set_rotation(engine::Quat::euler(0, -0.004f, 0));
    EXPECT_FALSE(step());
    eye.set_rotation(engine::Quat::euler(0, 2, 0));
    EXPECT_TRUE(step()) << "a turn of two degrees shows";
}

// The scene goes to the driver as soon as it is collected, the interface later, and a frame
// that changes only the interface draws the scene then: whichever changed, the picture is the
// one a renderer that draws every frame in full shows.
TEST_F(RenderOnDemand, WhateverChangedTheFrameShowsWhatAFullDrawShows) {
    camera();
    engine::GameObject& box = part("Box", "builtin:cube", {0.8f, 0.2f, 0.2f, 1});
    engine::GameObject& ui = canvas();
    engine::UIImage& panel = image("Panel", ui, 4, 4, 20, 10, {0, 1, 0, 1});
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case changes[] = {
        {"nothing", [] {}},
        {"the part moves",
         [&] {
             box.transform().set_position({0.6f, 0.2f, 0});
         }},
        {"the panel changes colour",
         [&] {
             panel.color = {1, 1, 0, 1};
         }},
        {"both",
         [&] {
             box.transform().set_position({-0.4f, 0, 0});
             panel.color = {0, 1, 1, 1};
         }},
        {"the panel moves over the part",
         [&] {
             panel.game_object().get_component<engine::RectTransform>()->anchored_position = {40, 24};
         }},
    };
    for (const bool fxaa : {false, true}) {
        platform::FrameRenderer skipping(&ctx, 4, platform::GlslDialect::gl33, fxaa);
        platform::FrameRenderer full(&ctx, 4, platform::GlslDialect::gl33, fxaa);
        std::string error;
        ASSERT_TRUE(skipping.init(&error) && full.init(&error)) << error;
        skipping.set_skip_unchanged(true);
        for (const Case& c : changes) {
            c.change();
            scene.begin_frame(1.0f / 60.0f);
            skipping.draw(scene);
            full.draw(scene);
            scene.end_frame();
            skipping.finish();
            full.finish();
            EXPECT_EQ(skipping.read_pixels().rgba, full.read_pixels().rgba) << c.what << (fxaa ? ", fxaa" : ", msaa");
        }
    }
}

TEST_F(RenderOnDemand, ASkippedFrameLeavesTheLastPictureToReadBack) {
    camera();
    part("Box", "builtin:cube", {0.8f, 0.2f, 0.2f, 1});
    ASSERT_TRUE(step());
    const engine::Image first = renderer->read_pixels();
    ASSERT_FALSE(step());
    const engine::Image again = renderer->read_pixels();
    EXPECT_EQ(first.rgba, again.rgba);
    EXPECT_EQ(renderer->frames_drawn(), 1);
}

}  // namespace
}  // namespace render_test
