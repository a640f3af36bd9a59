// The interface drawn over the scene, from the same rectangles the interface ray cast uses.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/field_codec.hpp"
#include "platform/gl/ui_draw_list.hpp"
#include "platform/io/png_io.hpp"
#include "tests/support/render_fixture.hpp"
#include "tests/support/scratch_folder.hpp"

namespace render_test {
namespace {

using engine::Color;

class UiRender : public RenderTest {
protected:
    // Dark pixels (text ink on a white panel) inside and outside a pixel rectangle.
    static void count_ink(const engine::Image& img, const engine::Rect& r, int& inside, int& outside) {
        inside = outside = 0;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                if (pixel(img, x, y).g > 0.6f) continue;
                (r.contains({x + 0.5f, y + 0.5f}) ? inside : outside)++;
            }
    }
    // The box around the ink, in pixels.
    static engine::Rect ink_box(const engine::Image& img) {
        int x0 = img.width, y0 = img.height, x1 = -1, y1 = -1;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x)
                if (pixel(img, x, y).g < 0.6f) {
                    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
                }
        return x1 < 0 ? engine::Rect{} : engine::Rect{float(x0), float(y0), float(x1 - x0 + 1), float(y1 - y0 + 1)};
    }
    // Pixels of the box from (x0, y0) to (x1, y1), exclusive, whose colours differ in a and b.
    static int differing_pixels(const engine::Image& a, const engine::Image& b, int x0, int y0, int x1, int y1) {
        int differ = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const Rgb pa = pixel(a, x, y), pb = pixel(b, x, y);
                differ += pa.r != pb.r || pa.g != pb.g || pa.b != pb.b;
            }
        return differ;
    }
    // Opaque noise, the same for the same seed.
    static std::shared_ptr<engine::Image> noise_picture(int side, unsigned seed) {
        auto noise = std::make_shared<engine::Image>();
        noise->width = noise->height = side;
        noise->rgba.resize(size_t(side) * size_t(side) * 4);
        for (uint8_t& b : noise->rgba) b = uint8_t((seed = seed * 1103515245u + 12345u) >> 16);
        for (size_t i = 3; i < noise->rgba.size(); i += 4) noise->rgba[i] = 255;
        return noise;
    }
    engine::Text& text(engine::GameObject& parent, const std::string& s, engine::Rect r, int size = 12) {
        auto& t = rect("Text", parent, r.x, r.y, r.w, r.h).add_component<engine::Text>();
        t.text = s;
        t.font_size = size;
        t.color = Color::black();
        return t;
    }
};

TEST_F(UiRender, AnImageCoversTheSceneExactlyWhereItsRectangleIs) {
    camera();
    part("Wall", "builtin:quad", {1, 0, 0, 1}, false, {}, {10, 10, 1});
    engine::GameObject& c = canvas();
    image("Panel", c, 10, 20, 30, 16, {0, 1, 0, 1});
    const engine::Image img = frame();
    EXPECT_TRUE(near(pixel(img, 10, 20), {0, 1, 0, 1}));   // lower-left pixel of the rectangle
    EXPECT_TRUE(near(pixel(img, 39, 35), {0, 1, 0, 1}));   // upper-right pixel
    EXPECT_FALSE(near(pixel(img, 40, 35), {0, 1, 0, 1}));  // just right of it: the scene
    EXPECT_FALSE(near(pixel(img, 39, 36), {0, 1, 0, 1}));  // just above it
    EXPECT_GT(pixel(img, 60, 50).r, 0.3f);
}

TEST_F(UiRender, WhatIsDrawnOnTopIsWhatTheRayCastFinds) {
    camera();
    // The canvas made first sorts above the one made second.
    engine::GameObject& top = canvas(1);
    engine::GameObject& bottom = canvas(0);
    image("Bottom back", bottom, 0, 0, 60, 40, {1, 0, 0, 1});
    engine::UIImage& front = image("Bottom front", bottom, 20, 10, 30, 30, {0, 1, 0, 1});
    image("Front child", front.game_object(), 5, 5, 10, 10, {1, 1, 0, 1});
    image("Top", top, 40, 20, 40, 30, {0, 0, 1, 1});
    const engine::Image img = frame();
    int checked = 0;
    for (int y = 2; y < kHeight; y += 5)
        for (int x = 2; x < kWidth; x += 5) {
            const engine::Vec2 p{x + 0.5f, y + 0.5f};
            auto hits = scene.events().raycast(p);
            const Color want = hits.empty() ? kBackground : hits.front()->get_component<engine::UIImage>()->color;
            EXPECT_TRUE(near(pixel(img, x, y), want)) << "at " << x << ", " << y << ": " << pixel(img, x, y);
            ++checked;
        }
    EXPECT_GT(checked, 100);
}

