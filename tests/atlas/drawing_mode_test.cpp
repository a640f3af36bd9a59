// Drawing mode: entering and leaving, strokes from the primary pointer, keys, and the tools
// toggle.
#include <gtest/gtest.h>

#include "engine/ui/widgets.hpp"
#include "tests/support/drawing_fixture.hpp"

namespace {

using drawtest::Fixture;
using engine::Vec2;

// Entering through hidek swaps the normal interface for the drawing panel and the watermark. It
// also sets panel_on_screen, the same flag that refuses entry in the next test.
TEST(DrawingMode, EnteringHidesTheInterfaceFreezesTheCameraAndMarksAPanel) {
    Fixture f;
    EXPECT_FALSE(f.active("drawingpanel")) << "hidden at creation";
    EXPECT_FALSE(f.drawing().canwrite);
    f.drawing().hidek();
    EXPECT_TRUE(f.drawing().canwrite);
    EXPECT_TRUE(f.active("drawingpanel"));
    EXPECT_TRUE(f.active("watermark"));
    EXPECT_FALSE(f.active("Canvas"));
    EXPECT_FALSE(f.orbit().enabled());
    EXPECT_TRUE(f.game().panel_on_screen);

    // A frozen camera neither turns nor glides while a stroke is dragged.
    const engine::Quat before = f.obj("CameraSystem").transform().rotation();
    f.scene->input().touch_down(0, {600, 300});
    f.frame();
    // Ten moves of 20 pixels make a drag of 200 pixels, which would visibly turn a camera that was
    // still listening.
    for (int i = 1; i <= 10; ++i) {
        f.scene->input().touch_move(0, {600.0f + 20 * i, 300});
        f.frame();
    }
    f.scene->input().touch_up(0, {800, 300});
    f.frame();
    EXPECT_EQ(f.obj("CameraSystem").transform().rotation(), before);
    EXPECT_EQ(f.drawing().lines.size(), 1u) << "the first touch is the primary pointer";
}

TEST(DrawingMode, EnteringIsRefusedUnderAFullPanelTheWhiteLabelOrTheAnimationView) {
    for (const char* blocker : {"panel", "whiteLabel", "animation_Panel"}) {
        SCOPED_TRACE(blocker);
        Fixture f;
        // The first blocker is a flag on the game object. The other two block by being present in
        // the scene under their names.
        if (std::string(blocker) == "panel")
            f.game().panel_on_screen = true;
        else
            f.scene->create(blocker);
        f.drawing().hidek();
        // A refusal must leave nothing half done: no panel shown, the interface still there and
        // the camera still running.
        EXPECT_FALSE(f.drawing().canwrite);
        EXPECT_FALSE(f.active("drawingpanel"));
        EXPECT_TRUE(f.active("Canvas"));
        EXPECT_TRUE(f.orbit().enabled());
    }
}

TEST(DrawingMode, LeavingDiscardsTheStrokesAndRestoresEverything) {
    Fixture f;
    // Set to true beforehand, so that its reset on leaving can be seen.
    f.obj("SideMenuInOut").get_component<atlas::viewpanhide>()->conviewd = true;
    f.drawing().hidek();
    f.stroke({10, 10}, {50, 50});
    ASSERT_EQ(f.drawing().lines.size(), 1u);
    // Leaving undoes the changes of hidek and also drops the strokes, so a drawing does not
    // survive until the mode is entered again.
    f.drawing().ExitDroing();
    EXPECT_FALSE(f.drawing().canwrite);
    EXPECT_TRUE(f.drawing().lines.empty());
    EXPECT_TRUE(f.active("Canvas"));
    EXPECT_FALSE(f.active("watermark"));
    EXPECT_FALSE(f.active("drawingpanel"));
    EXPECT_TRUE(f.orbit().enabled());
    EXPECT_FALSE(f.game().panel_on_screen);
    EXPECT_FALSE(f.obj("SideMenuInOut").get_component<atlas::viewpanhide>()->conviewd);
    // Off, presses draw nothing; entering again starts with an empty drawing.
    f.stroke({10, 10}, {50, 50});
    EXPECT_TRUE(f.drawing().lines.empty());
    f.drawing().hidek();
    EXPECT_TRUE(f.drawing().lines.empty());
}

TEST(DrawingMode, APressStartsAStrokeAndEachMoveAddsOnePoint) {
    Fixture f;
    f.drawing().hidek();
    f.press({100, 100});
    ASSERT_EQ(f.drawing().lines.size(), 1u);
    // The press stores its position twice, which gives the stroke a first segment even without
    // movement.
    EXPECT_EQ(f.drawing().lines[0].points, (std::vector<Vec2>{{100, 100}, {100, 100}})) << "the press alone";
    f.move({100.000001f, 100});  // below 1e-5 pixels: no point
    EXPECT_EQ(f.drawing().lines[0].points.size(), 2u);
    f.move({110, 100});
    f.move({120, 105});
    // A frame without movement adds no point, so holding still does not make the stroke grow.
    f.frame();  // held still
    f.release();
    EXPECT_EQ(f.drawing().lines[0].points, (std::vector<Vec2>{{100, 100}, {100, 100}, {110, 100}, {120, 105}}));

    // A tap without movement leaves a stroke of two equal points: a dot.
    f.press({300, 300});
    f.release();
    ASSERT_EQ(f.drawing().lines.size(), 2u);
    EXPECT_EQ(f.drawing().lines[1].points, (std::vector<Vec2>{{300, 300}, {300, 300}}));
}

TEST(DrawingMode, KeysSetTheNextStrokeOnlyWhenThePointerIsUp) {
    Fixture f;
    f.drawing().hidek();
    f.press({10, 10});
    // The key goes down and up again while the pointer is held. It must be up before the release,
    // or it could still be read afterwards.
    f.scene->input().key("3", true);
    f.move({20, 20});  // held: keys are not read
    f.scene->input().key("3", false);
    f.release();
    EXPECT_EQ(f.drawing().lineSize, 5);
    // With the pointer up, both keys are read, one for the size and one for the colour, and they
    // apply to strokes started later.
    f.key("3");
    f.key("Q");
    f.stroke({30, 30}, {40, 40});
    ASSERT_EQ(f.drawing().lines.size(), 2u);
    EXPECT_EQ(f.drawing().lines[0].lineSize, 5) << "earlier strokes keep their size";
    EXPECT_EQ(f.drawing().lines[1].lineSize, 15);
    EXPECT_EQ(f.drawing().lines[1].lineColor, atlas::stroke_colour(9, 112, 84));

    // A size of 0 marks a row that tests a colour. In rows with a size the colour is left empty
    // and not compared.
    struct Case {
        const char* key;
        int size;
        engine::Color colour;
    };
    const Case cases[] = {
        {"1", 1, {}},
        {"2", 5, {}},
        {"3", 15, {}},
        {"E", 0, atlas::stroke_colour(101, 153, 255)},
        {"A", 0, atlas::stroke_colour(255, 153, 0)},
        {"S", 0, atlas::stroke_colour(255, 0, 250)},
        {"D", 0, atlas::stroke_colour(0, 0, 0)},
    };
    // The settings carry over from row to row. After the last row the size is still 15, from key
    // 3, and the colour is the black of key D.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        f.key(c.key);
        if (c.size)
            EXPECT_EQ(f.drawing().lineSize, c.size);
        else
            EXPECT_EQ(f.drawing().lineColor, c.colour);
    }
    // Only the first key of the list counts when several go down together.
    f.scene->input().key("1", true);
    f.scene->input().key("Q", true);
    f.frame();
    EXPECT_EQ(f.drawing().lineSize, 1);
    EXPECT_EQ(f.drawing().lineColor, atlas::stroke_colour(0, 0, 0));
}

