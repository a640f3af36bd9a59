// A renderer that skips unchanged frames draws exactly when the picture would change: a part
// moving, a colour change, a new interface text, an after-render stroke, a resize; and not for
// a camera creeping by far less than a pixel as it eases to a stop.
#include <gtest/gtest.h>

#include "tests/support/render_fixture.hpp"

namespace render_test {
namespace {

using engine::Color;

class RenderOnDemand : public RenderTest {
protected:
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
        {"a part moves", [&] { box.transform().set_position({0.5f, 0, 0}); }, true},
        {"its colour changes", [&] { box.get_component<engine::Renderer>()->material_instance().color = {0, 0, 1, 1}; }, true},
        {"it is hidden", [&] { box.set_active(false); }, true},
        {"an interface image changes colour", [&] { panel.color = {1, 1, 0, 1}; }, true},
        {"a stroke is drawn after rendering", [&] { stroke.on = true; }, true},
        {"the camera creeps by a millionth", [&] {
             cam.game_object().transform().set_position({1e-6f, 0, -10});
         }, false},
        {"the camera turns visibly", [&] { cam.game_object().transform().set_position({0.05f, 0, -10}); }, true},
        {"the screen is resized", [&] { scene.set_screen_size(kWidth / 2, kHeight); }, true},
    };
    for (const Case& c : cases) {
        c.change();
        EXPECT_EQ(step(), c.draws) << c.what;
        EXPECT_FALSE(step()) << "after " << c.what << ", nothing changed";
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