TEST_F(UiRender, APanelGroupFadesItsWholeSubtree) {
    engine::GameObject& c = canvas();
    engine::UIImage& panel = image("Panel", c, 0, 0, 50, 50, {1, 1, 1, 1});
    panel.game_object().add_component<engine::CanvasGroup>().alpha = 0.5f;
    image("Child", panel.game_object(), 30, 30, 10, 10, {1, 1, 1, 1});
    const engine::Image img = frame();
    EXPECT_TRUE(near(pixel(img, 10, 10), {0.5f, 0.5f, 0.5f, 1}, 0.02f)) << pixel(img, 10, 10);
    // The child blends at half opacity over its half-opaque parent.
    EXPECT_TRUE(near(pixel(img, 35, 35), {0.75f, 0.75f, 0.75f, 1}, 0.02f)) << pixel(img, 35, 35);
    EXPECT_TRUE(near(pixel(img, 70, 10), {0, 0, 0, 1}));
}

TEST_F(UiRender, ATextDrawsDarkInkInsideItsRectangleOnly) {
    engine::GameObject& c = canvas();
    image("Panel", c, 0, 0, kWidth, kHeight, Color::white());
    const engine::Rect box{8, 10, 80, 44};
    text(c, "Femur, the long bone of the thigh", box, 12);
    const engine::Image img = frame();
    int inside = 0, outside = 0;
    count_ink(img, box, inside, outside);
    EXPECT_GT(inside, 40);
    EXPECT_EQ(outside, 0);
    // It wrapped onto more than one line in 80 pixels.
    EXPECT_GT(ink_box(img).h, 20);
}

TEST_F(UiRender, TextSitsWhereItsAlignmentPutsIt) {
    struct Case {
        engine::TextAlign align;
        float fx, fy;  // where the ink's centre lies, as fractions of the box from the lower left
    };
    const Case cases[] = {
        {engine::TextAlign::upper_left, 0.25f, 0.8f},
        {engine::TextAlign::middle_center, 0.5f, 0.5f},
        {engine::TextAlign::lower_right, 0.75f, 0.2f},
    };
    engine::GameObject& c = canvas();
    image("Panel", c, 0, 0, kWidth, kHeight, Color::white());
    const engine::Rect box{4, 4, 88, 56};
    engine::Text& t = text(c, "Ulna", box, 12);
    for (const Case& k : cases) {
        SCOPED_TRACE(engine::FieldCodec<engine::TextAlign>::show(k.align));
        t.alignment = k.align;
        const engine::Rect ink = ink_box(frame());
        const engine::Vec2 centre = ink.center();
        EXPECT_NEAR((centre.x - box.x) / box.w, k.fx, 0.13f) << centre.x;
        EXPECT_NEAR((centre.y - box.y) / box.h, k.fy, 0.13f) << centre.y;
    }
}

TEST_F(UiRender, PreferredHeightIsTheHeightTheTextIsDrawnWith) {
    engine::set_text_measure(&renderer->text_measure());
    engine::GameObject& c = canvas();
    // Canvas units are two pixels here.
    auto& cv = *c.get_component<engine::Canvas>();
    cv.reference_resolution = {kWidth / 2.0f, kHeight / 2.0f};
    image("Panel", c, 0, 0, kWidth, kHeight, Color::white());
    engine::Text& t = text(c, "Skull\nSpine\nPelvis", {2, 1, 40, 30}, 5);
    const engine::Image img = frame();
    const float h = t.preferred_height() * 2;  // in pixels
    const engine::Rect ink = ink_box(img);
    const float top = (1 + 30) * 2;
    // Three lines of ink start near the top and end within the measured height.
    EXPECT_GE(ink.y, top - h - 1);
    EXPECT_GT(ink.h, h * 0.6f);
    EXPECT_LE(ink.y + ink.h, top + 1);

    engine::Text& wide = text(c, "a few words that wrap in a narrow box", {0, 0, 200, 10}, 5);
    engine::Text& narrow = text(c, "a few words that wrap in a narrow box", {0, 0, 30, 10}, 5);
    EXPECT_GT(narrow.preferred_height(), 2.5f * wide.preferred_height());
}

TEST_F(UiRender, AScrollViewClipsItsContent) {
    camera();
    engine::GameObject& c = canvas();
    engine::GameObject& view = rect("View", c, 20, 20, 40, 20);
    engine::UIImage& content = image("Content", view, -10, -10, 70, 60, {1, 0, 0, 1});
    view.add_component<engine::ScrollRect>().content = content.game_object().ref();
    const engine::Image img = frame();
    EXPECT_TRUE(near(pixel(img, 30, 30), {1, 0, 0, 1}));
    EXPECT_TRUE(near(pixel(img, 59, 39), {1, 0, 0, 1}));
    EXPECT_TRUE(near(pixel(img, 15, 15), kBackground)) << pixel(img, 15, 15);  // content, outside the view
    EXPECT_TRUE(near(pixel(img, 62, 45), kBackground));
}

