// The main view menu, its button on "Canvas" and the organ view menu button.
#include "tests/support/menus_fixture.hpp"

#include <algorithm>

#include "atlas/search/bo.hpp"
#include "engine/render.hpp"

using menutest::Fixture;

namespace {

// The scene comes from f, so f must be declared before the reference taken from it. Most tests
// first put a panel or model into the opposite state, so that a check afterwards cannot pass on
// the starting value.
struct ViewMenu : ::testing::Test {
    Fixture f;
    atlas::kmain& g = f.game();

    // Every panel that a choice or the button closes, put into its open state.
    void open_everything() {
        f.comp<engine::Animator>("popup menu").set_bool("back", true);
        f.comp<engine::Animator>("SideMenuInOut").set_bool("back", true);
        f.side().conviewd = true;
        // The flag on "home" works the other way round: false goes with open menus, and closing
        // them sets it to true.
        f.comp<engine::Animator>("home").set_bool("back", false);
        f.comp<engine::Animator>("INFOHI").set_bool("back", true);
        f.info().isVertibra = true;
    }
    // Takes the choice as a pointer to a member function, so that one helper serves both bodies.
    // The parentheses around the ->* expression are needed because a call binds more tightly. All
    // the steps before the failing last one have run, and the tests check their results.
    void choose(void (atlas::organ_viewselect::*choice)()) {
        // The choice ends at its last step, the search suggestions, while no name search
        // is in the scene.
        EXPECT_FALSE(f.run([&] { (f.menu().*choice)(); }));
    }
};

}  // namespace

TEST_F(ViewMenu, TheSceneStartsWithTheMenuOnScreenAndEveryPanelGated) {
    EXPECT_TRUE(f.menu_shown());
    // False means that the menu has not been sent away, so the next hidek will act.
    EXPECT_FALSE(f.menu().conview);
    EXPECT_FALSE(f.views_button().clicked);
    EXPECT_TRUE(g.panel_on_screen);
    EXPECT_EQ(g.Select_material, f.menu().selectionmaterial);
    EXPECT_EQ(f.colour("ViewsIcon"), (engine::Color{0, 150, 255, 255}));
    EXPECT_FALSE(f.organs_button().clicked);
}

TEST_F(ViewMenu, TheButtonDoesOnlyItsFirstThreeStepsWhileAPanelIsOnScreenOrAnOverlayIsOpen) {
    for (bool overlay : {false, true}) {
        // Each round builds its own scene, so the overlay of one round cannot hide what the panel
        // flag does in the other.
        Fixture fx;
        atlas::viewscript& b = fx.views_button();
        // This press also clears panel_on_screen, as the test of two presses shows. The next press
        // would therefore bring the menu back unless one of the two conditions stops it.
        ASSERT_TRUE(fx.run([&] { b.click(); }));  // closes the menu
        ASSERT_FALSE(fx.menu_shown());
        if (overlay)
            fx.scene->create("whiteLabel");
        else
            fx.game().panel_on_screen = true;
        fx.comp<engine::Animator>("popup menu").set_bool("back", true);
        fx.comp<engine::Animator>("SideMenuInOut").set_bool("back", true);
        fx.side().conviewd = true;
        fx.comp<engine::Animator>("home").set_bool("back", false);
        // Remembered rather than assumed, since the check is that the second press leaves the
        // toolbar as it was.
        bool toolbar = fx.active("Toolbar");
        ASSERT_TRUE(fx.run([&] { b.click(); }));
        EXPECT_FALSE(fx.flag("popup menu")) << overlay;
        EXPECT_FALSE(fx.flag("SideMenuInOut")) << overlay;
        EXPECT_FALSE(fx.side().conviewd) << overlay;
        EXPECT_TRUE(fx.flag("home")) << overlay;
        // The steps that did run closed the popup menu and the side menu and set "home". The menu
        // itself stays away, and clicked keeps the value from the first press.
        EXPECT_FALSE(fx.menu_shown()) << overlay;
        EXPECT_TRUE(b.clicked) << overlay;
        EXPECT_EQ(fx.active("Toolbar"), toolbar) << overlay;
        EXPECT_EQ(fx.colour("ViewsIcon"), b.c) << overlay;
    }
}

