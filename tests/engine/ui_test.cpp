/*
 * Covers pointer picking, clicks, scrolling, canvas scaling, sliding panels and layouts for narrow
 * screens, on small scenes built in code. Most tests take an 800 x 600 screen with one canvas, add
 * rectangles, and then query geometry directly or step the scene so that input, animation and
 * layout take effect. Positions and sizes are set in canvas units while screen rectangles come
 * back in pixels, with y growing upwards, so a rectangle's x and y are its lower-left corner.
 */
#include <gtest/gtest.h>

#include "engine/animator.hpp"
#include "engine/scene.hpp"
#include "engine/ui/rect.hpp"
#include "engine/ui/screen_layout.hpp"
#include "engine/ui/widgets.hpp"

using namespace engine;

namespace {

struct Ui {
    Scene scene;
    GameObject* canvas;
    Ui() {
        scene.set_screen_size(800, 600);
        canvas = &scene.create("Canvas");
        canvas->add_component<Canvas>();
    }
    // Anchors and pivot sit at the lower-left corner, so directly under the canvas at scale 1 pos
    // and size read as screen pixels. A null parent means the canvas.
    GameObject& rect(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size) {
        GameObject& o = scene.create(name, parent ? parent : canvas);
        auto& r = o.add_component<RectTransform>();
        r.anchor_min = r.anchor_max = {0, 0};
        r.pivot = {0, 0};
        r.anchored_position = pos;
        r.size_delta = size;
        o.add_component<UIImage>();
        return o;
    }
};

}  // namespace

TEST(Ui, RaycastListsElementsTopmostFirst) {
    Ui ui;
    GameObject& back = ui.rect("Back", nullptr, {0, 0}, {400, 400});
    // Created after Back under the same parent, so it lies on top where the two overlap.
    GameObject& front = ui.rect("Front", nullptr, {100, 100}, {100, 100});
    auto hits = ui.scene.events().raycast({150, 150});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0], &front);
    EXPECT_EQ(hits[1], &back);
    EXPECT_TRUE(ui.scene.events().raycast({500, 500}).empty());
    front.set_active(false);
    EXPECT_EQ(ui.scene.events().raycast({150, 150}).size(), 1u);
}

TEST(Ui, GroupsThatLetPointersThroughAndScrollViewportsClip) {
    Ui ui;
    GameObject& panel = ui.rect("Panel", nullptr, {0, 0}, {200, 200});
    panel.add_component<CanvasGroup>().blocks_raycasts = false;
    EXPECT_TRUE(ui.scene.events().raycast({50, 50}).empty());

    GameObject& view = ui.rect("View", nullptr, {300, 300}, {100, 100});
    auto& sr = view.add_component<ScrollRect>();
    GameObject& content = ui.rect("Content", &view, {0, 0}, {100, 400});
    sr.content = content.ref();
    // Content reaches past the viewport; the part outside is clipped.
    EXPECT_EQ(ui.scene.events().raycast({350, 350}).front(), &content);
    // The content spans y 300 to 700 but the viewport ends at 400, so this point lies on the
    // content and still hits nothing.
    auto outside = ui.scene.events().raycast({350, 550});
    EXPECT_TRUE(outside.empty());
}

TEST(Ui, AnchorsStretchWithTheParentAndTheCanvasScales) {
    Ui ui;
    auto& c = *ui.canvas->get_component<Canvas>();
    c.reference_resolution = {400, 300};
    c.match = 0;
    GameObject& o = ui.scene.create("Bar", ui.canvas);
    auto& r = o.add_component<RectTransform>();
    r.anchor_min = {0, 1};
    r.anchor_max = {1, 1};
    r.pivot = {0.5f, 1};
    r.size_delta = {0, 50};
    // Width 800 / 400 and height 600 / 300 both give scale 2, so the 50-unit bar is 100 pixels
    // tall and its lower edge is at 600 - 100 = 500.
    Rect sr = r.screen_rect();
    EXPECT_FLOAT_EQ(sr.w, 800);
    EXPECT_FLOAT_EQ(sr.h, 100);  // scale factor 2
    EXPECT_FLOAT_EQ(sr.y, 500);
}

