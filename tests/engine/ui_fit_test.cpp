// Boxes that grow with their text, and runs of boxes that keep apart as they grow. Without a
// font engine a text's size is estimated: a character is half the font size wide, a line 1.15
// font sizes tall, the font size never under the canvas's least text size.
#include <gtest/gtest.h>

#include "engine/scene.hpp"
#include "engine/ui/rect.hpp"
#include "engine/ui/stack.hpp"
#include "engine/ui/text_fit.hpp"
#include "engine/ui/widgets.hpp"

using namespace engine;

namespace {

// A canvas at half scale whose least text is 10 pixels: 20 canvas units.
struct Ui {
    Scene scene;
    GameObject* canvas;
    Ui() {
        scene.set_screen_size(500, 500);
        canvas = &scene.create("Canvas");
        auto& c = canvas->add_component<Canvas>();
        c.reference_resolution = {1000, 1000};
        c.min_text_pixels = 10;
    }
    // A box whose lower-left corner stands at `pos` from its parent's top left.
    RectTransform& box(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size, Vec2 pivot = {0, 1}) {
        GameObject& o = scene.create(name, parent ? parent : canvas);
        auto& r = o.add_component<RectTransform>();
        r.anchor_min = r.anchor_max = {0, 1};
        r.pivot = pivot;
        r.anchored_position = pos;
        r.size_delta = size;
        return r;
    }
    Text& text(RectTransform& r, const std::string& value, int size) {
        auto& t = r.game_object().add_component<Text>();
        t.text = value;
        t.font_size = size;
        return t;
    }
};

}  // namespace

TEST(TextFit, TheBoxGrowsToTheTextAtTheLeastTextSizeAndBackWhenItShrinks) {
    struct Case {
        const char* text;
        int font_size;
        bool width;
        float max_width;
        Vec2 size;  // in canvas units, the box designed 100 x 30
    } cases[] = {
        {"Male", 30, true, 0, {100, 34.5f}},              // fits across; one line of 30 is 34.5 tall
        {"Male", 10, true, 0, {100, 30}},                 // the floor makes it 20 units: still fits
        {"Female", 10, true, 0, {100, 30}},               // six characters of 20: 60 wide
        {"Female label", 10, true, 0, {121, 30}},         // wider than the box: one unit of slack
        {"Female label", 10, false, 0, {100, 46}},        // the box keeps its width, the text wraps
        {"Female label text", 10, true, 120, {120, 46}},  // widens no further than it may, then wraps
    };
    for (const Case& c : cases) {
        Ui ui;
        RectTransform& r = ui.box("Box", nullptr, {0, 0}, {100, 30});
        ui.text(r, c.text, c.font_size);
        auto& fit = r.game_object().add_component<TextFit>();
        fit.width = c.width;
        fit.max_width = c.max_width;
        fit.fit();
        EXPECT_NEAR(r.size().x, c.size.x, 0.01f) << c.text;
        EXPECT_NEAR(r.size().y, c.size.y, 0.01f) << c.text;
        EXPECT_EQ(r.size_delta, Vec2(100, 30)) << "the design stays as written";
    }

    // A text that shrinks gives the room back.
    Ui ui;
    RectTransform& r = ui.box("Box", nullptr, {0, 0}, {100, 30});
    Text& t = ui.text(r, "A much longer label", 10);
    auto& fit = r.game_object().add_component<TextFit>();
    fit.width = true;
    fit.fit();
    EXPECT_GT(r.size().x, 100);
    t.text = "Short";
    fit.fit();
    EXPECT_EQ(r.size(), Vec2(100, 30));
}

TEST(TextFit, AnInsetTextKeepsItsPaddingAndTheBoxGrowsAboutItsPivot) {
    Ui ui;
    // A button anchored by its lower right corner, its label inset 44 on the left and 8 on the
    // right, as an icon button has.
    RectTransform& button = ui.box("Button", nullptr, {400, -400}, {124, 46}, {1, 0});
    GameObject& label = ui.scene.create("Label", &button.game_object());
    auto& lr = label.add_component<RectTransform>();
    lr.anchor_min = {0, 0};
    lr.anchor_max = {1, 1};
    lr.anchored_position = {18, 0};
    lr.size_delta = {-52, 0};
    auto& t = label.add_component<Text>();
    t.text = "Magnifying glass";  // 16 characters of 20 units: 160 wide
    t.font_size = 10;
    auto& fit = button.game_object().add_component<TextFit>();
    fit.texts = {label.ref()};
    fit.width = true;
    fit.fit();
    EXPECT_NEAR(lr.size().x, 161, 0.01f);
    EXPECT_NEAR(button.size().x, 161 + 52, 0.01f);
    // Its right edge stays where it was designed: the box grew leftwards.
    const Rect sr = button.screen_rect();
    EXPECT_NEAR(sr.x + sr.w, 200, 0.01f);
}

