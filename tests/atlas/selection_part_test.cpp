// The selectable part: the press handler and backclick, driven by taps through the touch focus.
#include "tests/support/selection_fixture.hpp"

using seltest::Fixture;

namespace {

// Taps go through the touch focus and its double-tap window, so a test that means two separate
// taps waits 0.6 in between, and a test that means a double tap does not wait.
struct Part : ::testing::Test {
    Fixture f;
    atlas::kmain& g = f.game();
    // Reads the animator flag that brings a panel on screen, so true means the panel is up.
    bool panel(const char* name) { return f.flag(name); }
};

}  // namespace

TEST_F(Part, ATapSelectsThePartAndNamesItsParent) {
    // Red beforehand, so that finding white afterwards proves the tap wrote the colour.
    f.comp<engine::Text>("ParentName").color = {1, 0, 0, 1};
    f.tap("Femur");
    EXPECT_EQ(g.objectname, "Femur");
    EXPECT_TRUE(g.selectedobj);
    EXPECT_EQ(f.material("Femur"), "selected");
    EXPECT_EQ(f.text("Objectname"), "Femur");
    EXPECT_EQ(f.text("Content"), "Femur: the thigh bone.");
    EXPECT_EQ(f.text("ParentName"), "Skeleton");
    EXPECT_EQ(f.comp<engine::Text>("ParentName").color, engine::Color::white());
    EXPECT_TRUE(panel("INFOHI"));
    EXPECT_TRUE(panel("parent"));
}

TEST_F(Part, ATapAfterTheWindowDeselectsAndShowsThePlaceholder) {
    f.tap("Femur");
    f.wait(0.6f);
    f.tap("Femur");
    EXPECT_EQ(g.objectname, "");
    EXPECT_FALSE(g.selectedobj);
    EXPECT_EQ(f.material("Femur"), "bone");
    EXPECT_EQ(f.text("Content"), f.know("Femur").placeholder_text());
    EXPECT_EQ(f.text("Objectname"), "Femur");  // the title keeps the last name
    EXPECT_FALSE(panel("INFOHI"));
    EXPECT_FALSE(panel("parent"));
}

// Two bones a joint's width apart (3 pixels): a tap in the joint space selects the bone the
// finger covers, and a later tap on the empty background still deselects it.
TEST_F(Part, ATapInAJointSpaceSelectsABoneAndTheBackgroundStillDeselects) {
    // With bones one unit wide and 72 pixels to the unit, centres 1 + 3/72 units apart are 75
    // pixels apart, which leaves 3 pixels between the edges.
    f.obj("Tibia").transform().set_position({-6 + 1 + 3.0f / 72, 1, 0});
    // From the centre of Femur, 36 pixels reach its edge and 1.5 more the middle of the gap: 37.5,
    // half of the 75 between the centres.
    const engine::Vec2 femur = f.on("Femur"), gap{femur.x + 36 + 1.5f, femur.y};
    f.tap(gap);
    // The point is equally far from both bones, so either one is accepted.
    EXPECT_TRUE(g.objectname == "Femur" || g.objectname == "Tibia") << g.objectname;
    EXPECT_TRUE(g.selectedobj);
    f.wait(0.6f);
    f.tap(Fixture::empty_space());
    EXPECT_FALSE(g.selectedobj);
    EXPECT_EQ(g.objectname, "");
}

TEST_F(Part, DeselectingAnXrayedPartLeavesItXrayed) {
    f.tap("Femur");
    ASSERT_TRUE(f.run([&] { g.fadeobj(); }));
    ASSERT_EQ(g.objectname, "");  // detached: the next tap selects it again
    f.wait(0.6f);
    f.tap("Femur");
    EXPECT_EQ(g.objectname, "Femur");
    EXPECT_EQ(f.material("Femur"), "selected");
    f.wait(0.6f);
    f.tap("Femur");
    EXPECT_EQ(g.objectname, "");
    // Deselecting goes back to the look stored in knmaterial, which is still kXray, and not simply
    // to the plain bone material.
    EXPECT_EQ(f.material("Femur"), "bone_xray");
    EXPECT_EQ(f.know("Femur").knmaterial, atlas::kXray);
}

TEST_F(Part, APressWhileAGlideRunsDoesNothing) {
    // Raised by hand to stand for a running glide, without having to start one.
    g.smothzoom = true;
    f.tap("Femur");
    // Checks the press as well as the selection: a press that counted would open the double-tap
    // window even if the lift selected nothing.
    EXPECT_FALSE(f.focus().dobletapzom);
    EXPECT_EQ(g.objectname, "");
}

TEST_F(Part, APressThroughAPanelDoesNothing) {
    f.tap("Spleen");  // under the information panel
    EXPECT_FALSE(f.focus().dobletapzom);
    EXPECT_EQ(f.material("Spleen"), "organ");
    EXPECT_EQ(g.objectname, "");
}