TEST_F(ViewMenu, TwoPressesCloseAndReopenTheMenu) {
    atlas::viewscript& b = f.views_button();
    ASSERT_TRUE(f.run([&] { b.click(); }));
    EXPECT_FALSE(f.menu_shown());
    EXPECT_TRUE(b.clicked);
    EXPECT_FALSE(g.panel_on_screen);
    EXPECT_TRUE(f.active("Toolbar"));
    EXPECT_EQ(f.colour("ViewsIcon"), b.c);
    // Closing the menu toggles the layer menu, which opens while the organs are present.
    EXPECT_TRUE(f.layers().conviewd);

    // Hidden by hand, so that finding it active later shows that reopening the menu brings the
    // organs back.
    f.obj("MF").set_active(false);
    ASSERT_TRUE(f.run([&] { b.click(); }));
    EXPECT_TRUE(f.menu_shown());
    EXPECT_FALSE(b.clicked);
    EXPECT_TRUE(g.panel_on_screen);
    EXPECT_FALSE(f.active("Toolbar"));
    EXPECT_TRUE(f.active("MF"));
    EXPECT_EQ(f.colour("ViewsIcon"), (engine::Color{0, 150, 255, 255}));
    EXPECT_FALSE(f.menu().conview);
}

// The flag conview remembers that the menu was sent away. While it is set hidek returns without
// acting, and in_Anim clears it.
TEST_F(ViewMenu, HidekSendsTheMenuAwayOnceUntilItSlidesInAgain) {
    ASSERT_TRUE(f.run([&] { f.menu().hidek(); }));
    EXPECT_FALSE(f.menu_shown());
    EXPECT_TRUE(f.menu().conview);
    // Shows the menu through its animator alone, which leaves conview set. If the second hidek
    // acted, the menu would disappear again.
    f.comp<engine::Animator>("Views_select").set_bool("SlideOut", true);
    ASSERT_TRUE(f.run([&] { f.menu().hidek(); }));
    EXPECT_TRUE(f.menu_shown()) << "a second hidek does nothing";
    ASSERT_TRUE(f.run([&] { f.menu().in_Anim(); }));
    EXPECT_FALSE(f.menu().conview);
    ASSERT_TRUE(f.run([&] { f.menu().hidek(); }));
    EXPECT_FALSE(f.menu_shown());
}

TEST_F(ViewMenu, TheMaleBodyClosesEveryPanelAndTakesTheAnchorsPartLists) {
    open_everything();
    // Both objects are hidden first, because the choice has to show them itself.
    f.obj("MF").set_active(false);
    f.obj("Body").set_active(false);
    choose(&atlas::organ_viewselect::G_colorf);
    EXPECT_TRUE(f.active("MF"));
    EXPECT_TRUE(f.active("Body"));
    EXPECT_FALSE(g.panel_on_screen);
    EXPECT_FALSE(f.menu_shown());
    EXPECT_TRUE(f.views_button().clicked);
    EXPECT_FALSE(f.flag("popup menu"));
    EXPECT_FALSE(f.flag("SideMenuInOut"));
    EXPECT_FALSE(f.side().conviewd);
    EXPECT_TRUE(f.flag("home"));
    // Cleared along with the information panel; open_everything had set it.
    EXPECT_FALSE(f.info().isVertibra);
    EXPECT_FALSE(f.flag("INFOHI"));
    EXPECT_FALSE(f.layers().conviewd) << "opened by closing the menu, closed again by the choice";
    EXPECT_FALSE(f.menu().conview);
    EXPECT_EQ(f.sex().mf, atlas::kMale);
    EXPECT_EQ(f.pref("MF"), 1);
    auto& anchor = f.comp<atlas::kmain>("G_iseo");
    // The controller takes over the part lists kept on the "G_iseo" object, so that it works with
    // the parts of the chosen body.
    EXPECT_EQ(g.Brain, anchor.Brain);
    EXPECT_EQ(g.Group1, anchor.Group1);
    EXPECT_EQ(g.Group2, anchor.Group2);
    EXPECT_TRUE(f.comp<atlas::SmoothOrbitViewchanger>("G_iseo").moving) << "the glide to the body's pose";
    EXPECT_FALSE(g.viweclickon) << "left alone";
}