TEST(Stack, ItemsKeepTheirDesignedGapsAsTheOnesBeforeThemGrow) {
    Ui ui;
    // A caption over a name, 6 units apart, and the panel that holds them; a second panel
    // stands 12 units under it.
    RectTransform& panel = ui.box("Panel", nullptr, {16, -16}, {300, 80});
    RectTransform& caption = ui.box("Caption", &panel.game_object(), {10, -10}, {200, 24});
    Text& t = ui.text(caption, "Short", 10);
    caption.game_object().add_component<TextFit>();
    RectTransform& name = ui.box("Name", &panel.game_object(), {10, -40}, {200, 30});
    auto& inner = panel.game_object().add_component<Stack>();
    RectTransform& next = ui.box("Next", nullptr, {16, -108}, {300, 200});
    auto& outer = ui.canvas->add_component<Stack>();
    outer.items = {panel.game_object().ref(), next.game_object().ref()};
    outer.hold = false;

    // Nothing grew: nothing moves, and the panel keeps its size.
    outer.arrange();
    EXPECT_EQ(name.moved, Vec2());
    EXPECT_EQ(next.moved, Vec2());
    EXPECT_EQ(panel.size(), Vec2(300, 80));

    // The caption wraps to three lines of 23: it is 45 taller, and what follows moves down by
    // as much.
    t.text = "A caption that runs to three lines";
    caption.size_delta.x = 120;
    outer.arrange();
    EXPECT_NEAR(caption.size().y, 69, 0.01f);
    EXPECT_NEAR(name.moved.y, -45, 0.01f);
    EXPECT_NEAR(panel.size().y, 125, 0.01f);
    EXPECT_NEAR(next.moved.y, -45, 0.01f);
    const Rect p = panel.screen_rect(), n = next.screen_rect();
    EXPECT_NEAR(p.y - (n.y + n.h), 12 * 0.5f, 0.01f) << "the designed gap, in pixels";

    // An item taken away takes no room: the one after it keeps its own place.
    caption.game_object().set_active(false);
    inner.arrange();
    EXPECT_EQ(name.moved, Vec2());
    EXPECT_EQ(inner.game_object().get_component<RectTransform>()->grown, Vec2());
}

TEST(Stack, ARowRunningLeftPushesTheButtonsBeforeIt) {
    Ui ui;
    // Two buttons anchored by their lower right corners in a bar at the bottom right, as the
    // model choice has them: the first is the right one.
    RectTransform& bar = ui.box("Bar", nullptr, {480, -480}, {268, 56}, {1, 0});
    auto make = [&](const char* name, float x, const char* label) -> RectTransform& {
        RectTransform& b = ui.box(name, &bar.game_object(), {0, 0}, {124, 46}, {1, 0});
        b.anchor_min = b.anchor_max = {1, 0};
        b.anchored_position = {x, 5};
        ui.text(b, label, 10);
        b.game_object().add_component<TextFit>().width = true;
        return b;
    };
    RectTransform& female = make("Female", -5, "Female figure");  // 13 characters: 131 wide
    RectTransform& male = make("Male", -139, "Male");
    auto& row = bar.game_object().add_component<Stack>();
    row.direction = "left";
    row.items = {female.game_object().ref(), male.game_object().ref()};
    row.arrange();
    const Rect f = female.screen_rect(), m = male.screen_rect(), b = bar.screen_rect();
    EXPECT_NEAR(f.w, 131 * 0.5f, 0.01f);
    EXPECT_NEAR(f.x - (m.x + m.w), 10 * 0.5f, 0.01f) << "the designed gap";
    EXPECT_NEAR(m.w, 124 * 0.5f, 0.01f);
    EXPECT_NEAR(b.x + b.w, 480 * 0.5f, 0.01f) << "the bar's right edge stays";
    EXPECT_NEAR(b.x, m.x - 5 * 0.5f, 0.01f) << "and it still holds both";
}

