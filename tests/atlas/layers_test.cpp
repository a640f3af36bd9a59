// Layer buttons, the layer menu's colours and the layer side menu toggle.
#include "tests/support/selection_fixture.hpp"

using seltest::Fixture;

namespace {

struct Layers : ::testing::Test {
    Fixture f;
    atlas::kmain& g = f.game();
    atlas::layer_manage& menu = f.comp<atlas::layer_manage>("Layer menu");
    atlas::layer_show_hide& bones = f.comp<atlas::layer_show_hide>("Bones");
    atlas::layer_show_hide& viscera = f.comp<atlas::layer_show_hide>("Viscera");
    engine::Color colour(const char* button) { return f.comp<engine::UIImage>(button).color; }
    void press(atlas::layer_show_hide& b) {
        ASSERT_TRUE(f.run([&] { b.onclick(); }));
    }
};

}  // namespace

TEST_F(Layers, APressHidesAllShownPartsAndTheNextShowsThemWithTheirOwnMaterials) {
    f.tap("Tibia");
    ASSERT_TRUE(f.run([&] { g.fadeobj(); }));  // Tibia X-rayed: still counts as shown
    // Cleared first so that the check below fails unless the press sets it.
    g.hideotheroptionchk = false;
    press(bones);
    EXPECT_TRUE(g.hideotheroptionchk);
    for (const char* p : {"Femur", "Tibia", "Patella"}) {
        EXPECT_FALSE(f.active(p)) << p;
        EXPECT_EQ(f.know(p).knmaterial, atlas::kHidden) << p;
    }
    EXPECT_FALSE(bones.status);
    // Entry 1 belongs to the Bones button; the press leaves the other two alone.
    EXPECT_EQ(menu.Gstatus_sta, (std::vector<bool>{true, false, true}));
    // myColor marks a button whose layer is hidden, colorsele one whose layer is shown.
    EXPECT_EQ(colour("Bones"), menu.myColor);
    EXPECT_EQ(colour("Viscera"), menu.colorsele);

    press(bones);
    for (const char* p : {"Femur", "Tibia", "Patella"}) {
        // The Tibia was X-rayed before the layer was hidden, yet comes back on state 0 like the
        // others: showing a layer gives the normal look and not the one a part had before.
        EXPECT_EQ(f.look(p), "active bone collider on state 0") << p;
        EXPECT_TRUE(f.know(p).ACTIVE) << p;
    }
    EXPECT_TRUE(bones.status);
    EXPECT_EQ(colour("Bones"), menu.colorsele);
}

TEST_F(Layers, OnePartHiddenByHideMakesTheButtonShowEverything) {
    f.tap("Femur");
    ASSERT_TRUE(f.run([&] { g.hide(); }));  // Femur and Patella hidden, Update_LAYER ran
    // One hidden part is enough to make the status false, so the next press takes the showing
    // branch and brings back Femur and Patella instead of hiding the rest.
    EXPECT_FALSE(bones.status);
    EXPECT_EQ(colour("Bones"), menu.myColor);
    press(bones);
    EXPECT_EQ(f.look("Femur"), "active bone collider on state 0");
    EXPECT_EQ(f.look("Patella"), "active bone collider on state 0");
    EXPECT_TRUE(f.know("Femur").ACTIVE);
    EXPECT_EQ(colour("Bones"), menu.colorsele);
}

TEST_F(Layers, AButtonWhoseGroupsHoldNoPartsKeepsItsStatus) {
    f.obj("Breast").set_active(true);
    bones.objname1 = "Breast";  // an empty group
    for (bool stored : {true, false}) {
        bones.status = stored;
        press(bones);
        // With no part to judge by, the press does not flip the status; it just paints the button
        // by the stored value.
        EXPECT_EQ(bones.status, stored);
        EXPECT_EQ(colour("Bones"), stored ? menu.colorsele : menu.myColor);
    }
    EXPECT_EQ(f.look("Femur"), "active bone collider on state 0");
}

