// The male and female model choice and its small companions.
#include "tests/support/menus_fixture.hpp"

using menutest::Fixture;

namespace {

struct ModelChoice : ::testing::Test {
    Fixture f;
    atlas::Malefemalescript& mf = f.sex();
    atlas::layer_show_hide& reproductive = f.layer("Reproductive");
    atlas::layer_show_hide& urinary = f.layer("Urinary");
    void press(std::function<void()> op) { ASSERT_TRUE(f.run(op)); }
    // Switching the MF object on lets its creation step run in the next frame. Tests of the choice
    // itself call this first; the small companions below do without it.
    Fixture& shown() {
        f.obj("MF").set_active(true);
        f.frame();  // its creation step
        return f;
    }
};

}  // namespace

TEST_F(ModelChoice, TheSceneStartsWithTheMaleModelAndNeverReadsTheStoredChoice) {
    // Put straight into the store, so `writes` stays empty unless the code under test writes.
    f.world.preferences.values["MF"] = 2;  // a female choice of an earlier run
    shown();
    EXPECT_EQ(mf.mf, atlas::kMale);
    EXPECT_TRUE(f.active("Male"));
    EXPECT_FALSE(f.active("FeMale"));
    EXPECT_EQ(f.colour("MaleButton"), atlas::kHighlight);
    EXPECT_EQ(f.colour("FemaleButton"), engine::Color::white());
    EXPECT_EQ(f.pref("MF"), 2) << "creation writes nothing";
    EXPECT_TRUE(f.world.preferences.writes.empty());
}

TEST_F(ModelChoice, EachChoiceShowsOneModelStoresItAndRenamesTheLayerGroups) {
    shown();
    press([&] { mf.F(); });
    EXPECT_EQ(mf.mf, atlas::kFemale);
    EXPECT_FALSE(f.active("Male"));
    EXPECT_TRUE(f.active("FeMale"));
    EXPECT_EQ(f.colour("FemaleButton"), atlas::kHighlight);
    EXPECT_EQ(f.colour("MaleButton"), engine::Color::white());
    EXPECT_EQ(f.pref("MF"), 2);
    // The two models spell their group names differently, and the layer buttons look groups up by
    // these strings. The dot here and the blank before it in the male "Urinary System ." are
    // therefore part of the names.
    EXPECT_EQ(reproductive.objname1, "Reproductive System.");
    // The female model gives this button a third group, so M() has to switch it off again.
    EXPECT_TRUE(reproductive.onjname_3_);
    EXPECT_EQ(reproductive.objname3, "Breast");
    EXPECT_EQ(urinary.objname3, "Urinary System.");

    press([&] { mf.M(); });
    EXPECT_EQ(mf.mf, atlas::kMale);
    EXPECT_TRUE(f.active("Male"));
    EXPECT_FALSE(f.active("FeMale"));
    EXPECT_EQ(f.pref("MF"), 1);
    EXPECT_EQ(reproductive.objname1, "Reproductive System");
    EXPECT_FALSE(reproductive.onjname_3_);
    EXPECT_EQ(reproductive.objname3, "");
    EXPECT_EQ(urinary.objname3, "Urinary System .");
    // One write per choice, in the order of the presses: 2 for female, then 1 for male.
    EXPECT_EQ(f.world.preferences.writes, (std::vector<std::pair<std::string, int>>{{"MF", 2}, {"MF", 1}}));
}

TEST_F(ModelChoice, TheLayerButtonsActOnTheGroupsOfTheModelOnScreen) {
    shown();
    f.game().Brain = f.comp<atlas::kmain>("G_iseo").Brain;
    press([&] { urinary.onclick(); });  // male: "Urinary System ." with the blank
    EXPECT_FALSE(f.active("Urethra"));
    EXPECT_FALSE(f.active("Kidney"));
    press([&] { urinary.onclick(); });
    EXPECT_TRUE(f.active("Urethra"));

    press([&] { mf.F(); });
    press([&] { reproductive.onclick(); });
    EXPECT_FALSE(f.active("Uterus"));
    EXPECT_FALSE(f.active("Breast tissue"));
    // active_self() looks at the object's own flag. The male model is switched off as a whole
    // here, so a check that includes the parents would be false whatever the press had done.
    EXPECT_TRUE(f.obj("Testis").active_self()) << "the male group is not touched";
    press([&] { urinary.onclick(); });
    EXPECT_FALSE(f.active("Urethra (female)"));
    EXPECT_FALSE(f.active("Kidney (female)"));
}

TEST_F(ModelChoice, AMaleGroupNameFindsNothingInTheFemaleModel) {
    shown();
    press([&] { mf.F(); });
    // Undoes the renaming done by F() for one group, as if the button still held the male name.
    urinary.objname3 = "Urinary System .";
    // run() reports the failed lookup, but the work on earlier groups is kept: the kidney is
    // hidden while the urethra still shows.
    EXPECT_FALSE(f.run([&] { urinary.onclick(); }));
    EXPECT_FALSE(f.active("Kidney (female)")) << "group 1 done before group 3 failed";
    EXPECT_TRUE(f.active("Urethra (female)"));
}