// A text nothing of which can be seen (deep in its scroll view, on a panel off the screen) is
// laid out once it can be: it then shows as it would had it been in view from the first frame.
// One whose box is out of view but whose lines reach into it is drawn from the first.
TEST_F(UiRender, ATextComingIntoViewShowsAsThoughItHadBeenThereFromTheStart) {
    using engine::TextAlign;
    struct Case {
        const char* name;
        const char* text;
        TextAlign align;
        engine::Vec2 first, then;  // its box in the view, at the first frame and after
    };
    const Case cases[] = {
        {"a row scrolled up from far below", "Left femur", TextAlign::upper_left, {4, -3000}, {4, 4}},
        {"a row scrolled down from above", "Hyoid bone", TextAlign::middle_center, {4, 200}, {4, 4}},
        {"a panel slid in from the left", "Right tibia", TextAlign::lower_right, {-900, 4}, {4, 4}},
        {"lines reaching up from below the screen",
         "Skull\nSpine\nPelvis\nFemur\nTibia\nFoot",
         TextAlign::lower_left,
         {4, -30},
         {4, -30}},
        {"a long text wrapping down from above the screen",
         "The femur, the long bone of the thigh, runs from the hip to the knee",
         TextAlign::upper_left,
         {4, 46},
         {4, 46}},
    };
    engine::GameObject* previous = nullptr;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        if (previous) scene.destroy(*previous);
        engine::GameObject& c = canvas();
        previous = &c;
        engine::GameObject& view = rect("View", c, 8, 20, 80, 24);
        view.add_component<engine::ScrollRect>();
        image("Paper", view, 0, 0, 80, 24, Color::white());
        engine::Text& t = text(view, k.text, {k.first.x, k.first.y, 72, 8}, 8);
        t.alignment = k.align;
        frame();
        t.game_object().get_component<engine::RectTransform>()->anchored_position = k.then;
        const engine::Image seen = frame();

        // The same, drawn by a renderer that never saw the text elsewhere.
        renderer = std::make_unique<platform::FrameRenderer>(&ctx);
        std::string error;
        ASSERT_TRUE(renderer->init(&error)) << error;
        const engine::Image fresh = frame();
        int inside = 0, outside = 0;
        count_ink(seen, {8, 20, 80, 24}, inside, outside);
        EXPECT_GT(inside, 20);
        EXPECT_EQ(differing_pixels(seen, fresh, 0, 0, kWidth, kHeight), 0);
    }
}

TEST_F(UiRender, SpritesComeFromTheContentFoldersTheRightWayUp) {
    platform_test::ScratchFolder dir;
    engine::Image pic;
    pic.width = 2;
    pic.height = 2;
    pic.rgba = {255, 0, 0,   255, 255, 0, 0,   255,   // top row red
                0,   0, 255, 255, 0,   0, 255, 255};  // bottom row blue
    ASSERT_TRUE(platform::write_png(pic, dir / "pic.png"));
    ctx.content_roots = {dir.path()};
    engine::GameObject& c = canvas();
    image("With extension", c, 0, 0, 40, 40, Color::white()).sprite = "pic.png";
    image("Without", c, 50, 0, 40, 40, {1, 1, 1, 1}).sprite = "pic";
    image("Missing", c, 0, 50, 20, 10, {0, 1, 0, 1}).sprite = "nothing-here";
    const engine::Image img = frame();
    for (int x0 : {0, 50}) {
        EXPECT_GT(pixel(img, x0 + 20, 35).r, 0.9f) << x0;  // near the top: red
        EXPECT_GT(pixel(img, x0 + 20, 4).b, 0.9f) << x0;   // near the bottom: blue
    }
    EXPECT_TRUE(near(pixel(img, 10, 55), {0, 1, 0, 1}));  // a plain rectangle in its colour
}

