#include <gtest/gtest.h>

#include "engine/scene.hpp"
#include "platform/gl/ui_text.hpp"

// Small windows scale the interface down; text is still drawn at the canvas's least size, in
// physical pixels, so that it stays readable on a dense screen too.
TEST(UiTextSize, TextIsNeverDrawnUnderTheCanvasFloor) {
    struct Case {
        float density;
        int font_size;
        float scale;
        int pixels;
    } cases[] = {
        {1, 12, 0.5f, 11},  // scaled to 6 pixels: the floor
        {1, 20, 1.0f, 20},  // above the floor: its own size
        {2, 12, 1.0f, 22},  // a dense screen doubles the floor
    };
    for (const Case& c : cases) {
        engine::Scene scene;
        scene.set_screen_density(c.density);
        engine::GameObject& root = scene.create("Canvas");
        root.add_component<engine::Canvas>().min_text_pixels = 11;
        auto& text = scene.create("Label", &root).add_component<engine::Text>();
        text.font_size = c.font_size;
        EXPECT_EQ(platform::text_pixel_size(text, c.scale), c.pixels) << c.font_size << " at " << c.scale;
    }
}
