// The side menu toggle, the information panel toggle, the panel operations on "Canvas" and the
// helpers of the information panel.
#include "tests/support/menus_fixture.hpp"

#include "engine/ui/rect.hpp"

using menutest::Fixture;

namespace {

// The references are bound to components inside f, so f comes first. Tests that go through several
// starting states build their own Fixture in the loop and must reach everything through that one,
// since side, info and canvas still belong to f.
struct SideMenus : ::testing::Test {
    Fixture f;
    atlas::viewpanhide& side = f.side();
    atlas::conhide& info = f.info();
    atlas::Animation_scr& canvas = f.comp<atlas::Animation_scr>("Canvas");
    engine::Animator& anim(const char* name) { return f.comp<engine::Animator>(name); }
    // Runs an operation and fails the test if it ends early, so the checks after it never look at
    // a half-finished one.
    void press(std::function<void()> op) { ASSERT_TRUE(f.run(op)); }
};

}  // namespace

TEST_F(SideMenus, OpeningTheSideMenuMovesTheCanvasAndSendsThePanelsAway) {
    // INFOHI and home are raised first, so that finding them lowered afterwards is the work of
    // hidek.
    anim("INFOHI").set_bool("back", true);
    anim("home").set_bool("back", true);
    press([&] { side.hidek(); });
    EXPECT_TRUE(side.conviewd);
    EXPECT_TRUE(f.flag("Canvas", "back"));
    EXPECT_TRUE(f.flag("Canvas", "seetstop"));
    EXPECT_TRUE(f.flag("SideMenuInOut"));
    EXPECT_FALSE(f.flag("INFOHI"));
    EXPECT_FALSE(f.flag("home"));
    EXPECT_TRUE(f.flag("parent")) << "sent away and brought back, in that order";
    EXPECT_FALSE(f.comp<atlas::SmoothOrbitCam>("CameraSystem").infofade);
}

TEST_F(SideMenus, ClosingBringsTheButtonPanelBackOnlyWhenAPartIsSelected) {
    struct Case {
        bool selected, infohi_before, infohi_after;
    };
    // Without a selection the button panel keeps the flag it had, false or true. With a selection
    // it goes from false to true.
    for (Case c : {Case{false, false, false}, Case{false, true, true}, Case{true, false, true}}) {
        Fixture fx;
        auto& s = fx.side();
        ASSERT_TRUE(fx.run([&] { s.hidek(); }));
        fx.game().selectedobj = c.selected;
        // Set between opening and closing, because opening lowers this flag and would wipe out the
        // starting value of the case.
        fx.comp<engine::Animator>("INFOHI").set_bool("back", c.infohi_before);
        ASSERT_TRUE(fx.run([&] { s.hidek(); }));
        EXPECT_FALSE(s.conviewd);
        EXPECT_FALSE(fx.flag("Canvas", "back"));
        EXPECT_FALSE(fx.flag("SideMenuInOut"));
        EXPECT_EQ(fx.flag("INFOHI"), c.infohi_after) << c.selected << c.infohi_before;
        EXPECT_TRUE(fx.flag("home"));
        EXPECT_TRUE(fx.flag("parent"));
    }
}

TEST_F(SideMenus, TheSideMenuButtonDoesNothingWhileTheOrganViewsAreOpen) {
    // Tried with the menu closed and open, since the button would otherwise do something different
    // in each.
    for (bool open : {false, true}) {
        Fixture fx;
        auto& s = fx.side();
        if (open) {
            ASSERT_TRUE(fx.run([&] { s.hidek(); }));
        }
        // This flag on the organs button is what marks the organ views as open.
        fx.organs_button().clicked = true;
        // Taken just before the press, because the expected values differ between the two rounds
        // and what matters is that nothing moves.
        bool canvas = fx.flag("Canvas", "back"), own = fx.flag("SideMenuInOut"), home = fx.flag("home");
        ASSERT_TRUE(fx.run([&] { s.hidek(); }));
        EXPECT_EQ(s.conviewd, open);
        EXPECT_EQ(fx.flag("Canvas", "back"), canvas);
        EXPECT_EQ(fx.flag("SideMenuInOut"), own);
        EXPECT_EQ(fx.flag("home"), home);
    }
}

TEST_F(SideMenus, TheInfoClickCloseAndTheReturnCloseOnlyWhatIsOpen) {
    // With the menu closed this must do nothing. A plain toggle would open it.
    press([&] { side.hidek_forinfoclick(); });
    EXPECT_FALSE(side.conviewd);
    EXPECT_FALSE(f.flag("Canvas", "back"));
    press([&] { side.hidek(); });
    press([&] { side.hidek_forinfoclick(); });
    EXPECT_FALSE(side.conviewd);
    EXPECT_FALSE(f.flag("Canvas", "back"));
    EXPECT_TRUE(f.flag("SideMenuInOut")) << "its own panel is left where it is";

    press([&] { info.hidek(); });  // the information panel open
    f.game().panel_on_screen = false;
    press([&] { side.hidek(); });
    // Unlike hidek_forinfoclick, this also lowers the menu's own panel, as the SideMenuInOut check
    // shows.
    press([&] { side.getbackviewmenu(); });
    EXPECT_FALSE(side.conviewd);
    EXPECT_FALSE(f.flag("SideMenuInOut"));
    EXPECT_FALSE(f.flag("Canvas", "back"));
}