// A frame 4 pixels wide around a white middle, stretched five times across and nearly twice up:
// with a border of 4 the frame stays 4 pixels wide on every side; without one it stretches
// with the picture.
TEST_F(UiRender, ABorderedSpriteKeepsItsEdgesAsItStretches) {
    platform_test::ScratchFolder dir;
    engine::Image pic;
    pic.width = pic.height = 16;
    pic.rgba.assign(16 * 16 * 4, 255);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if (x < 4 || x >= 12 || y < 4 || y >= 12) pic.rgba[size_t(y * 16 + x) * 4 + 1] = 0;  // magenta frame
    ASSERT_TRUE(platform::write_png(pic, dir / "frame.png"));
    ctx.content_roots = {dir.path()};
    engine::GameObject& c = canvas();
    auto& bordered = image("Bordered", c, 0, 0, 80, 30, Color::white());
    bordered.sprite = "frame";
    bordered.border = 4;
    image("Stretched", c, 0, 34, 80, 30, Color::white()).sprite = "frame";
    const engine::Image img = frame();
    auto frame_at = [&](int x, int y) { return pixel(img, x, y).g < 0.3f; };
    for (auto [x, y] : {std::pair{1, 15}, {78, 15}, {40, 1}, {40, 28}, {1, 1}, {78, 28}})
        EXPECT_TRUE(frame_at(x, y)) << "the frame at " << x << ", " << y;
    for (auto [x, y] : {std::pair{6, 15}, {73, 15}, {40, 6}, {40, 23}, {40, 15}})
        EXPECT_FALSE(frame_at(x, y)) << "the middle at " << x << ", " << y;
    EXPECT_TRUE(frame_at(12, 49)) << "without a border the frame is five times as wide";
}

TEST_F(UiRender, APictureDrawnSmallerThanItIsShowsItsAveragedColours) {
    // Stripes of 3 black and 5 white columns, 8 times over: drawn an eighth as wide, each pixel
    // covers one stripe pair, 5/8 white. Sampling the full picture alone would show the white
    // columns that fall under the pixels' centres; drawn at its size, it shows the columns.
    auto stripes = std::make_shared<engine::Image>();
    stripes->width = 64;
    stripes->height = 64;
    stripes->rgba.assign(64 * 64 * 4, 255);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            if (x % 8 < 3)
                for (int k = 0; k < 3; ++k) stripes->rgba[size_t(y * 64 + x) * 4 + size_t(k)] = 0;
    engine::GameObject& c = canvas();
    image("Small", c, 0, 0, 8, 8, Color::white()).picture = stripes;
    image("Full", c, 20, 0, 64, 64, Color::white()).picture = stripes;
    const engine::Image img = frame();
    for (int x = 1; x < 7; ++x) EXPECT_NEAR(pixel(img, x, 4).g, 5.0f / 8, 0.04f) << x;
    EXPECT_LT(pixel(img, 20 + 1, 30).g, 0.05f);  // a black column at full size
    EXPECT_GT(pixel(img, 20 + 5, 30).g, 0.95f);
}

// Content sprites share atlas pages (pages with smaller levels for those drawn smaller than they
// are, and a texture of its own with levels for one too large for those); pictures made at run
// time keep textures of their own. Either way a sprite must look the same: the same random picture drawn as both,
// side by side, at its size, enlarged and reduced. A sprite first drawn at its size lets go of
// its decoded picture once on its page, and reads it again when drawn reduced.
TEST_F(UiRender, ASpriteOnAnAtlasPageLooksAsOnATextureOfItsOwn) {
    platform_test::ScratchFolder dir;
    ctx.content_roots = {dir.path()};
    engine::GameObject* shown = nullptr;
    int k = 0;
    struct Case {
        int picture_side;
        std::vector<int> sides;  // drawn, in turn
    };
    // Drawn at 40, the larger picture is too large for a page with levels.
    for (const Case& c : {Case{32, {32, 40, 12, 5}}, Case{304, {40, 12}}}) {
        const int picture_side = c.picture_side;
        const auto noise = noise_picture(picture_side, 3);
        const std::string name = "noise" + std::to_string(picture_side);
        ASSERT_TRUE(platform::write_png(*noise, dir / (name + ".png")));
        for (const int side : c.sides) {
            if (shown) shown->set_active(false);
            engine::GameObject& layer = canvas(++k);
            shown = &layer;
            image("Sprite", layer, 2, 2, float(side), float(side), Color::white()).sprite = name;
            image("Picture", layer, 48, 2, float(side), float(side), Color::white()).picture = noise;
            frame();  // a frame tells which pictures are drawn smaller than they are
            const engine::Image img = frame();
            int worst = 0;
            for (int y = 2; y < 2 + side; ++y)
                for (int x = 0; x < side; ++x) {
                    const Rgb a = pixel(img, 2 + x, y), b = pixel(img, 48 + x, y);
                    for (float d : {a.r - b.r, a.g - b.g, a.b - b.b})
                        worst = std::max(worst, int(std::lround(std::fabs(d) * 255)));
                }
            EXPECT_LE(worst, 1) << "a picture " << picture_side << " pixels wide drawn " << side << " wide";
        }
    }
}