TEST(Stack, ASpacingKeepsAnItemClearOfTheOneBeforeItWhereTheScreenBringsThemTogether) {
    struct Case {
        float hint_width, hint_y;
        float moved;  // of the hint, in canvas units
    } cases[] = {
        {400, 10, 0},    // 300 to 700: clear of the buttons, which end at 274
        {700, 10, 140},  // 150 to 850: moved on to 290, 16 past the buttons
        {700, 60, 0},    // above the buttons, not beside them: it stays
    };
    for (const Case& c : cases) {
        Ui ui;
        RectTransform& tools = ui.box("Tools", nullptr, {16, -984}, {258, 46});
        RectTransform& hint = ui.box("Hint", nullptr, {0, c.hint_y}, {c.hint_width, 30}, {0.5f, 0});
        hint.anchor_min = hint.anchor_max = {0.5f, 0};
        auto& keep_clear = ui.canvas->add_component<Stack>();
        keep_clear.direction = "right";
        keep_clear.items = {tools.game_object().ref(), hint.game_object().ref()};
        keep_clear.spacing = 16;
        keep_clear.clear = true;
        keep_clear.hold = false;
        keep_clear.arrange();
        EXPECT_NEAR(hint.moved.x, c.moved, 0.01f) << c.hint_width;
        EXPECT_EQ(hint.moved.y, 0);
        EXPECT_EQ(tools.moved, Vec2());
    }
}

TEST(Stack, EvenCardsShareTheTallestGrowthFrameAfterFrame) {
    Ui ui;
    RectTransform& menu = ui.box("Menu", nullptr, {0, 0}, {420, 200});
    auto card = [&](const char* name, float x, const char* caption) -> RectTransform& {
        RectTransform& c = ui.box(name, &menu.game_object(), {x, -10}, {200, 100});
        // Each card holds its caption in a stack of its own, as a card with a title would.
        RectTransform& t = ui.box(std::string(name) + " caption", &c.game_object(), {0, -10}, {200, 30});
        ui.text(t, caption, 10);
        t.game_object().add_component<TextFit>();
        c.game_object().add_component<Stack>();
        return c;
    };
    RectTransform& left = card("Left", 10, "Short");
    RectTransform& right = card("Right", 210, "A caption long enough for three lines of it");
    auto& row = menu.game_object().add_component<Stack>();
    row.direction = "right";
    row.even = true;
    // The menu's stack comes first in the frame, the cards' own after it: they must not undo
    // what it evened.
    for (int frame = 0; frame < 3; ++frame) ui.scene.begin_frame(1.0f / 60);
    EXPECT_NEAR(right.size().y, 100 + 3 * 23 - 30, 0.01f);
    EXPECT_NEAR(left.size().y, right.size().y, 0.01f);
    EXPECT_NEAR(menu.size().y, 200 + 3 * 23 - 30, 0.01f);
    EXPECT_EQ(right.moved, Vec2()) << "nothing grew along the row";
}

TEST(Stack, AnItemThatFacesSeveralEarlierOnesClearsTheHighestOfThem) {
    Ui ui;
    // Two buttons at the bottom corners, the right one taller, and a wide bar between them at
    // their height: it rises over both, by the spacing past the taller one.
    RectTransform& left = ui.box("Left", nullptr, {0, -900}, {200, 50});
    RectTransform& right = ui.box("Right", nullptr, {800, -880}, {200, 70});
    RectTransform& bar = ui.box("Bar", nullptr, {150, -890}, {700, 60});
    auto& rise = ui.canvas->add_component<Stack>();
    rise.direction = "up";
    rise.items = {left.game_object().ref(), right.game_object().ref(), bar.game_object().ref()};
    rise.spacing = 10;
    rise.clear = true;
    rise.hold = false;
    rise.arrange();
    EXPECT_EQ(right.moved, Vec2()) << "beside the left one, not over it";
    EXPECT_NEAR(bar.moved.y, 70 + 10, 0.01f);
}
