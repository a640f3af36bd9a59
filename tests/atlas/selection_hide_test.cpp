// Hide, Hide others and deactivate all.
#include "tests/support/selection_fixture.hpp"

using seltest::Fixture;

namespace {

// The loops and snapshots below run over this list. A part added to it is expected to look like an
// organ unless kShown names it as a bone or a muscle.
const std::vector<std::string> kParts{"Femur", "Tibia", "Patella", "Aorta", "Liver", "Lung", "Biceps"};

// f must stay above g, which refers to the kmain inside it. f.run reports whether the operation
// ran to its end, so the helpers assert on it and a part that breaks off an operation fails the
// test at once.
struct Hide : ::testing::Test {
    Fixture f;
    atlas::kmain& g = f.game();
    void select(const std::string& n) {
        ASSERT_TRUE(f.run([&] { g.setobjdetails(n); }));
    }
    // As the operation buttons do: through the kind's registered method.
    void op(const char* method) {
        ASSERT_TRUE(f.run([&] { f.world.registry.call(f.obj("Game"), "kmain", method, {}); })) << method;
    }
    // Returns the looks as strings by value, so a snapshot taken before an operation can be
    // compared with one taken after it.
    std::map<std::string, std::string> looks() {
        std::map<std::string, std::string> m;
        for (auto& p : kParts) m[p] = f.look(p);
        return m;
    }
};

// The look of a part that is neither hidden nor X-rayed. Aorta, Liver and Lung fall through to the
// last case.
const char* kShown(const std::string& part) {
    return part == "Femur" || part == "Tibia" || part == "Patella" ? "active bone collider on state 0"
           : part == "Biceps"                                      ? "active muscle collider on state 0"
                                                                   : "active organ collider on state 0";
}

}  // namespace

TEST_F(Hide, WithNothingSelectedOnlyTheLayerColoursChange) {
    auto before = looks();
    auto& button = f.comp<engine::UIImage>("Bones");
    // An arbitrary colour that differs from colorsele. Without painting it again after each
    // operation, the second one would pass on the colour left by the first.
    button.color = {0.1f, 0.2f, 0.3f, 1};
    for (const char* fn : {"hide", "hideother", "fadeobj", "fadeeother"}) {
        op(fn);
        EXPECT_EQ(looks(), before);
        EXPECT_EQ(button.color, f.comp<atlas::layer_manage>("Layer menu").colorsele);
        button.color = {0.1f, 0.2f, 0.3f, 1};
    }
}

TEST_F(Hide, HideTakesGroupsOneAndTwoAlongAndTheSecondPressShowsThemWithStateZero) {
    struct Case {
        const char* selected;
        std::vector<std::string> hidden;
    };
    // Group membership is not mutual: hiding Femur takes Patella along, but hiding Patella leaves
    // Femur shown.
    for (const Case& c : {Case{"Femur", {"Femur", "Patella"}}, Case{"Aorta", {"Aorta", "Liver"}},
                          Case{"Tibia", {"Tibia"}}, Case{"Patella", {"Patella"}}}) {
        SCOPED_TRACE(c.selected);
        // Every case starts from a new scene, so parts hidden by the previous case cannot count
        // for this one.
        Fixture fx;
        auto& gm = fx.game();
        ASSERT_TRUE(fx.run([&] { gm.setobjdetails(c.selected); }));
        ASSERT_TRUE(fx.run([&] { gm.hide(); }));
        for (auto& p : kParts) {
            bool hidden = std::find(c.hidden.begin(), c.hidden.end(), p) != c.hidden.end();
            if (hidden) {
                EXPECT_EQ(fx.look(p), "active hidden collider off state 3") << p;
            } else {
                // The other parts must keep their full normal look, which also catches a stray
                // change of collider or state.
                EXPECT_EQ(fx.look(p), kShown(p)) << p;
            }
        }
        // ACTIVE follows the pressing of Hide, although the object itself stays active in the
        // scene with its collider off.
        EXPECT_FALSE(fx.know(c.selected).ACTIVE);
        EXPECT_TRUE(fx.label_selected("Hide"));

        ASSERT_TRUE(fx.run([&] { gm.hide(); }));
        for (auto& p : c.hidden) EXPECT_EQ(fx.look(p), kShown(p)) << p;
        EXPECT_TRUE(fx.know(c.selected).ACTIVE);
        EXPECT_FALSE(fx.label_selected("Hide"));
    }
}