// Glyphs, a sprite on a page, one on a page with levels and a picture with a texture of its own,
// in turns: drawn in one call, each must look exactly as it does drawn alone.
TEST_F(UiRender, PicturesAndTextOfEveryKindOfPageDrawInOneCallAsEachDoesAlone) {
    platform_test::ScratchFolder dir;
    ctx.content_roots = {dir.path()};
    const auto noise16 = noise_picture(16, 5), noise32 = noise_picture(32, 7);
    ASSERT_TRUE(platform::write_png(*noise16, dir / "noise16.png"));
    ASSERT_TRUE(platform::write_png(*noise32, dir / "noise32.png"));
    engine::GameObject& c = canvas();
    std::vector<engine::GameObject*> parts;
    auto& panel = image("Panel", c, 0, 0, float(kWidth), 24, {1, 1, 1, 1});
    parts.push_back(&panel.game_object());
    parts.push_back(&text(c, "Ag", {2, 2, 30, 20}, 14).game_object());
    parts.push_back(&image("On a page", c, 34, 30, 16, 16, Color::white()).game_object());
    parts.back()->get_component<engine::UIImage>()->sprite = "noise16";
    parts.push_back(&image("With levels", c, 52, 30, 12, 12, Color::white()).game_object());
    parts.back()->get_component<engine::UIImage>()->sprite = "noise32";
    parts.push_back(&image("Own", c, 66, 30, 16, 16, Color::white()).game_object());
    parts.back()->get_component<engine::UIImage>()->picture = noise16;
    parts.push_back(&text(c, "yo", {40, 2, 30, 20}, 14).game_object());
    frame();
    const engine::Image together = frame();
    EXPECT_EQ(renderer->draw_calls() - renderer->scene_renderer().draw_calls(), 1) << "the interface in one call";
    for (size_t k = 1; k < parts.size(); ++k) {
        for (size_t j = 1; j < parts.size(); ++j) parts[j]->set_active(j == k);
        frame();
        const engine::Image alone = frame();
        const engine::Rect r = parts[k]->get_component<engine::RectTransform>()->screen_rect();
        EXPECT_EQ(differing_pixels(together, alone, int(r.x), int(r.y), int(r.x + r.w), int(r.y + r.h)), 0)
            << parts[k]->name();
    }
}

// A sprite too large for the page in use starts a page after the first frame: the pages' texture
// grows, and what its pages held before is drawn as it was.
TEST_F(UiRender, APageAddedAfterTheFirstFrameKeepsWhatThePagesHeld) {
    platform_test::ScratchFolder dir;
    ctx.content_roots = {dir.path()};
    const auto small = noise_picture(32, 9), large = noise_picture(1000, 11);
    ASSERT_TRUE(platform::write_png(*small, dir / "small.png"));
    ASSERT_TRUE(platform::write_png(*large, dir / "large.png"));
    engine::GameObject& c = canvas();
    image("Small", c, 2, 30, 32, 32, Color::white()).sprite = "small";
    text(c, "Ag", {2, 2, 30, 20}, 14);
    const engine::Image before = frame();
    // Only its lower left corner is on screen.
    auto& big = image("Large", c, 60, -970, 1000, 1000, Color::white());
    big.sprite = "large";
    const engine::Image after = frame();
    big.sprite.clear();
    big.picture = large;
    const engine::Image own = frame();
    EXPECT_EQ(differing_pixels(after, before, 0, 0, 60, kHeight), 0) << "what the pages held before";
    EXPECT_EQ(differing_pixels(after, own, 60, 0, kWidth, kHeight), 0) << "the large sprite";
    EXPECT_FALSE(near(pixel(after, 70, 10), kBackground)) << "the large sprite is drawn";
}