TEST_F(SideMenus, GetbackviewmenuClosesAnOpenInformationPanelAndLeavesAClosedOneClosed) {
    for (bool open : {false, true}) {
        Fixture fx;
        // Must be cleared before the information button is used, which ignores presses while a
        // menu is on screen and would leave the open case closed.
        fx.game().panel_on_screen = false;
        if (open) {
            ASSERT_TRUE(fx.run([&] { fx.info().hidek(); }));
        }
        ASSERT_TRUE(fx.run([&] { fx.side().getbackviewmenu(); }));
        // Both rounds end closed, so the call closes and does not toggle.
        EXPECT_FALSE(fx.info().conview) << open;
        EXPECT_FALSE(fx.flag("Info", "SlideOut")) << open;
    }
}

TEST_F(SideMenus, TheInformationButtonOpensAndClosesThePanelWithItsButtonPanelAndIcon) {
    f.game().panel_on_screen = false;
    press([&] { info.hidek(); });
    EXPECT_TRUE(info.conview);
    EXPECT_TRUE(f.flag("Info", "SlideOut"));
    EXPECT_TRUE(f.flag("INFOHI"));
    // The open colour is compared exactly, with components of 255 and not 1.
    EXPECT_EQ(f.colour("infopananimation"), (engine::Color{0, 255, 255, 255}));
    press([&] { info.hidek(); });
    EXPECT_FALSE(info.conview);
    EXPECT_FALSE(f.flag("Info", "SlideOut"));
    EXPECT_FALSE(f.flag("INFOHI"));
    // The closed colour is read from the component, so the test does not depend on its value.
    EXPECT_EQ(f.colour("infopananimation"), info.c);
}

TEST_F(SideMenus, TheInformationButtonDoesNothingWhileAMenuIsOnScreen) {
    // Makes sure the starting state really blocks the button, otherwise a closed panel would prove
    // nothing.
    ASSERT_TRUE(f.game().panel_on_screen);  // the main view menu at start
    press([&] { info.hidek(); });
    EXPECT_FALSE(info.conview);
    EXPECT_FALSE(f.flag("Info", "SlideOut"));
}

TEST_F(SideMenus, InACrossSectionTheInformationButtonLeavesTheButtonPanelAlone) {
    f.game().panel_on_screen = false;
    // The flag that stands for the cross-section view. With it set, the button still toggles the
    // information panel but leaves INFOHI as it was, which is why both starting values are tried.
    info.isVertibra = true;
    for (bool infohi : {false, true}) {
        anim("INFOHI").set_bool("back", infohi);
        press([&] { info.hidek(); });
        EXPECT_TRUE(info.conview);
        EXPECT_EQ(f.flag("INFOHI"), infohi);
        press([&] { info.hidek(); });
        EXPECT_FALSE(info.conview);
        EXPECT_EQ(f.flag("INFOHI"), infohi);
    }
}

TEST_F(SideMenus, TheInfoClickToggleIgnoresTheMenusAndTheIcon) {
    // The same condition that blocks hidek, left in place on purpose: the info click variant has
    // to work in spite of it.
    ASSERT_TRUE(f.game().panel_on_screen);
    auto icon = f.colour("infopananimation");
    press([&] { info.hidek_forinfoclick(); });
    EXPECT_TRUE(info.conview);
    EXPECT_TRUE(f.flag("Info", "SlideOut"));
    press([&] { info.hidek_forinfoclick(); });
    EXPECT_FALSE(info.conview);
    EXPECT_FALSE(f.flag("Info", "SlideOut"));
    EXPECT_EQ(f.colour("infopananimation"), icon);
    // The two names differ by one letter: panlbuths raises the button panel and panlbuth lowers
    // it.
    press([&] { info.panlbuths(); });
    EXPECT_TRUE(f.flag("INFOHI"));
    press([&] { info.panlbuth(); });
    EXPECT_FALSE(f.flag("INFOHI"));
}

TEST_F(SideMenus, TheInformationToggleFindsItsObjectsAtCreation) {
    // Addresses are compared, so the component must have found these very objects and not others
    // like them.
    EXPECT_EQ(info.mainG.get(), &f.obj("Game"));
    EXPECT_EQ(info.dr_Content.get(), &f.obj("Content"));
    EXPECT_EQ(info.m_animator.get(), &anim("Info"));
    EXPECT_FALSE(info.isVertibra);
    EXPECT_FALSE(info.conview);
}

