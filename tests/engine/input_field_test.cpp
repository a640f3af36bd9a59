// Editing in an input field: caret and selection over UTF-8 text, composition, focus and the
// typing that the event system routes to the focused field.
#include <gtest/gtest.h>

#include "engine/scene.hpp"
#include "engine/ui/rect.hpp"
#include "engine/ui/widgets.hpp"

using namespace engine;

namespace {

// A 400 by 300 screen holding an input field, a child text that displays it and a second element
// to press instead. Members initialise in declaration order, so the scene must come before the
// references made from it, and each parent before its child.
struct Field : ::testing::Test {
    Scene scene;
    GameObject& canvas = scene.create("Canvas");
    GameObject& box = scene.create("Box", &canvas);
    GameObject& shown = scene.create("Shown", &box);
    GameObject& other = scene.create("Other", &canvas);
    InputField* f = nullptr;
    std::vector<std::string> changes, ended;

    void SetUp() override {
        scene.set_screen_size(400, 300);
        canvas.add_component<RectTransform>();
        canvas.add_component<Canvas>();
        // With anchors and pivot at zero, the position is the lower left corner: the field covers
        // y 0 to 40 and the other element y 100 to 140, which is what the press points below count
        // on.
        for (auto [o, y] : {std::pair{&box, 0.0f}, std::pair{&other, 100.0f}}) {
            auto& r = o->add_component<RectTransform>();
            r.anchor_min = r.anchor_max = r.pivot = {0, 0};
            r.anchored_position = {0, y};
            r.size_delta = {200, 40};
            o->add_component<UIImage>();
        }
        auto& sr = shown.add_component<RectTransform>();
        sr.anchor_min = {0, 0};
        sr.anchor_max = {1, 1};
        sr.size_delta = {0, 0};
        shown.add_component<Text>().font_size = 20;  // about 10 units a character without fonts
        f = &box.add_component<InputField>();
        f->text_component = shown.ref();
        f->on_value_changed.add_listener([&] { changes.push_back(f->text); });
        f->on_end_edit.add_listener([&] { ended.push_back(f->text); });
        scene.step(1.0f / 60);
    }
    void frame() { scene.step(1.0f / 60); }
    // Press and release get a frame each, so the event system sees them as separate steps.
    void press(Vec2 p) {
        scene.input().touch_down(0, p);
        frame();
        scene.input().touch_up(0, p);
        frame();
    }
    std::string shown_text() { return shown.get_component<Text>()->text; }
};

}  // namespace

TEST_F(Field, EditingMovesByWholeCharactersAndReplacesTheSelection) {
    f->focus();
    f->insert("fémur");
    EXPECT_EQ(f->caret, 6u);  // é is two bytes
    // Byte offsets go 6, 5, 4, 3, 1: the fourth move steps over both bytes of é.
    for (int i = 0; i < 4; ++i) f->move_caret(-1, false);
    EXPECT_EQ(f->caret, 1u);
    f->move_caret(+1, true);  // select é
    EXPECT_EQ(f->selection_begin(), 1u);
    EXPECT_EQ(f->selection_end(), 3u);
    f->insert("e");
    EXPECT_EQ(f->text, "femur");
    // The caret goes to the start here, so the forward delete takes the f.
    f->move_to_end(false, false);
    f->delete_forward();
    EXPECT_EQ(f->text, "emur");
    f->backspace();  // nothing before the caret: no change, no event
    f->select_all();
    f->backspace();
    EXPECT_EQ(f->text, "");
    // One entry for each edit that altered the text; caret moves, selecting and the backspace at
    // the start add none.
    EXPECT_EQ(changes, (std::vector<std::string>{"fémur", "femur", "emur", ""}));
    EXPECT_EQ(shown_text(), "");
}

TEST_F(Field, ACompositionShowsAtTheCaretAndCommitsAsText) {
    f->focus();
    f->insert("ab");
    f->move_caret(-1, false);
    f->set_composition("\xe8\x82\xa1");
    EXPECT_EQ(f->text, "ab");
    EXPECT_EQ(shown_text(),
              "a\xe8\x82\xa1"
              "b");
    // Only the insert of "ab" counted; composing changes what is shown, not the text.
    EXPECT_EQ(changes.size(), 1u);
    f->insert("\xe8\x82\xa1");
    EXPECT_EQ(f->text,
              "a\xe8\x82\xa1"
              "b");
    EXPECT_EQ(f->composition, "");
    // The caret stood at 1 and the committed character is three bytes long.
    EXPECT_EQ(f->caret, 4u);
}

TEST_F(Field, TypingReachesOnlyTheFocusedFieldAndAPressElsewhereEndsTheEdit) {
    scene.input().text_input("x");
    frame();
    EXPECT_EQ(f->text, "") << "not focused";

    press({50, 20});  // on the field: about five characters in, at the end of an empty text
    ASSERT_TRUE(f->focused);
    EXPECT_EQ(scene.events().focused_field(), f);
    // Text and keys of one frame apply in the order given: the caret goes from 5 back to 4, then
    // "_" lands before the r. The earlier "x" was dropped, not kept for the focus.
    scene.input().text_input("liver");
    scene.input().key("Left", true);
    scene.input().key("Left", false);
    scene.input().text_input("_");
    frame();
    EXPECT_EQ(f->text, "live_r");

    // A press in the text places the caret at the nearest character boundary; a drag selects.
    press({21, 20});
    // At about 10 units a character, 21 is 2.1 characters in, so the nearest boundary is 2.
    EXPECT_EQ(f->caret, 2u);
    scene.input().key("Return", true);
    frame();
    EXPECT_FALSE(f->focused);
    EXPECT_EQ(ended, std::vector<std::string>{"live_r"});

    press({50, 20});
    press({50, 120});  // on another element
    EXPECT_FALSE(f->focused);
    EXPECT_EQ(scene.events().focused_field(), nullptr);
    // The second edit ended without a change to the text and is still reported.
    EXPECT_EQ(ended.size(), 2u);
}

TEST_F(Field, ADragAcrossTheTextSelectsIt) {
    press({50, 20});
    scene.input().text_input("kidney");
    frame();
    // x 1 falls nearest boundary 0 and x 41 nearest boundary 4. The frame between them fixes the
    // start of the selection before the finger moves.
    scene.input().touch_down(0, {1, 20});
    frame();
    scene.input().touch_move(0, {41, 20});
    frame();
    scene.input().touch_up(0, {41, 20});
    frame();
    EXPECT_EQ(f->selection_begin(), 0u);
    EXPECT_EQ(f->selection_end(), 4u);
}
