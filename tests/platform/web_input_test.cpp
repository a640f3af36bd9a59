// The browser's events (as the web host hands them over) as the engine's touches, pointer,
// keys and typing: the same as the desktop's for the same person's actions.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/mouse_fingers.hpp"
#include "engine/scene.hpp"
#include "engine/ui/rect.hpp"
#include "engine/ui/widgets.hpp"
#include "platform/web/web_input.hpp"
#include "tests/support/input_frames.hpp"

namespace {

using engine::TouchPhase;
using engine::Vec2;
using platform::WebInput;
using Kind = WebInput::TouchKind;

TEST(WebKeyNames, DomKeysTakeTheDesktopsNames) {
    struct Case {
        const char* key;
        const char* code;
        const char* name;
    };
    const Case cases[] = {
        {"Enter", "Enter", "Return"},
        {"Escape", "Escape", "Escape"},
        {"GoBack", "", "Escape"},
        {" ", "Space", "Space"},
        {"ArrowLeft", "ArrowLeft", "Left"},
        {"ArrowDown", "ArrowDown", "Down"},
        {"Backspace", "Backspace", "Backspace"},
        {"Delete", "Delete", "Delete"},
        {"Home", "Home", "Home"},
        {"a", "KeyA", "A"},
        {"A", "KeyA", "A"},
        {"7", "Digit7", "7"},
        {"Shift", "ShiftLeft", "Left Shift"},
        {"Shift", "ShiftRight", "Right Shift"},
        {"Control", "ControlRight", "Right Ctrl"},
        {"Meta", "MetaLeft", "Left GUI"},
        {"F5", "F5", "F5"},
        {"é", "Quote", "é"},
        {"Unidentified", "", ""},
        {"Dead", "BracketLeft", ""},
        {"Process", "KeyA", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::engine_key_name(c.key, c.code), c.name) << c.key << " " << c.code;
}

TEST(WebKeyNames, OnlyOneCodePointIsACharacterToType) {
    struct Case {
        std::string key;
        bool typed;
    };
    const Case cases[] = {
        {"a", true},
        {" ", true},
        {"é", true},
        {"\xe0\xa4\x95", true} /* क */,
        {"\xf0\x9f\x98\x80", true} /* an emoji */,
        {"Enter", false},
        {"ab", false},
        {"\xc3", false} /* cut short */,
        {"\x7f", false},
        {"\t", false},
        {"", false},
        {"\xa9", false} /* a continuation byte */,
    };
    for (const Case& c : cases) EXPECT_EQ(platform::is_typed_character(c.key), c.typed) << c.key;
}

class WebInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A canvas of 400 x 300 CSS pixels at two pixels to the CSS pixel.
        input.set_view(2, 2, 600);
        scene.set_screen_size(800, 600);
        input.on_typing = [this](const engine::Rect* place) {
            typing.push_back(place ? std::optional<engine::Rect>(*place) : std::nullopt);
        };
    }
    // The frame as the page's loop runs it.
    void step(bool typing_element_focused = false) {
        input.update(scene);
        scene.step(1.0f / 60.0f);
        input.follow_focus(scene, typing_element_focused);
    }
    bool key(const char* k, const char* code, bool down = true, bool typing_focused = false, bool repeat = false,
             bool command = false) {
        return input.key(k, code, down, repeat, command, typing_focused, scene);
    }
    // A search field along the bottom of the canvas: 200 x 30 CSS pixels at its lower left.
    engine::InputField& add_field() { return input_test::add_search_field(scene); }
    engine::Scene scene;
    WebInput input;
    std::vector<std::optional<engine::Rect>> typing;
};

TEST_F(WebInputTest, CssPixelsBecomeCanvasPixelsWithTheOriginAtTheLowerLeft) {
    EXPECT_EQ(input.to_pixels(0, 0), Vec2(0, 600));
    EXPECT_EQ(input.to_pixels(100, 50), Vec2(200, 500));
    EXPECT_EQ(input.to_pixels(400, 300), Vec2(800, 0));
    const engine::Rect css = input.to_css({200, 30, 400, 60});
    EXPECT_FLOAT_EQ(css.x, 100);
    EXPECT_FLOAT_EQ(css.y, 255);  // its top edge, from the top
    EXPECT_FLOAT_EQ(css.w, 200);
    EXPECT_FLOAT_EQ(css.h, 30);
}