TEST(Ui, ButtonClicksOnReleaseOverItAndNotAfterSlidingOff) {
    Ui ui;
    GameObject& b = ui.rect("B", nullptr, {0, 0}, {100, 100});
    int clicks = 0;
    b.add_component<Button>().on_click.add_listener([&] { ++clicks; });
    // Press and release each get a frame of their own, so the button sees the press before the
    // pointer is up.
    auto tap = [&](Vec2 down, Vec2 up) {
        ui.scene.input().touch_down(0, down);
        ui.scene.step(0.016f);
        ui.scene.input().touch_up(0, up);
        ui.scene.step(0.016f);
    };
    tap({50, 50}, {60, 60});
    EXPECT_EQ(clicks, 1);
    tap({50, 50}, {300, 300});
    EXPECT_EQ(clicks, 1);
}

TEST(Ui, ScrollViewTopIsOne) {
    Ui ui;
    GameObject& view = ui.rect("View", nullptr, {0, 0}, {100, 100});
    auto& sr = view.add_component<ScrollRect>();
    GameObject& content = ui.scene.create("Content", &view);
    auto& r = content.add_component<RectTransform>();
    r.anchor_min = r.anchor_max = {0, 1};
    r.pivot = {0, 1};
    r.size_delta = {100, 300};
    sr.content = content.ref();
    EXPECT_FLOAT_EQ(sr.vertical_normalized_position(), 1);
    // Content 300 tall in a viewport of 100 leaves 200 to scroll; position 0 shows the bottom,
    // with the content raised by all 200.
    sr.set_vertical_normalized_position(0);
    EXPECT_FLOAT_EQ(r.anchored_position.y, 200);
    sr.set_vertical_normalized_position(1);
    EXPECT_FLOAT_EQ(r.anchored_position.y, 0);
}

TEST(Animator, AFlagSlidesThePanelBetweenItsTwoPlacesOverTheSetTime) {
    Ui ui;
    GameObject& p = ui.rect("Panel", nullptr, {0, 0}, {100, 100});
    auto& a = p.add_component<Animator>();
    // The first position applies while the flag is true, the second while it is false; a flag not
    // yet set counts as false.
    a.slides.push_back({"back", {0, 0, 0}, {-200, 0, 0}, 0.5f});
    ui.scene.step(0.01f);
    auto& r = *p.get_component<RectTransform>();
    EXPECT_FLOAT_EQ(r.anchored_position.x, -200);  // starts where the flag says
    a.set_bool("back", true);
    // 15 steps are 0.25 s, half of the 0.5 s slide; the 20 after them pass its end, and the panel
    // stays at its target.
    for (int i = 0; i < 15; ++i) ui.scene.step(1.0f / 60);
    EXPECT_NEAR(r.anchored_position.x, -100, 1);
    for (int i = 0; i < 20; ++i) ui.scene.step(1.0f / 60);
    EXPECT_FLOAT_EQ(r.anchored_position.x, 0);
}

TEST(Ui, TheCanvasScalesByShortSideAndDensityWithAFloorAndTurnsNarrow) {
    // Expected scales follow from the smaller of short side / 720 and long side / 1280, raised if
    // needed to the floor times the density. The tablet has 1536 / 720 = 2.13 and 2048 / 1280 =
    // 1.6, so 1.6; the turned phone has 1080 / 720 = 1.5, raised to 0.6 * 3 = 1.8.
    struct Case {
        int w, h;
        float density;
        float floor, portrait_floor;  // 0: none of its own
        float scale;
        bool narrow;
    } cases[] = {
        {1280, 720, 1, 0.9f, 0, 1, false},      // the reference
        {720, 1280, 1, 0.9f, 0, 1, true},       // the same screen upright
        {2048, 1536, 1, 0.9f, 0, 1.6f, false},  // a tablet: the long side holds the reference's
        {640, 480, 1, 0.9f, 0, 0.9f, true},     // a small window: the floor, and too few units for the sides
        {1080, 2340, 3, 0.9f, 0, 2.7f, true},   // a dense phone: the density's floor
        // The upright floor applies upright only: 400 units across that phone, and 1300 turned.
        {1080, 2340, 3, 0.6f, 0.9f, 2.7f, true},
        {2340, 1080, 3, 0.6f, 0.9f, 1.8f, false},
        {720, 1280, 1, 0.6f, 0.9f, 1, true},
    };
    for (const Case& c : cases) {
        Scene scene;
        scene.set_screen_size(c.w, c.h);
        scene.set_screen_density(c.density);
        auto& canvas = scene.create("Canvas").add_component<Canvas>();
        canvas.reference_resolution = {1280, 720};
        canvas.scale_mode = "short_side";
        canvas.min_scale = c.floor;
        canvas.portrait_min_scale = c.portrait_floor;
        canvas.min_text_pixels = 11;
        // Compared with the screen width in canvas units, not pixels: 640 / 0.9 is about 711 and
        // narrow, 2340 / 1.8 is 1300 and not.
        canvas.narrow_width = 1000;
        EXPECT_NEAR(canvas.scale_factor(), c.scale, 1e-4f) << c.w << "x" << c.h;
        EXPECT_EQ(canvas.narrow(), c.narrow) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(canvas.min_text_size(), 11 * c.density);
    }
}