TEST_F(ViewMenu, TheFemaleBodyShowsTheFemaleModelWithAllItsPartsAndItsLayerNames) {
    open_everything();
    // A part of the anchor's list hidden earlier comes back through the refresh of the list on
    // screen, which the female choice runs before taking the anchor's list.
    g.Brain = f.comp<atlas::kmain>("G_iseo").Brain;
    // The part is hidden in two ways, through its object and through its recorded state. The
    // refresh has to undo both, and both are checked below.
    f.obj("Uterus").set_active(false);
    f.know("Uterus").knmaterial = atlas::kHidden;
    choose(&atlas::organ_viewselect::G_maltycolorf);
    EXPECT_FALSE(f.active("Male"));
    EXPECT_TRUE(f.active("FeMale"));
    EXPECT_TRUE(f.active("Uterus"));
    EXPECT_EQ(f.know("Uterus").knmaterial, atlas::kNormal);
    EXPECT_EQ(f.sex().mf, atlas::kFemale);
    EXPECT_EQ(f.pref("MF"), 2);
    // The layer's name depends on the sex of the model, so the choice has to update it as well.
    EXPECT_EQ(f.layer("Reproductive").objname1, "Reproductive System.");
    EXPECT_FALSE(g.panel_on_screen);
    EXPECT_FALSE(f.menu_shown());
    EXPECT_FALSE(f.side().conviewd);
    EXPECT_FALSE(f.flag("popup menu"));
    EXPECT_FALSE(f.flag("INFOHI"));
    EXPECT_FALSE(f.info().isVertibra);
    EXPECT_FALSE(f.layers().conviewd);
    EXPECT_EQ(g.Brain, f.comp<atlas::kmain>("G_iseo").Brain);
}

// A choice does not check whether its body is already on screen. It closes the menu, closes the
// layer menu and writes the preference again, even when the value stays the same.
TEST_F(ViewMenu, ChoosingABodyTwiceRepeatsEveryStep) {
    choose(&atlas::organ_viewselect::G_maltycolorf);
    // The choice left the button in its clicked state, so a single press brings the menu back.
    ASSERT_TRUE(f.run([&] { f.views_button().click(); }));  // the menu again
    ASSERT_TRUE(f.menu_shown());
    // The log is emptied so that it holds the writes of the second choice alone: exactly one, with
    // the value 2 once more.
    f.world.preferences.writes.clear();
    choose(&atlas::organ_viewselect::G_maltycolorf);
    EXPECT_FALSE(f.menu_shown());
    EXPECT_FALSE(f.layers().conviewd);
    EXPECT_EQ(f.world.preferences.writes, (std::vector<std::pair<std::string, int>>{{"MF", 2}}));
    choose(&atlas::organ_viewselect::G_colorf);
    EXPECT_TRUE(f.active("Male"));
    EXPECT_EQ(f.pref("MF"), 1);
}

TEST_F(ViewMenu, TheAnimationViewShowsItsModelAndLeavesTheSelectionControllerInactive) {
    auto& skin = *f.menu().materialmaltycolor.at(0);
    // The material must start without a texture, or the later comparison could pass without the
    // choice having set anything.
    ASSERT_FALSE(skin.main_texture);
    // Cleared so that the choice has to fill it in again from the menu's own material.
    g.Select_material = nullptr;
    EXPECT_FALSE(f.run([&] { f.menu().G_animationf(); }))
        << "the glide to the body's pose needs the selection controller, which has gone";
    EXPECT_FALSE(f.active("Quad"));
    EXPECT_TRUE(f.active("Animation"));
    EXPECT_EQ(skin.main_texture, f.menu().colortrxture.at(0));
    EXPECT_EQ(g.Select_material, f.menu().selectionmaterial);
    EXPECT_FALSE(f.active("Game"));
    // The controller's object is inactive but not destroyed, so g can still be read here.
    EXPECT_FALSE(g.panel_on_screen);
    EXPECT_FALSE(f.menu_shown()) << "the menu closes before the controller's object goes";
    EXPECT_TRUE(f.views_button().clicked);
    EXPECT_FALSE(f.layers().conviewd);
    EXPECT_FALSE(f.side().conviewd);
}

TEST_F(ViewMenu, TheAnimationViewWithNoMaterialsChangesNoTexture) {
    // Textures are paired with materials by position. With both lists empty there is nothing to
    // assign, and the choice must still reach the steps that show the model and close the menu.
    f.menu().materialmaltycolor.clear();
    f.menu().colortrxture.clear();
    f.run([&] { f.menu().G_animationf(); });
    EXPECT_TRUE(f.active("Animation"));
    EXPECT_FALSE(f.menu_shown());
}

TEST_F(ViewMenu, AChoiceEndsAtAMissingStepAndKeepsWhatItDid) {
    f.obj("MF").set_active(false);
    // The steps look objects up by name, so renaming this one makes the lookup fail while the
    // object itself stays in the scene.
    f.obj("MF").set_name("Gone");  // the model-sex chooser, step 10 of the male body
    f.obj("Body").set_active(false);
    EXPECT_FALSE(f.run([&] { f.menu().G_colorf(); }));
    EXPECT_TRUE(f.active("Body"));
    EXPECT_FALSE(f.menu_shown());
    EXPECT_FALSE(f.side().conviewd);
    // Closing the menu opened the layer menu, and the step that closes it again comes after the
    // failure. The part lists were not taken over either.
    EXPECT_TRUE(f.layers().conviewd) << "step 11 never ran";
    EXPECT_NE(g.Brain, f.comp<atlas::kmain>("G_iseo").Brain);
}