TEST_F(WebInputTest, TouchesKeepTheirOwnFingersNumberedFromZero) {
    input.touch(Kind::start, 9001, 100, 150, scene);
    input.touch(Kind::start, 42, 300, 150, scene);
    input.touch(Kind::start, 42, 300, 150, scene);  // a repeated start is the same finger
    step();
    ASSERT_EQ(scene.input().touch_count(), 2);
    EXPECT_EQ(scene.input().touch(0).finger_id, 0);
    EXPECT_EQ(scene.input().touch(0).position, Vec2(200, 300));
    EXPECT_EQ(scene.input().touch(1).finger_id, 1);
    input.touch(Kind::end, 9001, 100, 150, scene);
    input.touch(Kind::move, 42, 300, 75, scene);
    input.touch(Kind::move, 5, 1, 1, scene);  // a finger never seen
    step();
    ASSERT_NE(scene.input().touch_by_finger(1), nullptr);
    EXPECT_EQ(scene.input().touch_by_finger(1)->position, Vec2(600, 450));
    step();
    // The freed number goes to the next finger; a cancelled touch is let go as cancelled.
    input.touch(Kind::start, 7, 200, 150, scene);
    step();
    ASSERT_NE(scene.input().touch_by_finger(0), nullptr);
    EXPECT_EQ(scene.input().touch_by_finger(0)->phase, TouchPhase::began);
    input.touch(Kind::cancel, 7, 200, 150, scene);
    step();
    EXPECT_EQ(scene.input().touch_by_finger(0)->phase, TouchPhase::cancelled);
}

