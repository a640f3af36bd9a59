// Parent selection through the parent-name button.
#include "tests/support/selection_fixture.hpp"

using seltest::Fixture;

namespace {

// The tests mostly select by tapping, because a tap writes the ParentName text that the button
// then works from. A selection through setobjdetails leaves that text alone.
struct ParentSelection : ::testing::Test {
    Fixture f;
    atlas::kmain& g = f.game();
    void press() {
        ASSERT_TRUE(f.run([&] { g.isparectselectfun(); }));
    }
    // Goes through a fixed list of names and not through Brain, so that Spleen, which is outside
    // the part list, is counted too. The result follows the order written here.
    std::vector<std::string> active_parts() {
        std::vector<std::string> out;
        for (const char* p : {"Femur", "Tibia", "Patella", "Aorta", "Liver", "Lung", "Biceps", "Spleen"})
            if (f.active(p)) out.push_back(p);
        return out;
    }
    engine::Color parent_colour() { return f.comp<engine::Text>("ParentName").color; }
};

}  // namespace

TEST_F(ParentSelection, TheFirstPressShowsOnlyTheChildrenAndTheSecondEverything) {
    f.tap("Tibia");
    press();
    // Spleen remains although its parent is not Skeleton: it is not in the part list, so hiding
    // the listed parts passes it by.
    EXPECT_EQ(active_parts(), (std::vector<std::string>{"Femur", "Tibia", "Patella", "Spleen"}));
    EXPECT_EQ(f.look("Tibia"), "active bone collider on state 0");  // still selected, shown normally
    EXPECT_EQ(f.look("Aorta"), "inactive hidden collider off state 3");
    EXPECT_FALSE(f.know("Aorta").ACTIVE);
    EXPECT_EQ(parent_colour(), g.colorsele);
    // The flag tells the next press to leave the parent view. It goes down again on leaving and on
    // a new selection.
    EXPECT_TRUE(g.isparentselectfirst);
    EXPECT_EQ(g.parntnamestring, "Skeleton");
    EXPECT_EQ(g.objectname, "Tibia");

    press();
    EXPECT_EQ(active_parts().size(), 8u);
    EXPECT_EQ(f.look("Aorta"), "active organ collider on state 0");
    EXPECT_EQ(parent_colour(), engine::Color::white());
    EXPECT_FALSE(g.isparentselectfirst);
    // Leaving also drops the selection, whereas entering kept Tibia selected.
    EXPECT_EQ(g.objectname, "");
    EXPECT_FALSE(g.selectedobj);
}

TEST_F(ParentSelection, ChildrenOutsideThePartListAreShownAndTheRestMarkedHidden) {
    f.tap("Liver");
    press();
    EXPECT_EQ(active_parts(), (std::vector<std::string>{"Aorta", "Liver", "Lung", "Spleen"}));
    EXPECT_EQ(f.look("Spleen"), "active organ collider on state 0");
    // X-ray others X-rays the hidden parts without bringing them into the scene.
    ASSERT_TRUE(f.run([&] { g.fadeeother(); }));
    // X-ray others changes material, collider and state, but not whether the object is active, so
    // Femur is still out of the scene.
    EXPECT_EQ(f.look("Femur"), "inactive bone_xray collider on state 1");
}

TEST_F(ParentSelection, ASearchSelectionKeepsTheParentOfThePartTappedLast) {
    f.tap("Femur");
    ASSERT_TRUE(f.run([&] { g.setobjdetails("Aorta"); }));
    EXPECT_EQ(f.text("ParentName"), "Skeleton");
    press();
    EXPECT_EQ(active_parts(), (std::vector<std::string>{"Femur", "Tibia", "Patella", "Spleen"}));
    // The button acts on the parent written in the text, Skeleton, and not on the parent of the
    // selected Aorta, which therefore disappears while staying selected.
    EXPECT_FALSE(f.active("Aorta"));  // the selected part is not among the children
    EXPECT_EQ(g.objectname, "Aorta");
}

TEST_F(ParentSelection, ANewSelectionClearsTheFlagSoTheNextPressEntersAgain) {
    f.tap("Femur");
    press();
    // Lets the double-tap window pass, otherwise the tap on Patella would count as a second press
    // on another part and do nothing.
    f.wait(0.6f);
    f.tap("Patella");
    EXPECT_FALSE(g.isparentselectfirst);
    EXPECT_EQ(parent_colour(), engine::Color::white());
    press();
    EXPECT_TRUE(g.isparentselectfirst);
    EXPECT_EQ(active_parts(), (std::vector<std::string>{"Femur", "Tibia", "Patella", "Spleen"}));
}

TEST_F(ParentSelection, AParentThatCannotBeFoundEndsAfterShowingEveryPart) {
    f.tap("Femur");
    // Takes the other parts out first. Finding them active and normal after the failed press then
    // proves that everything was shown before the parent was looked up.
    ASSERT_TRUE(f.run([&] { g.hideother(); }));
    // The parent is found by the text on the button, so changing the text is enough to make the
    // lookup fail.
    f.comp<engine::Text>("ParentName").text = "Nowhere";
    EXPECT_FALSE(f.run([&] { g.isparectselectfun(); }));
    for (const char* p : {"Tibia", "Aorta", "Biceps"}) EXPECT_EQ(f.know(p).knmaterial, atlas::kNormal) << p;
    EXPECT_TRUE(f.active("Tibia"));
    EXPECT_FALSE(g.isparentselectfirst);
}

TEST_F(ParentSelection, MuscleSystemRepeatsItsEntryAndBothLayerStepsOnEveryPress) {
    auto& layer = f.comp<atlas::layer_show_hide>("Brainl_img_ (1)");
    f.tap("Biceps");
    ASSERT_EQ(f.text("ParentName"), "Muscle System");
    // An ordinary parent would alternate between entering and leaving. Here all three rounds must
    // end the same, with the flag still raised.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        press();
        // Entered, then the layer button hid the muscle layer again.
        EXPECT_EQ(active_parts(), std::vector<std::string>{"Spleen"});  // not in the part list
        // A mixed look: material and collider are those of a shown part, but the object is
        // inactive and its state is 3, left by the layer step that follows the entry.
        EXPECT_EQ(f.look("Biceps"), "inactive muscle collider on state 3");
        EXPECT_FALSE(layer.status);
        EXPECT_TRUE(g.isparentselectfirst);
        EXPECT_EQ(g.objectname, "Biceps");  // never left: no refresh
    }
}