TEST_F(Hide, HideOthersKeepsThePartAndItsGroupAndTheSecondPressShowsEverythingNormally) {
    select("Tibia");
    // The setup leaves parts in three conditions before Hide others is pressed: Tibia X-rayed,
    // Aorta and Liver hidden, Femur and Patella X-rayed.
    op("fadeobj");  // Tibia X-rayed before
    select("Aorta");
    op("hide");  // Aorta and Liver hidden before
    select("Femur");
    op("fadeobj");  // the selected part X-rayed: it becomes opaque
    // X-ray detaches the selection and empties objectname, so Femur has to be selected again.
    select("Femur");
    op("hideother");

    EXPECT_EQ(f.look("Femur"), "active bone collider on state 0");
    EXPECT_EQ(f.look("Patella"), "active bone collider on state 0");  // its group
    for (const char* p : {"Tibia", "Aorta", "Liver", "Lung", "Biceps"}) {
        EXPECT_EQ(f.look(p), "inactive hidden collider off state 3") << p;
        EXPECT_FALSE(f.know(p).ACTIVE) << p;
    }
    // The flag runs opposite to the label: false while Hide others is in force, true when the next
    // press would hide.
    EXPECT_FALSE(g.hideotheroptionchk);
    EXPECT_TRUE(f.label_selected("Hide others"));

    op("hideother");
    // The earlier conditions are not remembered: Tibia comes back as plain bone, not X-rayed, and
    // Aorta comes back visible.
    for (auto& p : kParts) EXPECT_EQ(f.look(p), kShown(p)) << p;
    EXPECT_TRUE(g.hideotheroptionchk);
    EXPECT_FALSE(f.label_selected("Hide others"));
}

TEST_F(Hide, HideOthersUnderXrayOthersShowsThatLabelDeselectedButLeavesItInForce) {
    select("Lung");
    op("fadeeother");
    op("hideother");
    EXPECT_FALSE(f.label_selected("X-ray others"));
    // The label and the flag part ways here, and the next press follows the flag. That is why
    // Femur ends as "bone" and not "bone_xray".
    EXPECT_TRUE(g.fadeother_click);
    EXPECT_EQ(f.look("Femur"), "inactive hidden collider off state 3");
    op("fadeeother");  // restores instead of X-raying
    EXPECT_EQ(f.material("Femur"), "bone");
    EXPECT_FALSE(g.fadeother_click);
}

TEST_F(Hide, HideAfterHideOthersHidesTheSelectedPartTooAndShowsItAgain) {
    select("Biceps");
    op("hideother");
    op("hide");
    // Hide leaves the object active and switches material and collider, whereas Hide others also
    // takes objects out of the scene. So Biceps is active here while Femur, checked at the end, is
    // not.
    EXPECT_EQ(f.look("Biceps"), "active hidden collider off state 3");
    op("hide");
    EXPECT_EQ(f.look("Biceps"), "active muscle collider on state 0");
    EXPECT_FALSE(f.active("Femur"));
}

TEST_F(Hide, DeactivateAllTakesThePartListOutUntilTheNextRefresh) {
    select("Liver");
    op("hide");
    op("viewclickDeactive");
    for (auto& p : kParts) {
        EXPECT_FALSE(f.active(p)) << p;
        // The parts are inactive yet marked normal, even Liver, which Hide had marked hidden just
        // before.
        EXPECT_EQ(f.know(p).knmaterial, atlas::kNormal) << p;
    }
    EXPECT_FALSE(g.selectedobj);
    EXPECT_EQ(g.objectname, "");
    EXPECT_FALSE(f.label_selected("Hide"));
    op("refresh");
    for (auto& p : kParts) EXPECT_EQ(f.look(p), kShown(p)) << p;
}

TEST_F(Hide, APartWithoutAColliderEndsTheOperationAtThatPart) {
    // This part has the component and a renderer but no collider, so an operation that reaches for
    // the collider cannot finish it.
    auto& broken = f.scene->create("Broken");
    broken.add_component<atlas::knowobjects>();
    broken.add_component<engine::Renderer>();
    // Position 2 puts it behind Femur and Tibia and ahead of Aorta, so the test can look at one
    // part on either side of the break.
    g.Brain.insert(g.Brain.begin() + 2, broken.ref());
    select("Femur");
    EXPECT_FALSE(f.run([&] { g.hideother(); }));
    EXPECT_EQ(f.look("Tibia"), "inactive hidden collider off state 3");  // before the broken part: done
    EXPECT_EQ(f.look("Aorta"), "active organ collider on state 0");      // after it: untouched
    // The flag and the label keep their values from before the press, while the parts already
    // handled are not put back.
    EXPECT_TRUE(g.hideotheroptionchk);
    EXPECT_FALSE(f.label_selected("Hide others"));
}