TEST_F(ModelChoice, EveryFrameTheSexSpecificObjectsAndTheLayerIconFollowTheChoice) {
    shown();
    auto& icon = f.comp<engine::UIImage>("Reproductive");
    // The wrong picture is put in by hand, with no new choice made, so that it takes the work done
    // per frame to correct it.
    icon.sprite = "ui/something_else";
    f.frame();
    EXPECT_EQ(icon.sprite, mf.s1);
    EXPECT_TRUE(f.active("MaleOnly"));
    EXPECT_FALSE(f.active("FemaleOnly"));
    press([&] { mf.F(); });
    f.frame();
    EXPECT_EQ(icon.sprite, mf.s2);
    EXPECT_FALSE(f.active("MaleOnly"));
    EXPECT_TRUE(f.active("FemaleOnly"));
    icon.sprite = "ui/something_else";
    // The same for the objects: one switched on by hand is off again after a frame.
    f.obj("MaleOnly").set_active(true);
    f.frame();
    EXPECT_EQ(icon.sprite, mf.s2);
    EXPECT_FALSE(f.active("MaleOnly"));
}

TEST_F(ModelChoice, TheSwapButtonHidesOneObjectAndShowsTheOther) {
    auto& button = f.obj("BackgroundButton");
    auto& swap = button.add_component<atlas::Malefemale>();
    swap.hideobject = f.obj("LabelButton").ref();
    swap.ActivateObject = f.obj("LabelsForLight").ref();
    press([&] { swap.getclick(); });
    EXPECT_FALSE(f.active("LabelButton"));
    EXPECT_EQ(f.colour("LabelButton"), engine::Color::black());
    EXPECT_TRUE(f.active("LabelsForLight"));
    EXPECT_EQ(f.colour("BackgroundButton"), (engine::Color{1, 0.92f, 0.016f, 1}));
}

TEST_F(ModelChoice, TheTwoObjectToggleHighlightsOnlyWhileBothAreHidden) {
    auto& button = f.obj("LabelButton");
    auto& toggle = button.add_component<atlas::male_femaleLavel>();
    toggle.m_f = f.obj("MaleOnly").ref();
    toggle.xray = f.obj("FemaleOnly").ref();
    // Set before the frame below, because the creation step paints the button with it.
    toggle.c = {0.5f, 0.5f, 0.5f, 1};
    f.frame();  // creation
    EXPECT_TRUE(f.active("MaleOnly"));
    // Creation leaves the two objects in different states. The first click hides both and the
    // second shows both, so FemaleOnly ends up visible although it started hidden.
    EXPECT_FALSE(f.active("FemaleOnly"));
    EXPECT_EQ(toggle.click_, 1);
    EXPECT_EQ(f.colour("LabelButton"), toggle.c);
    press([&] { toggle.click(); });
    EXPECT_FALSE(f.active("MaleOnly"));
    EXPECT_FALSE(f.active("FemaleOnly"));
    EXPECT_EQ(toggle.click_, 0);
    EXPECT_EQ(f.colour("LabelButton"), atlas::kHighlight);
    press([&] { toggle.click(); });
    EXPECT_TRUE(f.active("MaleOnly"));
    EXPECT_TRUE(f.active("FemaleOnly"));
    EXPECT_EQ(f.colour("LabelButton"), toggle.c);
    // Both objects are already shown and the button is not highlighted, so the colour is the
    // visible change refresh() makes here.
    press([&] { toggle.refresh(); });
    EXPECT_TRUE(f.active("MaleOnly"));
    EXPECT_TRUE(f.active("FemaleOnly"));
    EXPECT_EQ(toggle.click_, 1);
    EXPECT_EQ(f.colour("LabelButton"), atlas::kHighlight) << "refresh highlights with both shown";
}

TEST_F(ModelChoice, TheRestoreButtonPutsItsPartsBackToTheirNormalLook) {
    auto& restore = f.obj("Bones").add_component<atlas::malescriptforactive>();
    for (const char* p : {"Hip bone", "Kidney"}) restore.parentchild.push_back(f.obj(p).ref());
    auto& hip = f.know("Hip bone");
    // The hip bone is hidden through its record, its renderer and its collider, the kidney through
    // its material alone; one click has to restore both.
    hip.knmaterial = atlas::kHidden;
    hip.ACTIVE = false;
    f.comp<engine::Renderer>("Hip bone").set_enabled(false);
    f.comp<engine::MeshCollider>("Hip bone").set_enabled(false);
    f.comp<engine::Renderer>("Kidney").set_material(f.game().hide_material);
    press([&] { restore.click(); });
    EXPECT_EQ(f.look("Hip bone"), "active bone collider on state 0");
    EXPECT_TRUE(hip.ACTIVE);
    EXPECT_TRUE(f.comp<engine::Renderer>("Hip bone").enabled());
    EXPECT_EQ(f.look("Kidney"), "active organ collider on state 0");
}
