// SDL events as the engine's touches, pointer, keys and typing.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/scene.hpp"
#include "engine/ui/rect.hpp"
#include "engine/ui/widgets.hpp"
#include "platform/desktop/sdl_input.hpp"
#include "tests/support/input_frames.hpp"

namespace {

using engine::TouchPhase;
using engine::Vec2;
using platform::SdlInput;

// Coordinates are window points with y growing downwards, as SDL reports them. The event is zeroed
// first, so `which` stays 0 and the event counts as a real mouse; a test that wants a mouse event
// made up from a touch has to set `which` itself.
SDL_Event mouse_button(bool down, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event mouse_motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// Both wheel fields are filled: `y` holds whole notches, with a fraction cut off by the cast, and
// `preciseY` keeps the value as given. A test with half notches would therefore give the two
// fields different values.
SDL_Event wheel(float notches) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = static_cast<Sint32>(notches);
    e.wheel.preciseY = notches;
    return e;
}

// Finger positions are fractions of the window from 0 to 1, measured from the top left, not points
// as for the mouse. The id may be any number.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Only the key symbol is set; the scancode and modifiers stay zero, so these tests cover input
// that goes by symbol.
SDL_Event key(bool down, SDL_Keycode sym) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = sym;
    return e;
}

class SdlInputTest : public ::testing::Test {
protected:
    // The scene's size has to match the pixel half of the view, 800 x 600, or the converted
    // positions would not line up with the interface rectangles that the scene lays out.
    void SetUp() override {
        // A window of 400 x 300 points on a screen of two pixels to the point.
        input.set_view({400, 300, 800, 600});
        scene.set_screen_size(800, 600);
    }
    // Only hands the event over. Tests look at the scene's input after step(), and several events
    // fed before one step belong to the same frame.
    void feed(const SDL_Event& e) { input.handle(e, scene); }
    // The frame as the window loop runs it.
    void step() {
        // The update comes before the scene's step so that what was fed since the last frame is
        // seen in this one; the other way round, each check would run a frame late.
        input.update(scene);
        scene.step(1.0f / 60.0f);
    }
    engine::Scene scene;
    SdlInput input;
};

// Two scales and a flip: the point (100, 50) doubles to (200, 100), and 600 - 100 gives y = 500.
// Touches skip the doubling and scale by the pixel size: 0.25 * 800 = 200 and 600 - 0.75 * 600 =
// 150.
TEST_F(SdlInputTest, PointsBecomePixelsWithTheOriginAtTheLowerLeft) {
    EXPECT_EQ(input.to_pixels(0, 0), Vec2(0, 600));
    EXPECT_EQ(input.to_pixels(100, 50), Vec2(200, 500));
    EXPECT_EQ(input.to_pixels(400, 300), Vec2(800, 0));
    EXPECT_EQ(input.touch_to_pixels(0.25f, 0.75f), Vec2(200, 150));
}

// Follows one press through its phases, a step for each. Motion without a button moves the pointer
// but makes no touch.
TEST_F(SdlInputTest, TheLeftButtonIsTheFirstFingerAndTheMouseIsAlwaysThePointer) {
    feed(mouse_motion(50, 50));
    step();
    EXPECT_EQ(scene.input().mouse_position(), Vec2(100, 500));
    EXPECT_EQ(scene.input().touch_count(), 0);

    feed(mouse_button(true, SDL_BUTTON_LEFT, 50, 50));
    step();
    ASSERT_EQ(scene.input().touch_count(), 1);
    EXPECT_EQ(scene.input().touch(0).finger_id, 0);
    EXPECT_EQ(scene.input().touch(0).phase, TouchPhase::began);
    EXPECT_TRUE(scene.input().mouse_held(0));

    feed(mouse_motion(60, 50));
    step();
    ASSERT_EQ(scene.input().touch_count(), 1);
    EXPECT_EQ(scene.input().touch(0).phase, TouchPhase::moved);
    // Ten points to the right are 20 pixels on this screen.
    EXPECT_EQ(scene.input().touch(0).delta_position, Vec2(20, 0));

    feed(mouse_button(false, SDL_BUTTON_LEFT, 60, 50));
    step();
    ASSERT_EQ(scene.input().touch_count(), 1);
    EXPECT_EQ(scene.input().touch(0).phase, TouchPhase::ended);
    // An ended touch stays in the list for one frame, so that the release can be seen, and is gone
    // in the next.
    step();
    EXPECT_EQ(scene.input().touch_count(), 0);
}