// A panel under a large cover, and a see-through quad over both: what only an opaque cover hides
// may be left out of the panel, and the picture stays what blending them all in turn makes.
TEST_F(UiRender, APanelUnderALargeCoverShowsWhereverTheCoverLetsItThrough) {
    platform_test::ScratchFolder dir;
    ctx.content_roots = {dir.path()};
    engine::Image half;  // opaque green on its right half, clear on its left
    half.width = half.height = 16;
    half.rgba.assign(16 * 16 * 4, 0);
    for (int y = 0; y < 16; ++y)
        for (int x = 8; x < 16; ++x) {
            uint8_t* t = &half.rgba[size_t(y * 16 + x) * 4];
            t[1] = t[3] = 255;
        }
    ASSERT_TRUE(platform::write_png(half, dir / "half.png"));
    auto over = [](Color top, float a, Color under) {
        return Color{top.r * a + under.r * (1 - a), top.g * a + under.g * (1 - a), top.b * a + under.b * (1 - a), 1};
    };
    const Color green{0, 1, 0, 1}, blue{0, 0, 1, 1};
    // What the panel shows alone; the left and right halves of the cover over it.
    struct Case {
        const char* what;
        float alpha;
        const char* sprite;
        std::function<Color(Color)> left, right;
    };
    auto covered = [&](float a) { return [=](Color panel) { return over(green, a, panel); }; };
    auto through = [](Color panel) { return panel; };
    for (const Case& c : {Case{"opaque", 1, "", covered(1), covered(1)},
                          Case{"nearly opaque", 0.99f, "", covered(0.99f), covered(0.99f)},
                          Case{"clear on the left", 1, "half", through, covered(1)}}) {
        engine::GameObject& layer = canvas();
        image("Panel", layer, 0, 0, float(kWidth), float(kHeight), {1, 0, 0, 0.9f});
        image("Cover", layer, 8, 4, 80, 56, {c.sprite[0] ? 1 : 0.0f, 1, c.sprite[0] ? 1 : 0.0f, c.alpha}).sprite =
            c.sprite;
        // Large as well, so that drawn after the cover it must not be taken for hidden by it.
        image("Over", layer, 32, 0, 64, 64, {0, 0, 1, 0.5f});
        const engine::Image img = frame();
        const Rgb p = pixel(img, 1, 1);
        const Color panel{p.r, p.g, p.b, 1};
        EXPECT_GT(panel.r, 0.8f) << "the panel alone";
        const Color under_over = over(blue, 0.5f, c.right(panel)), beside_over = over(blue, 0.5f, panel);
        const struct {
            int x, y;
            Color expected;
        } checks[] = {{8, 4, c.left(panel)}, {8, 59, c.left(panel)}, {20, 30, c.left(panel)}, {87, 4, under_over},
                      {87, 59, under_over},  {70, 30, under_over},   {7, 30, panel},          {20, 3, panel},
                      {20, 60, panel},       {88, 30, beside_over},  {40, 3, beside_over},    {40, 60, beside_over}};
        for (const auto& k : checks)
            EXPECT_TRUE(near(pixel(img, k.x, k.y), k.expected))
                << c.what << " at " << k.x << ", " << k.y << ": " << pixel(img, k.x, k.y);
        layer.set_active(false);
    }
}

TEST_F(UiRender, AButtonDarkensWhilePressedAndFadesWhenItCannotBePressed) {
    engine::GameObject& c = canvas();
    engine::UIImage& a = image("Pressed", c, 0, 0, 40, 40, Color::white());
    a.game_object().add_component<engine::Button>();
    engine::UIImage& b = image("Off", c, 50, 0, 40, 40, Color::white());
    b.game_object().add_component<engine::Button>().interactable = false;
    image("Plain", c, 0, 45, 40, 15, Color::white());
    scene.input().touch_down(0, {20, 20});
    const engine::Image img = frame();
    EXPECT_TRUE(near(pixel(img, 20, 20), {0.78f, 0.78f, 0.78f, 1}, 0.02f)) << pixel(img, 20, 20);
    EXPECT_TRUE(near(pixel(img, 70, 20), {0.39f, 0.39f, 0.39f, 1}, 0.02f)) << pixel(img, 70, 20);
    EXPECT_TRUE(near(pixel(img, 20, 50), {1, 1, 1, 1}));
    scene.input().touch_up(0, {20, 20});
    frame();
    EXPECT_TRUE(near(pixel(frame(), 20, 20), {1, 1, 1, 1}));
}

TEST_F(UiRender, ASliderHandleIsDrawnAndFoundAtItsValue) {
    engine::GameObject& c = canvas();
    engine::UIImage& track = image("Track", c, 8, 20, 80, 8, {0.3f, 0.3f, 0.3f, 1});
    engine::GameObject& area = rect("Area", track.game_object(), 0, 0, 0, 0);
    auto& ar = *area.get_component<engine::RectTransform>();
    ar.anchor_min = {0, 0};
    ar.anchor_max = {1, 1};
    engine::UIImage& handle = image("Handle", area, 0, 0, 6, 16, {1, 1, 0, 1});
    auto& hr = *handle.game_object().get_component<engine::RectTransform>();
    hr.anchor_min = {0, 0};
    hr.anchor_max = {0, 1};
    hr.pivot = {0.5f, 0.5f};
    hr.size_delta = {6, 8};
    auto& slider = track.game_object().add_component<engine::Slider>();
    slider.handle = handle.game_object().ref();
    slider.value = 0.75f;
    const engine::Image img = frame();
    const float x = 8 + 80 * 0.75f;
    EXPECT_TRUE(near(pixel(img, int(x), 24), {1, 1, 0, 1})) << pixel(img, int(x), 24);
    EXPECT_FALSE(near(pixel(img, 12, 24), {1, 1, 0, 1}));
    auto hits = scene.events().raycast({x, 24});
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front(), &handle.game_object());
}

