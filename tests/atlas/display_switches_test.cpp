// The background switch and the labelled pictures.
#include "tests/support/menus_fixture.hpp"

#include "engine/camera.hpp"

using menutest::Fixture;

namespace {

// The fixture must stay first, because the two references are looked up in it while the members
// are initialised.
struct Switches : ::testing::Test {
    Fixture f;
    atlas::background& bg = f.comp<atlas::background>("BackgroundButton");
    atlas::Label_script& labels = f.comp<atlas::Label_script>("LabelButton");
    engine::Color sky() { return f.comp<engine::Camera>("Main Camera").background; }
    // The ASSERT needs a function that returns void. When it fails it leaves press alone, and the
    // calling test goes on.
    void press(std::function<void()> op) { ASSERT_TRUE(f.run(op)); }
};

}  // namespace

TEST_F(Switches, TheBackgroundStartsAsTheSceneSetsItThenAlternatesWhiteAndDarkBlue) {
    EXPECT_EQ(sky(), (engine::Color{0.1f, 0.1f, 0.1f, 1}));
    // False stands both for the untouched scene colour and for dark blue, so the first press goes
    // to white from either.
    EXPECT_FALSE(bg.backchange);
    EXPECT_TRUE(f.active("Dark"));
    EXPECT_FALSE(f.active("Light"));
    // The second round starts from dark blue instead of the scene's grey, which shows that the
    // presses alternate from there too.
    for (int round = 0; round < 2; ++round) {
        press([&] { bg.hidek(); });
        EXPECT_EQ(sky(), engine::Color::white());
        EXPECT_TRUE(bg.backchange);
        EXPECT_FALSE(f.active("Dark"));
        EXPECT_TRUE(f.active("Light"));
        press([&] { bg.hidek(); });
        EXPECT_EQ(sky(), (engine::Color{30 / 255.0f, 50 / 255.0f, 70 / 255.0f, 1}));
        EXPECT_FALSE(bg.backchange);
        EXPECT_TRUE(f.active("Dark"));
        EXPECT_FALSE(f.active("Light"));
    }
}

TEST_F(Switches, LabelsReplaceTheModelAndFollowTheBackgroundInTheNextFrame) {
    EXPECT_FALSE(labels.conviewd);
    press([&] { labels.hidek(); });
    // The flag and the button's tint change within the press, but the model and the pictures
    // follow in the next frame. Hence the f.frame() calls before the visibility checks.
    EXPECT_TRUE(labels.conviewd);
    EXPECT_EQ(f.colour("LabelButton"), atlas::kHighlight);
    f.frame();
    EXPECT_FALSE(f.active("Body"));
    EXPECT_TRUE(f.active("LabelsForDark"));
    EXPECT_FALSE(f.active("LabelsForLight"));

    // The labels stay on while the background changes, so the picture has to be exchanged without
    // another press of the label button.
    press([&] { bg.hidek(); });  // white
    f.frame();
    EXPECT_TRUE(f.active("LabelsForLight"));
    EXPECT_FALSE(f.active("LabelsForDark"));
    press([&] { bg.hidek(); });  // dark again
    f.frame();
    EXPECT_FALSE(f.active("LabelsForLight"));
    EXPECT_TRUE(f.active("LabelsForDark"));

    press([&] { labels.hidek(); });
    EXPECT_FALSE(labels.conviewd);
    EXPECT_EQ(f.colour("LabelButton"), engine::Color::white());
    f.frame();
    EXPECT_TRUE(f.active("Body"));
    EXPECT_FALSE(f.active("LabelsForLight"));
    EXPECT_FALSE(f.active("LabelsForDark"));
}

TEST_F(Switches, LabelsRefuseToSwitchWhileTheSearchOrTheHelpIsShown) {
    for (const char* panel : {"Search", "helppanel"}) {
        // A new fixture for each panel keeps the first panel from influencing the second case.
        Fixture fx;
        auto& l = fx.comp<atlas::Label_script>("LabelButton");
        // A panel without an Animator counts as shown as soon as it exists and is active.
        auto& shown = fx.scene->create(panel);
        auto before = fx.colour("LabelButton");
        ASSERT_TRUE(fx.run([&] { l.hidek(); }));
        EXPECT_FALSE(l.conviewd) << panel;
        EXPECT_EQ(fx.colour("LabelButton"), before) << panel;
        shown.set_active(false);
        ASSERT_TRUE(fx.run([&] { l.hidek(); }));
        ASSERT_TRUE(l.conviewd) << panel;
        // The refusal works in both directions: with labels on, a shown panel keeps them from
        // being turned off.
        shown.set_active(true);
        ASSERT_TRUE(fx.run([&] { l.hidek(); }));
        EXPECT_TRUE(l.conviewd) << panel << ": nor off";
    }
}

TEST_F(Switches, ASearchPanelSlidAwayDoesNotHoldTheLabels) {
    auto& search = f.scene->create("Search");
    auto& slide = search.add_component<engine::Animator>();
    // With an Animator, the SlideOut flag decides: true means shown and blocks the labels, and
    // false means away even though the object is still active.
    slide.set_bool("SlideOut", true);
    press([&] { labels.hidek(); });
    EXPECT_FALSE(labels.conviewd) << "shown";
    slide.set_bool("SlideOut", false);
    press([&] { labels.hidek(); });
    EXPECT_TRUE(labels.conviewd) << "present but away";
}