TEST_F(SdlInputTest, ARightOrMiddleDragMovesTwoFingersTogether) {
    for (Uint8 button : {Uint8(SDL_BUTTON_RIGHT), Uint8(SDL_BUTTON_MIDDLE)}) {
        SCOPED_TRACE(int(button));
        feed(mouse_button(true, button, 200, 150));
        step();
        ASSERT_EQ(scene.input().touch_count(), 2);
        // The fingers need some distance between them, with the second to the right of the first.
        // The exact gap is left open.
        const float gap = scene.input().touch(1).position.x - scene.input().touch(0).position.x;
        EXPECT_GT(gap, 0);
        feed(mouse_motion(210, 140));
        step();
        ASSERT_EQ(scene.input().touch_count(), 2);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(scene.input().touch(i).phase, TouchPhase::moved);
            // The mouse went 10 points right and 10 up; with the y flip that is +20 pixels on both
            // axes. Equal deltas keep the gap constant, which makes this a pan and not a pinch.
            EXPECT_EQ(scene.input().touch(i).delta_position, Vec2(20, 20));
        }
        feed(mouse_button(false, button, 210, 140));
        step();
        EXPECT_EQ(scene.input().touch(0).phase, TouchPhase::ended);
        EXPECT_EQ(scene.input().touch(1).phase, TouchPhase::ended);
        // Clears the ended pair, so the next button starts with no touches left over.
        step();
        EXPECT_EQ(scene.input().touch_count(), 0);
    }
}

TEST_F(SdlInputTest, TheWheelPinchesTwoFingersApartOrTogetherAroundThePointer) {
    struct Case {
        float notches;
        bool apart;
    };
    for (const Case& c : {Case{1, true}, Case{-1, false}, Case{3, true}}) {
        SCOPED_TRACE(c.notches);
        // The pointer at point (100, 100) is pixel (200, 400), which the centre of the pinch has
        // to match in every frame that has touches.
        feed(mouse_motion(100, 100));
        feed(wheel(c.notches));
        // -1 marks that no distance has been measured yet, as a real one cannot be negative.
        // `first` then keeps the opening distance and `last` follows to the final frame with
        // fingers.
        float first = -1, last = -1;
        int frames = 0, moved_frames = 0;
        for (; frames < 40; ++frames) {
            step();
            const engine::Input& in = scene.input();
            // The wheel's own axis is there too, for what reads a mouse.
            if (frames == 0) {
                EXPECT_FLOAT_EQ(in.axis("Mouse ScrollWheel"), c.notches * 0.1f);
            }
            // No fingers means the pinch is over. If it never began, the loop stops at frame 0 and
            // the count of moved frames below fails the test.
            if (in.touch_count() == 0) break;
            ASSERT_EQ(in.touch_count(), 2);
            const float d = (in.touch(0).position - in.touch(1).position).length();
            const Vec2 centre = (in.touch(0).position + in.touch(1).position) * 0.5f;
            EXPECT_EQ(centre, Vec2(200, 400));
            if (first < 0) first = d;
            last = d;
            if (in.touch(0).phase == TouchPhase::moved) {
                ++moved_frames;
                // The two fingers move in opposite directions: a pinch, not a pan.
                EXPECT_LT(Vec2::dot(in.touch(0).delta_position, in.touch(1).delta_position), 0);
            }
        }
        EXPECT_LT(frames, 40) << "the pinch ends by itself";
        EXPECT_GE(moved_frames, 2) << "spread over a few frames";
        if (c.apart) {
            // The spread grows in proportion to the notches: three notches have to open the
            // fingers by three times kSpreadPerNotch. The inward case checks only the direction.
            EXPECT_NEAR(last - first, c.notches * SdlInput::kSpreadPerNotch, 0.01f);
        } else {
            EXPECT_LT(last, first);
        }
    }
}