TEST_F(ViewMenu, ViewselectdoubleReleasesTheWholeOrganLatch) {
    // Set first, because the latch may already be false and the check would then pass without the
    // call doing anything.
    g.viweclickon = true;
    ASSERT_TRUE(f.run([&] { f.menu().viewselectdouble(); }));
    EXPECT_FALSE(g.viweclickon);
}

TEST_F(ViewMenu, TheOrganViewsButtonGatesTheSideMenuUntilItIsCleared) {
    atlas::viewoptionsel& op = f.organs_button();
    f.obj("MF").set_active(true);
    // The layer menu is opened before the button is pressed, while "MF" is still active, since the
    // press hides it.
    ASSERT_TRUE(f.run([&] { f.layers().hidek(); }));
    ASSERT_TRUE(f.layers().conviewd);
    // Without the organ view switcher in the scene the panel does not slide in; the button
    // still hides its objects and sets its flag first.
    EXPECT_FALSE(f.run([&] { op.click(); }));
    EXPECT_FALSE(f.active("Hint"));
    EXPECT_FALSE(f.active("MF"));
    EXPECT_TRUE(op.clicked);

    // The call succeeds but does nothing, because the side menu looks at the flag of the organ
    // views button first.
    ASSERT_TRUE(f.run([&] { f.side().hidek(); }));
    EXPECT_FALSE(f.side().conviewd) << "the side menu stays closed while the organ views are open";
    EXPECT_FALSE(f.flag("SideMenuInOut"));

    // Clears the flag, after which the same hidek opens the side menu.
    ASSERT_TRUE(f.run([&] { op.da(); }));
    EXPECT_FALSE(op.clicked);
    ASSERT_TRUE(f.run([&] { f.side().hidek(); }));
    EXPECT_TRUE(f.side().conviewd);
}

TEST_F(ViewMenu, SearchClickHideClosesTheMenusWithoutTheButtonsChecks) {
    // This flag would stop click() after its first three steps. The search has to get past it, so
    // search_click_hide goes on and clears the flag itself.
    f.game().panel_on_screen = true;
    f.obj("Toolbar").set_active(false);
    auto& b = f.views_button();
    ASSERT_TRUE(f.run([&] { b.search_click_hide(); }));
    EXPECT_FALSE(f.menu_shown());
    EXPECT_TRUE(b.clicked);
    EXPECT_TRUE(f.active("Toolbar"));
    EXPECT_EQ(f.colour("ViewsIcon"), b.colordesel);
    EXPECT_FALSE(f.game().panel_on_screen);

    auto& op = f.organs_button();
    f.obj("Toolbar").set_active(false);
    EXPECT_FALSE(f.run([&] { op.search_click_hide(); })) << "no organ view switcher in this scene";
    // The missing switcher ends the call before the toolbar is shown, so the toolbar stays hidden.
    EXPECT_FALSE(f.active("Toolbar"));
}

TEST_F(ViewMenu, ABodyChoiceOffersTheAnchorsNamesToTheSearch) {
    auto& box = f.scene->create("Search");
    // With a name search in the scene the last step of a choice can finish. That is why the choice
    // below must succeed, while the choose helper expects a failure.
    auto& search = box.add_component<atlas::bo>();
    auto& input = f.scene->create("Input", &box);
    input.add_component<engine::InputField>();
    search.mainInputField = input.get_component_shared<engine::InputField>();
    // The suggestion lines are filled in by hand before the frame below, in which the search does
    // its creation work.
    for (int k = 0; k < 12; ++k) {
        auto& item = f.scene->create("Item " + std::to_string(k), &box);
        item.add_component<engine::Text>();
        search.items.push_back(item.ref());
    }
    f.frame();  // its creation: the names of the list on screen
    ASSERT_EQ(search.planets.size(), g.Brain.size());
    ASSERT_TRUE(f.run([&] { f.menu().G_maltycolorf(); }));
    std::vector<std::string> names;
    // A part counts as active only if all its ancestors are, so the parts under the hidden male
    // model drop out although they are in the list. The order of the list is kept, because the
    // comparison depends on it.
    for (auto& p : f.comp<atlas::kmain>("G_iseo").Brain)
        if (p->active_in_hierarchy()) names.push_back(p->name());
    EXPECT_EQ(search.planets, names) << "the names of the model on screen";
    EXPECT_EQ(std::count(names.begin(), names.end(), "Testis"), 0);
}