TEST_F(UiRender, AFocusedInputFieldShowsACaret) {
    engine::GameObject& c = canvas();
    engine::UIImage& field = image("Field", c, 4, 20, 88, 24, Color::white());
    engine::Text& t = text(field.game_object(), "", {4, 2, 80, 20}, 12);
    t.alignment = engine::TextAlign::middle_left;
    auto& f = field.game_object().add_component<engine::InputField>();
    f.text_component = t.game_object().ref();
    const engine::Rect box{8, 22, 80, 20};
    int inside = 0, outside = 0;
    count_ink(frame(), box, inside, outside);
    EXPECT_EQ(inside, 0);
    EXPECT_FALSE(renderer->blinks());
    f.focused = true;
    count_ink(frame(), box, inside, outside);
    EXPECT_GT(inside, 5);
    EXPECT_LT(ink_box(frame()).x, 12);  // at the start of the empty field
    EXPECT_TRUE(renderer->blinks()) << "a window waiting for events must still wake to blink the caret";
}

// The list is built in one walk down the tree, each element placed, faded and clipped from its
// parent's values: every one must come out as the engine's own functions work it out from the
// root (the rectangle the ray cast uses, the chain of group alphas, the scroll views above),
// through a scaled canvas, a holder with no rectangle, nested scroll views and a nested canvas.
TEST_F(UiRender, EachElementIsPlacedFadedAndClippedAsTheEngineWorksItOut) {
    engine::GameObject& root = canvas();
    root.get_component<engine::Canvas>()->reference_resolution = {80, 50};  // a scale that is not 1
    engine::GameObject& panel = rect("Panel", root, 3.3f, 2.7f, 70.1f, 50.3f);
    panel.add_component<engine::CanvasGroup>().alpha = 0.7f;
    engine::GameObject& holder = scene.create("Holder", &panel);  // no rectangle of its own
    engine::GameObject& loose = rect("Loose", holder, 5.1f, 6.2f, 10.3f, 7.7f);
    loose.add_component<engine::CanvasGroup>().alpha = 0.9f;
    engine::UIImage& a = loose.add_component<engine::UIImage>();
    engine::GameObject& outer = rect("Outer view", panel, 1.7f, 1.3f, 40.1f, 30.6f);
    outer.add_component<engine::ScrollRect>();
    engine::GameObject& inner = rect("Inner view", outer, 9.9f, -3.1f, 40.3f, 20.2f);
    inner.add_component<engine::ScrollRect>();
    inner.add_component<engine::CanvasGroup>().alpha = 0.6f;
    engine::GameObject& row = rect("Row", inner, 2.2f, 3.3f, 50.5f, 8.1f);
    row.add_component<engine::CanvasGroup>().alpha = 0.55f;
    engine::UIImage& b = image("Cell", row, 1.1f, 0.4f, 60.2f, 6.3f, Color::white());
    engine::GameObject& nested = rect("Nested canvas", panel, 30, 20, 10, 10);
    nested.add_component<engine::Canvas>();
    engine::UIImage& c = image("Badge", nested, 4.4f, 3.3f, 12.1f, 9.9f, Color::white());
    a.color = {0.2f, 1, 1, 1};
    b.color = {0.4f, 1, 1, 0.8f};
    c.color = {0.6f, 1, 1, 1};

    platform::UiDrawList list;
    platform::build_ui_draw_list(scene, renderer->ui_assets(), list);
    struct Expect {
        const engine::UIImage* image;
        std::optional<engine::Rect> clip;
    };
    const engine::Rect outer_view = outer.get_component<engine::ScrollRect>()->view_rect();
    const engine::Rect inner_view = inner.get_component<engine::ScrollRect>()->view_rect();
    for (const Expect& e :
         {Expect{&a, std::nullopt}, Expect{&b, inner_view.intersect(outer_view)}, Expect{&c, std::nullopt}}) {
        const engine::GameObject& o = e.image->game_object();
        SCOPED_TRACE(o.name());
        auto v = std::find_if(list.vertices.begin(), list.vertices.end(),
                              [&](const platform::UiVertex& x) { return x.r == e.image->color.r; });
        ASSERT_NE(v, list.vertices.end());
        const engine::Rect r = o.get_component<engine::RectTransform>()->screen_rect();
        EXPECT_EQ(v->x, r.x);
        EXPECT_EQ(v->y, r.y);
        EXPECT_EQ(v[2].x, r.x + r.w);
        EXPECT_EQ(v[2].y, r.y + r.h);
        EXPECT_EQ(v->a, e.image->color.a * engine::effective_alpha(o));
        const auto first = uint32_t(v - list.vertices.begin());
        auto cmd = std::find_if(list.commands.begin(), list.commands.end(), [&](const platform::UiDrawCommand& d) {
            return first >= d.first && first < d.first + d.count;
        });
        ASSERT_NE(cmd, list.commands.end());
        ASSERT_EQ(cmd->clipped, e.clip.has_value());
        if (e.clip) {
            EXPECT_EQ(cmd->clip.x, e.clip->x);
            EXPECT_EQ(cmd->clip.y, e.clip->y);
            EXPECT_EQ(cmd->clip.w, e.clip->w);
            EXPECT_EQ(cmd->clip.h, e.clip->h);
        }
    }
}