TEST_F(WebInputTest, TheMouseMovesTheSameFingersAsOnTheDesktop) {
    // The desktop's mouse is engine::MouseFingers fed the same pixels.
    struct Case {
        const char* name;
        std::function<void(WebInput&, engine::Scene&)> web;
        std::function<void(engine::MouseFingers&, engine::Scene&)> desktop;
    };
    using B = engine::MouseFingers::Button;
    const Case cases[] = {
        {"wheel pinch out",
         [](WebInput& w, engine::Scene& s) {
             w.mouse_move(100, 100, s);
             w.wheel(2, s);
         },
         [](engine::MouseFingers& m, engine::Scene& s) {
             m.move(s, {200, 400});
             m.wheel(s, 2);
         }},
        {"wheel pinch in",
         [](WebInput& w, engine::Scene& s) {
             w.mouse_move(100, 100, s);
             w.wheel(-1, s);
         },
         [](engine::MouseFingers& m, engine::Scene& s) {
             m.move(s, {200, 400});
             m.wheel(s, -1);
         }},
        {"right-button pan",
         [](WebInput& w, engine::Scene& s) { w.mouse_button(WebInput::dom_right, true, 100, 100, s); },
         [](engine::MouseFingers& m, engine::Scene& s) {
             m.press(s, B::right, {200, 400});
         }},
        {"left press", [](WebInput& w, engine::Scene& s) { w.mouse_button(WebInput::dom_left, true, 100, 100, s); },
         [](engine::MouseFingers& m, engine::Scene& s) {
             m.press(s, B::left, {200, 400});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Scene web_scene, desktop_scene;
        web_scene.set_screen_size(800, 600);
        desktop_scene.set_screen_size(800, 600);
        WebInput web;
        web.set_view(2, 2, 600);
        engine::MouseFingers desktop;
        c.web(web, web_scene);
        c.desktop(desktop, desktop_scene);
        const input_test::FingerTrace w = input_test::record_fingers(
            web_scene, [&] { web.update(web_scene); }, 12);
        const input_test::FingerTrace d = input_test::record_fingers(
            desktop_scene, [&] { desktop.update(desktop_scene); }, 12);
        EXPECT_EQ(w, d);
        EXPECT_FALSE(w.front().empty());
    }
}

TEST_F(WebInputTest, LosingTheFocusLetsGoOfEverythingHeld) {
    struct Case {
        const char* name;
        std::function<void()> hold;
    };
    const Case cases[] = {
        {"left button", [&] { input.mouse_button(WebInput::dom_left, true, 10, 10, scene); }},
        {"middle-button pan", [&] { input.mouse_button(WebInput::dom_middle, true, 10, 10, scene); }},
        {"two fingers",
         [&] {
             input.touch(Kind::start, 5, 10, 10, scene);
             input.touch(Kind::start, 6, 20, 20, scene);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.hold();
        step();
        ASSERT_GT(scene.input().touch_count(), 0);
        input.release_all(scene);
        input_test::expect_all_let_go(scene, [&] { step(); });
    }
}

TEST_F(WebInputTest, KeysReachTheSceneAndThePageKeepsOnlyWhatTheAtlasDoesNotUse) {
    EXPECT_TRUE(key("Escape", "Escape"));
    EXPECT_TRUE(key(" ", "Space")) << "space would scroll the page";
    EXPECT_TRUE(key("ArrowUp", "ArrowUp"));
    EXPECT_FALSE(key("a", "KeyA"));
    EXPECT_FALSE(key("Unidentified", "")) << "a phone keyboard's key is left to the typing element";
    step();
    EXPECT_TRUE(scene.input().key_pressed("Escape"));
    EXPECT_TRUE(scene.input().key_pressed("Space"));
    EXPECT_TRUE(scene.input().key_pressed("A"));
    key("Escape", "Escape", false);
    step();
    EXPECT_TRUE(scene.input().key_released("Escape"));
}

TEST_F(WebInputTest, TypingGoesToTheFocusedFieldAndTheTypingElementFollowsIt) {
    engine::InputField& field = add_field();
    std::vector<std::string> ended;
    field.on_end_edit.add_listener([&] { ended.push_back(field.text); });
    EXPECT_TRUE(input.field_at(50, 290, scene));
    EXPECT_FALSE(input.field_at(50, 200, scene));

    key("x", "KeyX");
    step();
    EXPECT_EQ(field.text, "") << "nothing is focused yet";
    EXPECT_TRUE(typing.empty());

    // A finger's tap on the field focuses it, and the typing element is put over it.
    input.touch(Kind::start, 3, 50, 290, scene);
    input.touch(Kind::end, 3, 50, 290, scene);
    step();
    ASSERT_TRUE(field.focused);
    ASSERT_EQ(typing.size(), 1u);
    ASSERT_TRUE(typing[0].has_value());
    EXPECT_FLOAT_EQ(typing[0]->y, 270);
    EXPECT_FLOAT_EQ(typing[0]->w, 200);

    // Keys typed while the typing element lacks the focus type their characters themselves;
    // with the focus there, the element's input brings them, and only once.
    EXPECT_TRUE(key("f", "KeyF"));
    EXPECT_TRUE(key("\xc3\xa9", "Quote"));
    EXPECT_TRUE(key("a", "KeyA", true, false, false, true)) << "Ctrl+A is no letter";
    step();
    EXPECT_EQ(field.text, "f\xc3\xa9");
    EXPECT_FALSE(key("m", "KeyM", true, true));
    input.text("m", scene);
    step(true);
    EXPECT_EQ(field.text, "f\xc3\xa9m");
    EXPECT_TRUE(key("Backspace", "Backspace", true, true));
    key("Backspace", "Backspace", true, true, true);  // held: it repeats
    step(true);
    EXPECT_EQ(field.text, "f") << "a two-byte letter goes as one";

    // An input method's composition shows at the caret and becomes text only when committed.
    input.composition("\xe8\x82\xa1", scene);  // 股
    step(true);
    EXPECT_EQ(field.text, "f");
    EXPECT_EQ(field.shown_text(), "f\xe8\x82\xa1");
    input.composition("", scene);
    input.text("\xe8\x82\xa1\xe9\xaa\xa8", scene);  // 股骨
    step(true);
    EXPECT_EQ(field.text, "f\xe8\x82\xa1\xe9\xaa\xa8");
    EXPECT_EQ(typing.size(), 1u) << "the element is told once";

    // Enter ends the edit, and the typing element lets the focus go (the keyboard goes down).
    EXPECT_TRUE(key("Enter", "Enter", true, true));
    step(true);
    EXPECT_FALSE(field.focused);
    EXPECT_EQ(ended, std::vector<std::string>{"f\xe8\x82\xa1\xe9\xaa\xa8"});
    ASSERT_EQ(typing.size(), 2u);
    EXPECT_FALSE(typing[1].has_value());

    // A press elsewhere ends an edit too; and a typing element left focused with no field
    // taking typing is told to let go.
    field.focus();
    step(true);
    input.mouse_button(WebInput::dom_left, true, 200, 100, scene);
    input.mouse_button(WebInput::dom_left, false, 200, 100, scene);
    step(true);
    EXPECT_FALSE(field.focused);
    EXPECT_EQ(ended.size(), 2u);
    ASSERT_EQ(typing.size(), 4u);
    EXPECT_FALSE(typing[3].has_value());
    step(true);
    EXPECT_EQ(typing.size(), 5u);
    step(false);
    EXPECT_EQ(typing.size(), 5u);
}

}  // namespace