TEST(DrawingMode, SpaceClearsAndDrawingGoesOn) {
    Fixture f;
    f.drawing().hidek();
    f.stroke({10, 10}, {20, 20});
    f.stroke({30, 30}, {40, 40});
    // Space empties the list of strokes but leaves the mode on, unlike ExitDroing, which does
    // both.
    f.key("Space");
    EXPECT_TRUE(f.drawing().lines.empty());
    EXPECT_TRUE(f.drawing().canwrite);
    f.stroke({50, 50}, {60, 60});
    EXPECT_EQ(f.drawing().lines.size(), 1u);
}

TEST(DrawingMode, ColourButtonsGiveTheirColoursWithAlphaOver255) {
    Fixture f;
    f.drawing().hidek();
    // The alpha passes through the same division by 255 as the other channels, so an alpha of 1
    // becomes 1/255, about 0.004. The green of 130 becomes about 0.51.
    f.drawing().colororange();
    EXPECT_EQ(f.drawing().lineColor, (engine::Color{1, 130.0f / 255, 0, 1.0f / 255}));
    f.drawing().colorogreen();
    EXPECT_EQ(f.drawing().lineColor, (engine::Color{200.0f / 255, 1, 0, 1.0f / 255}));
    f.drawing().colorpink();
    EXPECT_EQ(f.drawing().lineColor, (engine::Color{1, 0, 250.0f / 255, 1.0f / 255}));
    // The colour buttons are hidden by shareon and brought back by shareoff.
    f.drawing().shareon();
    EXPECT_FALSE(f.active("Colours"));
    f.drawing().shareoff();
    EXPECT_TRUE(f.active("Colours"));
}

