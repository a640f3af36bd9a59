// The selection controller: creation, setobjdetails, part groups and the refresh family.
#include "tests/support/selection_fixture.hpp"

#include "engine/ui/widgets.hpp"

using seltest::Fixture;

namespace {

// Drives the selection controller through its public operations and reads the outcome from part
// materials, colliders, labels, texts and the controller's own fields. Most tests select a part by
// name, apply an operation such as hide, fadeeother or hideother, then select again or refresh.
// The order matters, because each selection first settles the part that Objid still points to and
// only then shows the new one. The fixture and the reference to its controller are made anew for
// each test, so no selection carries over between tests.
struct Controller : ::testing::Test {
    Fixture f;
    atlas::kmain& g = f.game();
    // The result tells whether the call ran to its end: it is false when the selection breaks off,
    // as it does with an empty part list.
    bool select(const std::string& name) {
        return f.run([&] { g.setobjdetails(name); });
    }
    float scroll() { return f.comp<engine::ScrollRect>("Scroll").vertical_normalized_position(); }
};

}  // namespace

TEST_F(Controller, StartsWithNothingSelectedAndAPanelOnScreen) {
    EXPECT_FALSE(g.selectedobj);
    EXPECT_EQ(g.objectname, "");
    EXPECT_TRUE(g.panel_on_screen);
    EXPECT_TRUE(g.hideotheroptionchk);
    EXPECT_FALSE(g.smothzoom || g.viweclickon || g.fadeother_click || g.isparentselectfirst || g.iso_click);
    EXPECT_EQ(g.Objid, 0);
    EXPECT_EQ(g.colorsele, atlas::kHighlight);
}

TEST_F(Controller, SelectingAnotherPartRestoresThePreviousOneInItsOwnState) {
    struct Case {
        int previous_state;
        const char* previous_material;
    };
    for (Case c : {Case{atlas::kNormal, "bone"}, Case{atlas::kXray, "bone_xray"}, Case{atlas::kHidden, "selected"}}) {
        Fixture fx;
        auto& gm = fx.game();
        ASSERT_TRUE(fx.run([&] { gm.setobjdetails("Femur"); }));
        // Only the recorded state is changed here; the material stays "selected" until the next
        // selection reads that state. That is why the hidden case still expects "selected"
        // afterwards.
        fx.know("Femur").knmaterial = c.previous_state;
        // The text is scrolled to the bottom (0) first, so the 1 expected below shows that a
        // selection takes it back to the top.
        fx.comp<engine::ScrollRect>("Scroll").set_vertical_normalized_position(0);
        ASSERT_TRUE(fx.run([&] { gm.setobjdetails("Aorta"); }));
        SCOPED_TRACE(c.previous_state);
        // A hidden previous part keeps whatever material it shows.
        EXPECT_EQ(fx.material("Femur"), c.previous_material);
        EXPECT_EQ(fx.material("Aorta"), "selected");
        EXPECT_EQ(fx.text("Objectname"), "Aorta");
        EXPECT_EQ(fx.text("Content"), "Aorta: the main artery.");
        EXPECT_FLOAT_EQ(fx.comp<engine::ScrollRect>("Scroll").vertical_normalized_position(), 1);
        // Objid is the part's index in Brain, counted from 0: Femur 0, Tibia 1, Patella 2, Aorta
        // 3.
        EXPECT_EQ(gm.Objid, 3);
        EXPECT_EQ(gm.objectname, "Aorta");
        EXPECT_TRUE(gm.selectedobj);
    }
}

TEST_F(Controller, SelectingTheSelectedPartAgainKeepsTheSelection) {
    ASSERT_TRUE(select("Liver"));
    ASSERT_TRUE(select("Liver"));
    EXPECT_EQ(f.material("Liver"), "selected");
    EXPECT_EQ(g.Objid, 4);
    EXPECT_EQ(g.objectname, "Liver");
    EXPECT_EQ(f.know("Liver").knmaterial, atlas::kNormal);
}

TEST_F(Controller, AHiddenPartSelectedByNameBecomesXrayedAndKeepsItsColliderOff) {
    ASSERT_TRUE(select("Tibia"));
    ASSERT_TRUE(f.run([&] { g.hide(); }));
    ASSERT_EQ(f.know("Tibia").knmaterial, atlas::kHidden);
    ASSERT_TRUE(select("Aorta"));
    EXPECT_EQ(f.material("Tibia"), "hidden");  // a hidden previous part is left alone

    // Selecting the hidden part moves its state from hidden to X-rayed, so the selection after
    // this one gives it the X-ray material rather than hiding it again.
    ASSERT_TRUE(select("Tibia"));
    EXPECT_EQ(f.material("Tibia"), "selected");
    EXPECT_EQ(f.know("Tibia").knmaterial, atlas::kXray);
    EXPECT_FALSE(f.collider("Tibia"));
    EXPECT_TRUE(f.label_selected("X-ray"));
    EXPECT_FALSE(f.label_selected("Hide"));

    ASSERT_TRUE(select("Aorta"));
    EXPECT_EQ(f.material("Tibia"), "bone_xray");
    EXPECT_FALSE(f.label_selected("X-ray"));
}