// The content is 1000 high in a view of 200, so there are 800 units to scroll. The position is
// normalised: 1 is the top, and lower values are further down.
TEST_F(SdlInputTest, TheWheelOverAScrollViewScrollsItInsteadOfZooming) {
    engine::GameObject& canvas = scene.create("Canvas");
    canvas.add_component<engine::RectTransform>();
    canvas.add_component<engine::Canvas>();
    engine::GameObject& view = scene.create("View", &canvas);
    auto& vr = view.add_component<engine::RectTransform>();
    vr.anchor_min = vr.anchor_max = vr.pivot = {0, 0};
    vr.size_delta = {400, 200};
    view.add_component<engine::UIImage>();
    engine::GameObject& content = scene.create("Content", &view);
    auto& cr = content.add_component<engine::RectTransform>();
    cr.anchor_min = {0, 1};
    cr.anchor_max = {1, 1};
    cr.pivot = {0.5f, 1};
    cr.size_delta = {0, 1000};
    auto& sr = view.add_component<engine::ScrollRect>();
    sr.content = content.ref();
    ASSERT_FLOAT_EQ(sr.vertical_normalized_position(), 1);

    feed(mouse_motion(100, 250));  // pixel (200, 100): inside the view
    feed(wheel(-2));
    step();
    // No touches may appear, or the same notch would also pinch whatever reads touches.
    EXPECT_EQ(scene.input().touch_count(), 0);
    EXPECT_LT(sr.vertical_normalized_position(), 1);
    // Far more than the way back up, to show that the position is held at 1 and does not
    // overshoot.
    feed(wheel(50));
    step();
    EXPECT_FLOAT_EQ(sr.vertical_normalized_position(), 1) << "scrolling stops at the top";
}

// SDL's ids, 9001 and 42, are mapped to the lowest free numbers in order of arrival: 0 and 1. A
// finger keeps its number while others come and go.
TEST_F(SdlInputTest, RealTouchesKeepTheirOwnFingersNumberedFromZero) {
    feed(finger(SDL_FINGERDOWN, 9001, 0.25f, 0.5f));
    feed(finger(SDL_FINGERDOWN, 42, 0.75f, 0.5f));
    step();
    ASSERT_EQ(scene.input().touch_count(), 2);
    EXPECT_EQ(scene.input().touch(0).finger_id, 0);
    EXPECT_EQ(scene.input().touch(0).position, Vec2(200, 300));
    EXPECT_EQ(scene.input().touch(1).finger_id, 1);
    feed(finger(SDL_FINGERUP, 9001, 0.25f, 0.5f));
    feed(finger(SDL_FINGERMOTION, 42, 0.75f, 0.25f));
    step();
    ASSERT_NE(scene.input().touch_by_finger(1), nullptr);
    // The second finger is still number 1 although the first was lifted in the same frame. Its y
    // is 600 - 0.25 * 600 = 450.
    EXPECT_EQ(scene.input().touch_by_finger(1)->position, Vec2(600, 450));
    // One more frame lets the ended touch leave, which frees number 0.
    step();
    // The freed number goes to the next finger.
    feed(finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f));
    step();
    ASSERT_NE(scene.input().touch_by_finger(0), nullptr);
    EXPECT_EQ(scene.input().touch_by_finger(0)->phase, TouchPhase::began);

    // The mouse events SDL makes up from touches are not a second finger.
    SDL_Event fake = mouse_button(true, SDL_BUTTON_LEFT, 10, 10);
    fake.button.which = SDL_TOUCH_MOUSEID;
    feed(fake);
    step();
    // Still the two real fingers, 42 and 7; counting the made-up press would give three.
    EXPECT_EQ(scene.input().touch_count(), 2);
}