// The list remembers each object's components between frames; one that gains a component, or
// an object made where a destroyed one was, must be drawn as it is now.
TEST_F(UiRender, AnElementIsDrawnWithTheComponentsItHasNow) {
    engine::GameObject& root = canvas();
    engine::GameObject& panel = rect("Panel", root, 10, 10, 40, 30);
    image("Picture", panel, 2, 2, 20, 10, {0.5f, 0.5f, 0.5f, 1});
    platform::UiDrawList list;
    auto alpha_of_first = [&] {
        platform::build_ui_draw_list(scene, renderer->ui_assets(), list);
        return list.vertices.empty() ? -1.0f : list.vertices.front().a;
    };
    EXPECT_EQ(alpha_of_first(), 1.0f);
    panel.add_component<engine::CanvasGroup>().alpha = 0.5f;
    EXPECT_EQ(alpha_of_first(), 0.5f);
    engine::UIImage& own = panel.add_component<engine::UIImage>();  // now the panel draws too
    own.color = {1, 0, 0, 1};
    platform::build_ui_draw_list(scene, renderer->ui_assets(), list);
    ASSERT_EQ(list.vertices.size(), 12u);
    EXPECT_EQ(list.vertices.front().r, 1.0f);
    // Objects made anew, over and over where others were destroyed, each show what they hold.
    for (int i = 0; i < 20; ++i) {
        scene.destroy(*panel.children().front());
        scene.step(0);
        if (i % 2 == 0) {
            image("Again", panel, 2, 2, 20, 10, {0.25f, 0.5f, 0.5f, 1});
            platform::build_ui_draw_list(scene, renderer->ui_assets(), list);
            ASSERT_EQ(list.vertices.size(), 12u);
            EXPECT_EQ(list.vertices[6].r, 0.25f);
        } else {
            rect("Empty", panel, 2, 2, 20, 10);
            platform::build_ui_draw_list(scene, renderer->ui_assets(), list);
            EXPECT_EQ(list.vertices.size(), 6u);
        }
    }
}

TEST(UiDrawList, QuadsOfOneTextureAndClipShareADrawCommand) {
    platform::UiDrawList list;
    const engine::Rect a{0, 0, 10, 10}, clip{0, 0, 5, 5};
    list.quad(a, Color::white(), 0, std::nullopt);
    list.quad(a, Color::white(), 0, std::nullopt);
    list.quad(a, Color::white(), 3, std::nullopt);
    list.quad(a, Color::white(), 3, clip);
    list.quad(a, Color::white(), 3, clip);
    list.quad(a, Color::clear(), 3, clip);  // invisible: nothing added
    ASSERT_EQ(list.commands.size(), 3u);
    EXPECT_EQ(list.commands[0].count, 12u);
    EXPECT_EQ(list.commands[1].count, 6u);
    EXPECT_EQ(list.commands[2].count, 12u);
    EXPECT_TRUE(list.commands[2].clipped);
    EXPECT_EQ(list.vertices.size(), 30u);
}

// Quads that cannot reach a pixel are left out: wholly off the screen, or wholly outside their
// clip as the scissor rounds it to whole pixels. A quad that reaches a single pixel stays.
TEST(UiDrawList, QuadsThatReachNoPixelAreLeftOut) {
    struct Case {
        const char* name;
        engine::Rect quad;
        std::optional<engine::Rect> clip;
        bool kept;
    };
    const engine::Rect clip{10.4f, 10.4f, 20.2f, 20.2f};  // reaches pixels 10 to 30
    const Case cases[] = {
        {"on the screen", {5, 5, 10, 10}, std::nullopt, true},
        {"partly off the left edge", {-5, 5, 6, 10}, std::nullopt, true},
        {"wholly left of the screen", {-20, 5, 20, 10}, std::nullopt, false},
        {"wholly above the screen", {5, 64, 10, 10}, std::nullopt, false},
        {"wholly right of the screen", {96, 5, 10, 10}, std::nullopt, false},
        {"in its clip", {12, 12, 4, 4}, clip, true},
        {"in the clip's rounded pixels", {30, 12, 0.3f, 4}, clip, true},
        {"wholly below its clip", {12, 0, 4, 10}, clip, false},
        {"wholly right of its clip", {31, 12, 4, 4}, clip, false},
        {"in its clip, which lies off the screen", {100, 12, 4, 4}, engine::Rect{90, 0, 40, 40}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::UiDrawList list;
        list.visible = engine::Rect{0, 0, 96, 64};
        list.quad(c.quad, Color::white(), 0, c.clip);
        EXPECT_EQ(list.vertices.size(), c.kept ? 6u : 0u);
    }
}

}  // namespace
}  // namespace render_test