TEST(Ui, AScreenLayoutPlacesTheRectangleItsSlidesAndItsTextForANarrowCanvas) {
    Ui ui;
    auto& canvas = *ui.canvas->get_component<Canvas>();
    canvas.narrow_width = 700;
    GameObject& panel = ui.rect("Panel", nullptr, {-10, -10}, {400, 400});
    auto& rt = *panel.get_component<RectTransform>();
    rt.anchor_min = rt.anchor_max = rt.pivot = {1, 1};
    auto& anim = panel.add_component<Animator>();
    // Set before the first frame, so the panel starts at its shown end instead of sliding there.
    anim.parameters["back"] = true;
    anim.slides = {{"back", {-10, -10, 0}, {500, -10, 0}, 0.3f}};
    auto& text = panel.add_component<Text>();
    text.font_size = 16;
    auto& layout = panel.add_component<ScreenLayout>();
    // Narrow: a sheet along the bottom that slides down out of view.
    layout.anchor_min = {0, 0};
    layout.anchor_max = {1, 0};
    layout.pivot = {0.5f, 0};
    layout.anchored_position = {0, 0};
    layout.size_delta = {-20, 300};
    layout.slides = {{"", {0, 10, 0}, {0, -320, 0}, 0}};
    layout.font_size = 14;
    layout.alignment = TextAlign::middle_center;
    // A rounded panel drawn at its size when wide, stretched by its border when narrow.
    GameObject& backdrop = ui.rect("Backdrop", &panel, {0, 0}, {400, 400});
    auto& picture = *backdrop.get_component<UIImage>();
    picture.sprite = "wide";
    auto& backdrop_layout = backdrop.add_component<ScreenLayout>();
    backdrop_layout.size_delta = {300, 300};
    backdrop_layout.sprite = "round";
    backdrop_layout.sprite_border = 12;

    auto frame = [&] { ui.scene.step(0.016f); };
    frame();
    EXPECT_FALSE(layout.narrow_applied());
    EXPECT_EQ(rt.screen_rect().w, 400);

    ui.scene.set_screen_size(600, 900);
    frame();
    EXPECT_TRUE(layout.narrow_applied());
    Rect r = rt.screen_rect();
    EXPECT_FLOAT_EQ(r.w, 580);
    EXPECT_FLOAT_EQ(r.y, 10) << "the slide's shown end, at once";
    EXPECT_EQ(text.font_size, 14);
    EXPECT_EQ(text.alignment, TextAlign::middle_center);
    EXPECT_EQ(picture.sprite, "round");
    EXPECT_EQ(picture.border, 12);
    anim.set_bool("back", false);
    // 40 frames of 0.016 s make 0.64 s, more than the wide slide's 0.3 s. The sheet is 300 tall,
    // so at -320 it is wholly below the screen.
    for (int i = 0; i < 40; ++i) frame();
    EXPECT_FLOAT_EQ(rt.screen_rect().y, -320) << "it slides to its narrow hidden end";

    ui.scene.set_screen_size(800, 600);
    frame();
    EXPECT_FALSE(layout.narrow_applied());
    EXPECT_EQ(text.font_size, 16);
    EXPECT_EQ(text.alignment, TextAlign::upper_left) << "the text's own alignment back";
    EXPECT_EQ(picture.sprite, "wide");
    EXPECT_EQ(picture.border, 0);
    r = rt.screen_rect();
    EXPECT_FLOAT_EQ(r.w, 400);
    // The right edge is the pivot: 500 past the screen's 800, less the width of 400, puts the left
    // edge at 900.
    EXPECT_FLOAT_EQ(r.x, 800 + 500 - 400) << "wide again, at the wide hidden end";
    // The animator's slides were replaced while narrow, so the wide ends have to be put back too.
    EXPECT_EQ(anim.slides[0].when_true.x, -10);
}