TEST_F(SdlInputTest, LosingTheFocusLetsGoOfEverythingHeld) {
    struct Case {
        const char* name;
        std::vector<SDL_Event> events;
    };
    const Case cases[] = {
        {"left button", {mouse_button(true, SDL_BUTTON_LEFT, 10, 10)}},
        {"right-button pan", {mouse_button(true, SDL_BUTTON_RIGHT, 10, 10)}},
        {"two fingers", {finger(SDL_FINGERDOWN, 5, 0.1f, 0.1f), finger(SDL_FINGERDOWN, 6, 0.2f, 0.2f)}},
    };
    // The cases share one scene and one input, so each has to end with nothing held before the
    // next begins.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const SDL_Event& e : c.events) feed(e);
        step();
        ASSERT_GT(scene.input().touch_count(), 0);
        input.release_all(scene);
        input_test::expect_all_let_go(scene, [&] { step(); });
    }
}

// Both symbols arrive under the one name "Escape", so code that reads the key needs no separate
// case for the phone.
TEST_F(SdlInputTest, EscapeAndThePhonesBackButtonAreTheBackKey) {
    for (SDL_Keycode k : {SDLK_ESCAPE, SDLK_AC_BACK}) {
        feed(key(true, k));
        step();
        EXPECT_TRUE(scene.input().key_pressed("Escape"));
        feed(key(false, k));
        step();
        EXPECT_TRUE(scene.input().key_released("Escape"));
    }
}

TEST_F(SdlInputTest, TypingGoesToTheFocusedInputField) {
    engine::InputField& field = input_test::add_search_field(scene);
    std::vector<std::string> ended, changes;
    field.on_end_edit.add_listener([&] { ended.push_back(field.text); });
    field.on_value_changed.add_listener([&] { changes.push_back(field.text); });

    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "fémur");
    feed(text);
    step();
    EXPECT_EQ(field.text, "") << "nothing is focused yet";

    // A press on the field focuses it; the typing of a frame reaches it in that frame.
    feed(mouse_button(true, SDL_BUTTON_LEFT, 100, 285));  // pixel (200, 30), in the field
    feed(mouse_button(false, SDL_BUTTON_LEFT, 100, 285));
    step();
    ASSERT_TRUE(field.focused);
    feed(text);
    step();
    EXPECT_EQ(field.text, "fémur");
    // Three backspaces in one frame each take a letter; none are merged.
    for (int i = 0; i < 3; ++i) feed(key(true, SDLK_BACKSPACE));
    step();
    EXPECT_EQ(field.text, "fé");
    feed(key(true, SDLK_BACKSPACE));
    step();
    EXPECT_EQ(field.text, "f") << "a two-byte letter goes as one";

    // An input method's composition shows at the caret and becomes text only when committed.
    SDL_Event edit{};
    edit.type = SDL_TEXTEDITING;
    std::snprintf(edit.edit.text, sizeof edit.edit.text, "%s", "\xe8\x82\xa1");  // 股
    feed(edit);
    step();
    EXPECT_EQ(field.text, "f");
    EXPECT_EQ(field.shown_text(), "f\xe8\x82\xa1");
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "\xe8\x82\xa1\xe9\xaa\xa8");  // 股骨
    feed(text);
    step();
    EXPECT_EQ(field.text, "f\xe8\x82\xa1\xe9\xaa\xa8");
    EXPECT_EQ(field.composition, "");

    feed(key(true, SDLK_RETURN));
    step();
    EXPECT_FALSE(field.focused);
    EXPECT_EQ(ended, std::vector<std::string>{"f\xe8\x82\xa1\xe9\xaa\xa8"});
    // One change for the first word, three for the backspaces, one for the two-byte letter and one
    // for the committed text make six. The typing without focus and the composition add none.
    EXPECT_EQ(changes.size(), 6u);

    // A press outside the field ends the editing too.
    field.focus();
    feed(mouse_button(true, SDL_BUTTON_LEFT, 200, 100));  // pixel (400, 400): above the field
    step();
    EXPECT_FALSE(field.focused);
    // The second end comes from losing the focus alone, without a return key.
    EXPECT_EQ(ended.size(), 2u);
}

}  // namespace