TEST(DrawingMode, StrokesAreDrawnAfterRenderingInOrderWithTheLineMaterial) {
    Fixture f;
    f.frame();
    EXPECT_TRUE(f.scene->batch().primitives().empty()) << "nothing while the mode is off";
    f.drawing().hidek();
    f.stroke({10, 10}, {50, 10});
    // A different colour for the second stroke makes the drawing order readable from the vertices.
    f.key("D");
    f.stroke({10, 30}, {50, 30});
    const auto& prims = f.scene->batch().primitives();
    // Several frames have run by now, yet there are four primitives, so the batch holds the last
    // frame alone and does not accumulate.
    ASSERT_EQ(prims.size(), 4u) << "joints and segments of each stroke";
    ASSERT_TRUE(f.drawing().lineMaterial) << "made on the first draw";
    for (const auto& p : prims) EXPECT_EQ(p.material, f.drawing().lineMaterial);
    // Primitives 0 and 1 belong to the first stroke, so index 2 is where the second begins. Its
    // first vertex must be black.
    EXPECT_EQ(f.scene->batch().vertices()[prims[2].first].color, atlas::stroke_colour(0, 0, 0));
    // Recording the same strokes again reuses the storage of the frame before.
    const auto* storage = f.scene->batch().vertices().data();
    f.frame();
    // The same address means that the vertex array was not allocated anew.
    EXPECT_EQ(f.scene->batch().vertices().data(), storage);
}

TEST(DrawingTools, TheToggleShowsAndHidesTheToolsAndTintsItsButton) {
    Fixture f;
    auto& toggle = *f.obj("DrawToggle").get_component<atlas::drawbtn>();
    auto& image = *f.obj("DrawToggle").get_component<engine::UIImage>();
    // The flag reads the other way round from what one might expect: true means that the tools are
    // hidden, and a click that shows them makes it false.
    EXPECT_TRUE(toggle.clicked);
    auto& layers = *f.obj("layerSideMenuInOut").get_component<atlas::layermenu_script>();
    toggle.click();
    EXPECT_FALSE(toggle.clicked);
    EXPECT_TRUE(f.active("DrawTools"));
    EXPECT_EQ(image.color, atlas::kHighlight);
    // Once the tools are shown, the layer side menu must not be marked as open.
    EXPECT_FALSE(layers.conviewd);
    toggle.click();
    EXPECT_TRUE(toggle.clicked);
    EXPECT_FALSE(f.active("DrawTools"));
    // White is the untinted state, so the second click returns the button to its normal look.
    EXPECT_EQ(image.color, engine::Color::white());
}

}  // namespace