TEST_F(Controller, TheFirstSelectionTreatsTheFirstPartAsThePreviousOne) {
    // With nothing selected Objid is 0, which is also Femur's index. A glide, a selected material
    // and a cleared ACTIVE are planted on Femur to show that the first selection resets all three.
    auto& glide = f.comp<atlas::SmoothOrbitViewchanger>("Femur");
    glide.moving = true;
    f.comp<engine::Renderer>("Femur").set_material(g.Select_material);
    f.know("Femur").ACTIVE = false;
    ASSERT_TRUE(select("Liver"));
    EXPECT_FALSE(glide.moving);
    EXPECT_EQ(f.material("Femur"), "bone");
    EXPECT_TRUE(f.know("Femur").ACTIVE);
}

TEST_F(Controller, TheLastGroupThatHoldsTheNameWins) {
    struct Case {
        const char* part;
        int group;
    };
    // One fixture serves all cases, so each starts from the group of the one before. Biceps comes
    // last: Patella left 4, and the 0 shows that a part in no group clears the old number.
    for (Case c : {Case{"Femur", 1}, Case{"Aorta", 2}, Case{"Liver", 2}, Case{"Tibia", 3}, Case{"Lung", 4},
                   Case{"Patella", 4}, Case{"Biceps", 0}}) {
        ASSERT_TRUE(select(c.part));
        EXPECT_EQ(g.SelectedGroupobj, c.group) << c.part;
    }
}

TEST_F(Controller, AnUnknownNameKeepsThePreviousPartOnDisplayUnderTheNewName) {
    ASSERT_TRUE(select("Aorta"));
    ASSERT_TRUE(select("Nobody"));
    // No part matches, so the index stays at Aorta's 3 while objectname takes the new text. From
    // then on the two fields disagree.
    EXPECT_EQ(g.Objid, 3);
    EXPECT_EQ(g.objectname, "Nobody");
    // Aorta had set this to 2, so the group is reset even when the name is not found.
    EXPECT_EQ(g.SelectedGroupobj, 0);
    EXPECT_EQ(f.text("Objectname"), "Aorta");
    EXPECT_EQ(f.text("Content"), "Aorta: the main artery.");
    EXPECT_EQ(f.material("Aorta"), "selected");
}

TEST_F(Controller, WithAnEmptyPartListTheSelectionEndsAfterClearingTheParentFlag) {
    g.Brain.clear();
    g.isparentselectfirst = true;
    g.fadeother_click = true;
    EXPECT_FALSE(select("Femur"));
    // The two flags show how far the call got: this one is cleared before the part list is needed,
    // while fadeother_click, objectname and selectedobj come later and keep their values.
    EXPECT_FALSE(g.isparentselectfirst);
    EXPECT_TRUE(g.fadeother_click);
    EXPECT_EQ(g.objectname, "");
    EXPECT_FALSE(g.selectedobj);
}

TEST_F(Controller, ASelectionUnderXrayOthersLeavesTheOthersXrayedButClearsTheFlag) {
    ASSERT_TRUE(select("Femur"));
    ASSERT_TRUE(f.run([&] { g.fadeeother(); }));
    // Changing the selection drops the flag but not the X-ray on the other parts, so the flag
    // alone does not tell what the scene looks like.
    ASSERT_TRUE(select("Aorta"));
    EXPECT_FALSE(g.fadeother_click);
    EXPECT_EQ(f.material("Tibia"), "bone_xray");
    EXPECT_EQ(f.material("Femur"), "bone");  // it stayed opaque as the selected part
    // The next press X-rays the others again instead of restoring them.
    ASSERT_TRUE(f.run([&] { g.fadeeother(); }));
    EXPECT_TRUE(g.fadeother_click);
    EXPECT_EQ(f.material("Aorta"), "organ");
    EXPECT_EQ(f.know("Aorta").knmaterial, atlas::kNormal);
    EXPECT_EQ(f.material("Femur"), "bone_xray");
    EXPECT_EQ(f.material("Liver"), "organ");  // Aorta's group stays opaque
}