TEST_F(Layers, GroupsThatExistOnlyInSomeModelsAreSkippedWhileAbsent) {
    struct Case {
        bool present;
        const char* gluteus_after_press;
    };
    for (Case c :
         {Case{false, "inactive muscle collider on state 0"}, Case{true, "inactive muscle collider on state 3"}}) {
        Fixture fx;
        auto& button = fx.comp<atlas::layer_show_hide>("Viscera");
        fx.obj("Female Muslce_Ok").set_active(c.present);
        fx.frame();
        fx.know("Gluteus").knmaterial = atlas::kHidden;  // counts only when its group is used
        // With the group present the hidden Gluteus makes the result false; with it absent the
        // part is not counted and the result is true.
        EXPECT_EQ(button.fstatus_(), !c.present) << c.present;
        fx.know("Gluteus").knmaterial = atlas::kNormal;
        // Set by hand so that the press takes the hiding branch in both cases.
        button.status = true;
        ASSERT_TRUE(fx.run([&] { button.onclick(); }));
        // Gluteus is inactive either way, because its group is off when absent. The state tells
        // the cases apart: 0 means the press left it alone, 3 that it was hidden.
        EXPECT_EQ(fx.look("Gluteus"), c.gluteus_after_press) << c.present;
        EXPECT_EQ(fx.look("Aorta"), "inactive organ collider on state 3");
    }
}

TEST_F(Layers, AGroupThatCannotBeFoundEndsThePressAtThatGroup) {
    viscera.onjname_3_ = true;
    viscera.objname3 = "Nowhere";
    viscera.onjname_4_ = true;
    viscera.objname4 = "Skeleton";
    // Groups are worked through in number order and nothing is rolled back: group 1 stays hidden,
    // group 3 fails, and group 4 is left as it was.
    EXPECT_FALSE(f.run([&] { viscera.onclick(); }));
    EXPECT_FALSE(f.active("Aorta"));  // group 1 done
    EXPECT_TRUE(f.active("Femur"));   // group 4 never reached
}

TEST_F(Layers, WithoutMyappNothingIsRecolouredOrRefreshed) {
    f.obj("Myapp").set_active(false);
    auto before = colour("Bones");
    // The parts are still hidden without Myapp; the colours and statuses are what the press skips,
    // as the false for Bones after chek_status() shows.
    press(bones);
    EXPECT_EQ(colour("Bones"), before);
    EXPECT_TRUE(bones.status);  // stored, not refreshed
    EXPECT_EQ(menu.Gstatus_sta, (std::vector<bool>{true, true, true}));
    ASSERT_TRUE(f.run([&] { menu.chek_status(); }));  // the control refreshes the statuses anyway
    EXPECT_EQ(menu.Gstatus_sta, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(colour("Bones"), before);
}

TEST_F(Layers, TheSideMenuToggleOpensAndClosesWithItsFlagsAndPanels) {
    auto& toggle = f.comp<atlas::layermenu_script>("layerSideMenuInOut");
    auto& info = f.comp<atlas::conhide>("infopananimation");
    info.conview = true;  // the information panel is open
    ASSERT_TRUE(f.run([&] { toggle.hidek(); }));
    EXPECT_TRUE(toggle.conviewd);
    EXPECT_TRUE(f.flag("Canvas", "back"));
    EXPECT_TRUE(f.flag("Canvas", "seetstop"));
    EXPECT_TRUE(f.flag("layerSideMenuInOut"));
    EXPECT_FALSE(f.flag("INFOHI"));
    EXPECT_FALSE(f.flag("parent"));
    EXPECT_FALSE(info.conview);  // opening the layer menu closed it
    EXPECT_FALSE(f.flag("Info", "SlideOut"));

    ASSERT_TRUE(f.run([&] { toggle.hidek(); }));
    EXPECT_FALSE(toggle.conviewd);
    EXPECT_FALSE(f.flag("Canvas", "back"));
    EXPECT_TRUE(f.flag("Canvas", "seetstop"));  // never cleared
    EXPECT_FALSE(f.flag("layerSideMenuInOut"));
    EXPECT_TRUE(f.flag("parent"));
    EXPECT_FALSE(f.flag("INFOHI"));

    // Opened once more so that option() has something to close.
    ASSERT_TRUE(f.run([&] { toggle.hidek(); }));
    ASSERT_TRUE(f.run([&] { toggle.option(); }));
    EXPECT_FALSE(toggle.conviewd);
    EXPECT_FALSE(f.flag("layerSideMenuInOut"));
}

TEST_F(Layers, TheSideMenuToggleDoesNothingWithoutTheOrganOrOverTheAnimationPanel) {
    auto& toggle = f.comp<atlas::layermenu_script>("layerSideMenuInOut");
    auto& panel = f.scene->create("animation_Panel");
    ASSERT_TRUE(f.run([&] { toggle.hidek(); }));
    EXPECT_FALSE(toggle.conviewd);
    // The panel is put away before the Organ is switched off, so that the second refusal has one
    // cause.
    panel.set_active(false);
    f.obj("Organ").set_active(false);
    ASSERT_TRUE(f.run([&] { toggle.hidek(); }));
    EXPECT_FALSE(toggle.conviewd);
    EXPECT_FALSE(f.flag("layerSideMenuInOut"));
}