TEST_F(SideMenus, ATapOnAPartClosesTheOpenSideMenus) {
    press([&] { side.hidek(); });
    // Cleared so that the layer menu can open. The assertion that follows stops the test if it did
    // not.
    f.game().panel_on_screen = false;
    press([&] { f.layers().hidek(); });
    ASSERT_TRUE(f.layers().conviewd);
    press([&] { canvas.knowobjlevlhide(); });
    EXPECT_FALSE(side.conviewd);
    EXPECT_FALSE(f.layers().conviewd);
    EXPECT_FALSE(f.flag("SideMenuInOut"));
    EXPECT_FALSE(f.flag("layerSideMenuInOut"));
    // With both closed it only lowers the side menu's flag.
    anim("SideMenuInOut").set_bool("back", true);
    press([&] { canvas.knowobjlevlhide(); });
    EXPECT_FALSE(side.conviewd);
    EXPECT_FALSE(f.layers().conviewd);
    EXPECT_FALSE(f.flag("SideMenuInOut"));
}

TEST_F(SideMenus, AViewChoiceLowersBothMenusAndMakesTheInformationPanelTransparent) {
    anim("SideMenuInOut").set_bool("back", true);
    anim("layerSideMenuInOut").set_bool("back", true);
    press([&] { canvas.viewclickflip(); });
    EXPECT_FALSE(f.flag("SideMenuInOut"));
    EXPECT_FALSE(f.flag("layerSideMenuInOut"));
    // The panel is made invisible through its alpha, and infopanshow brings it back to 1.
    EXPECT_EQ(f.comp<engine::CanvasGroup>("Info").alpha, 0);
    press([&] { canvas.infopanshow(); });
    EXPECT_EQ(f.comp<engine::CanvasGroup>("Info").alpha, 1);
}

TEST_F(SideMenus, CheakRaisesTheFlipFlagsOnlyWhileTheSideMenuIsDown) {
    for (bool down : {true, false}) {
        Fixture fx;
        auto& c = fx.comp<atlas::Animation_scr>("Canvas");
        // The flag is the inverse of down: a lowered side menu has "back" false, and only then may
        // cheak raise the two flip flags.
        fx.comp<engine::Animator>("SideMenuInOut").set_bool("back", !down);
        ASSERT_TRUE(fx.run([&] { c.cheak(); }));
        EXPECT_EQ(fx.flag("popup menu"), down);
        EXPECT_EQ(fx.flag("layerSideMenuInOut"), down);
    }
}

TEST_F(SideMenus, ResetinfoPutsTheTextBackToItsTopHeight) {
    auto& t = f.obj("Content").transform();
    // The coordinates all differ, so a mix-up of axes would show. Only y may change, while x and z
    // keep 3 and 2.
    t.set_position({3, 7, 2});
    press([&] { f.comp<atlas::contentinfore>("Content").resetinfo(); });
    EXPECT_FLOAT_EQ(t.position().y, -0.1023223f);
    EXPECT_FLOAT_EQ(t.position().x, 3);
    EXPECT_FLOAT_EQ(t.position().z, 2);
    t.set_position({1, 7, 4});
    // The same reset reached through the information toggle, from another starting point so that
    // the first reset cannot satisfy the check.
    press([&] { info.resetinfo(); });
    EXPECT_FLOAT_EQ(t.position().y, -0.1023223f);
    EXPECT_FLOAT_EQ(t.position().x, 1);
}

TEST_F(SideMenus, TheInformationTextBoxGrowsAndShrinksWithItsTextEachFrame) {
    auto& rect = f.comp<engine::RectTransform>("Content");
    auto& text = f.comp<engine::Text>("Content");
    // The box is resized during a frame and not when the text is assigned, so every change of text
    // needs a frame before the height is read.
    f.frame();
    float short_height = rect.size_delta.y;
    EXPECT_FLOAT_EQ(short_height, text.preferred_height());
    EXPECT_FLOAT_EQ(rect.size_delta.x, 380);
    // Long enough to wrap over many lines at the fixed width of 380, so the height must grow to
    // more than four times the short one.
    text.text = std::string(2000, 'x');
    f.frame();
    EXPECT_GT(rect.size_delta.y, 4 * short_height);
    EXPECT_FLOAT_EQ(rect.size_delta.y, text.preferred_height());
    EXPECT_FLOAT_EQ(rect.size_delta.x, 380);
    // Going back to a short text checks that the box also shrinks and does not just keep its
    // largest height.
    text.text = "one line";
    f.frame();
    EXPECT_FLOAT_EQ(rect.size_delta.y, short_height);
}

TEST_F(SideMenus, TheEndOfAClosingAnimationDeactivatesThePanel) {
    auto& popup = f.obj("popup menu");
    // The component is added to the panel itself, because done() deactivates the object it sits
    // on.
    auto& done = popup.add_component<atlas::infocloseanimation>();
    press([&] { done.done(); });
    EXPECT_FALSE(popup.active_self());
}