TEST_F(Part, ASecondPressOnTheSelectedPartWithinTheWindowGlidesToIt) {
    f.tap("Femur");
    f.tap("Femur");
    EXPECT_TRUE(f.comp<atlas::SmoothOrbitViewchanger>("Femur").moving);
    EXPECT_TRUE(g.smothzoom);
    EXPECT_EQ(g.objectname, "Femur");  // the second lift neither selects nor deselects
}

TEST_F(Part, ASecondPressOnAnotherPartWithinTheWindowDoesNothing) {
    f.tap("Femur");
    // Press and lift are separate here, so the state in between can be checked: no glide has
    // started and the focus still remembers Femur.
    f.touch_down(f.on("Aorta"));
    EXPECT_FALSE(f.comp<atlas::SmoothOrbitViewchanger>("Aorta").moving);
    EXPECT_FALSE(g.smothzoom);
    EXPECT_EQ(f.focus().objectname, "Femur");
    f.touch_up(f.on("Aorta"));
    EXPECT_EQ(g.objectname, "Femur");
    EXPECT_EQ(f.material("Aorta"), "organ");
}

TEST_F(Part, TheParentNameIsWrittenBeforeTheSelectionIsApplied) {
    // With an empty part list the selection cannot complete. The result of run is left unchecked
    // for that reason, and the parent name being there shows that it was written first.
    g.Brain.clear();  // the selection itself ends early
    f.comp<engine::Text>("ParentName").color = {1, 0, 0, 1};
    f.run([&] { f.know("Aorta").backclick(); });
    EXPECT_EQ(f.text("ParentName"), "Organs");
    EXPECT_EQ(f.comp<engine::Text>("ParentName").color, engine::Color::white());
}

TEST_F(Part, AHiddenSelectedPartOnlyBringsThePanelsBack) {
    f.tap("Femur");
    ASSERT_TRUE(f.run([&] { g.hide(); }));
    // Lowered by hand, because the first tap had already raised it and the check would otherwise
    // pass without backclick doing anything.
    f.comp<engine::Animator>("INFOHI").set_bool("back", false);
    ASSERT_TRUE(f.run([&] { f.know("Femur").backclick(); }));
    EXPECT_TRUE(panel("INFOHI"));
    EXPECT_EQ(g.objectname, "Femur");
    // A normal second tap would deselect. On a hidden part the selection and the hidden material
    // must both survive.
    EXPECT_EQ(f.material("Femur"), "hidden");
}

TEST_F(Part, WhileDrawingATapOnlyBringsThePanelsBack) {
    // An object with this name in the scene is all it takes for taps to be treated as drawing.
    f.scene->create("drawingpanel");
    f.tap("Femur");
    EXPECT_TRUE(panel("INFOHI"));
    EXPECT_EQ(g.objectname, "");
    EXPECT_EQ(f.material("Femur"), "bone");
}

TEST_F(Part, ATapClosesTheOpenSideMenus) {
    auto& side = f.comp<atlas::viewpanhide>("SideMenuInOut");
    auto& layers = f.comp<atlas::layermenu_script>("layerSideMenuInOut");
    ASSERT_TRUE(f.run([&] { side.hidek(); }));
    ASSERT_TRUE(f.run([&] { layers.hidek(); }));
    // Without this the checks below would also pass if the menus had never opened.
    ASSERT_TRUE(side.conviewd && layers.conviewd);
    f.tap("Liver");
    EXPECT_FALSE(side.conviewd);
    EXPECT_FALSE(layers.conviewd);
    EXPECT_EQ(g.objectname, "Liver");
}

TEST(PartPlaceholder, NamesTheSourceAndTheLicenceFromTheBuildSettings) {
    // The comparison is exact, down to the 46 spaces and the line breaks. Source and licence
    // follow each other with nothing in between, as both expected texts show.
    const std::string head = "Select an object for more information" + std::string(46, ' ') + "\n\n\n" +
                             "The information of this application were obtained from ";
    engine::Scene bare;  // no context: the built-in addresses
    auto& k = bare.create("Part").add_component<atlas::knowobjects>();
    EXPECT_EQ(k.placeholder_text(),
              head + "content/parts/male.json" + "licence: https://creativecommons.org/licenses/by-sa/3.0/legalcode");

    // Declared before the scene that keeps a pointer to it, so it is destroyed after that scene.
    engine::Context ctx;
    ctx.settings = {{"descriptions_source_url", "https://a.example/"}, {"descriptions_licence_url", "L"}};
    engine::Scene configured(&ctx);
    auto& k2 = configured.create("Part").add_component<atlas::knowobjects>();
    EXPECT_EQ(k2.placeholder_text(), head + "https://a.example/licence: L");
}