TEST_F(Controller, SpeakingNamesQueuesTheNameAndReadAloudThenStopsEverything) {
    auto& speech = f.comp<atlas::TTSDemoSceneManager>("Canvas");
    speech.Audio_objectname = true;
    ASSERT_TRUE(select("Lung"));
    EXPECT_EQ(f.world.speech.spoken, std::vector<std::string>{"Lung"});
    EXPECT_TRUE(f.world.speech.speaking());

    speech.Audio_speak = true;
    f.comp<engine::UIImage>("Audioicon").color = atlas::kHighlight;
    ASSERT_TRUE(select("Liver"));
    // The fake service keeps a record of what was spoken, so the name can still be read here after
    // speech has been stopped.
    EXPECT_EQ(f.world.speech.spoken.back(), "Liver");
    EXPECT_FALSE(f.world.speech.speaking());  // the stop came after the name
    EXPECT_FALSE(speech.Audio_speak);
    EXPECT_EQ(f.comp<engine::UIImage>("Audioicon").color, engine::Color::white());
}

TEST_F(Controller, RefreshBringsEveryPartBackAndClearsTheSelection) {
    ASSERT_TRUE(select("Liver"));
    ASSERT_TRUE(f.run([&] { g.hideother(); }));
    ASSERT_TRUE(f.run([&] { g.kisole(); }));
    // Confirms that parts really left the scene; otherwise the checks after refresh could pass
    // without it having brought anything back.
    ASSERT_FALSE(f.active("Femur"));
    ASSERT_TRUE(f.run([&] { g.refresh(); }));
    // Goes through Brain rather than looking names up in the scene, since a lookup by name finds
    // active objects only and would miss a part that was not brought back.
    for (auto& r : g.Brain) {
        SCOPED_TRACE(r->name());
        EXPECT_TRUE(r->active_self());
        EXPECT_TRUE(f.collider(r->name()));
        EXPECT_EQ(f.know(r->name()).knmaterial, atlas::kNormal);
        EXPECT_TRUE(f.know(r->name()).ACTIVE);
    }
    EXPECT_EQ(f.material("Liver"), "organ");
    EXPECT_EQ(g.objectname, "");
    EXPECT_FALSE(g.selectedobj);
    EXPECT_EQ(g.Objid, 0);
    EXPECT_TRUE(g.hideotheroptionchk);
    EXPECT_FALSE(g.iso_click);
    for (const char* l : {"Hide", "Hide others", "X-ray", "X-ray others", "Isolate"})
        EXPECT_FALSE(f.label_selected(l)) << l;
}

TEST_F(Controller, RefreshForSearchResetsMaterialsButLeavesPartsOutOfTheScene) {
    ASSERT_TRUE(select("Liver"));
    ASSERT_TRUE(f.run([&] { g.hideother(); }));
    ASSERT_TRUE(f.run([&] { g.refresh_for_search(); }));
    // Unlike refresh, this leaves the object inactive while its material, state and collider are
    // reset, so the part is ready once something activates it.
    EXPECT_FALSE(f.active("Femur"));
    EXPECT_EQ(f.material("Femur"), "bone");
    EXPECT_EQ(f.know("Femur").knmaterial, atlas::kNormal);
    EXPECT_TRUE(f.collider("Femur"));
    EXPECT_TRUE(g.selectedobj);  // only the name is cleared
    EXPECT_EQ(g.objectname, "");
    // Still Liver's index, so the next selection treats Liver as the previous part although
    // objectname is empty.
    EXPECT_EQ(g.Objid, 4);
    // Only the colour of the labels changes.
    EXPECT_EQ(f.label("Hide others").color, g.colordesele);
    EXPECT_EQ(f.label("Hide others").font, g.fontsele);
}

TEST_F(Controller, RefreshsearchKeepsTheIndexOfThePartSelectedLast) {
    ASSERT_TRUE(select("Lung"));
    ASSERT_TRUE(f.run([&] { g.refreshsearch(); }));
    // Lung's index survives here, whereas refresh below sets it to 0; selectedobj is cleared,
    // which refresh_for_search does not do.
    EXPECT_EQ(g.Objid, 5);
    EXPECT_FALSE(g.selectedobj);
    ASSERT_TRUE(f.run([&] { g.refresh(); }));
    EXPECT_EQ(g.Objid, 0);
}

TEST_F(Controller, SmallOperations) {
    g.panel_on_screenout();
    EXPECT_FALSE(g.Get_panel_on_screen());
    g.panel_on_screenin();
    EXPECT_TRUE(g.Get_panel_on_screen());

    auto& content = f.obj("Content").transform();
    // Three distinct values make it visible that inforeset replaces y alone and keeps x and z.
    content.set_position({1, 2, 3});
    ASSERT_TRUE(f.run([&] { g.inforeset(); }));
    EXPECT_FLOAT_EQ(content.position().x, 1);
    EXPECT_FLOAT_EQ(content.position().y, -0.1023223f);
    EXPECT_FLOAT_EQ(content.position().z, 3);
}
