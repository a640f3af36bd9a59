// The touch focus: what a lifted finger means, the double-tap window and the pan gain.
#include "tests/support/selection_fixture.hpp"

#include "atlas/views/cross_section.hpp"
#include "engine/camera.hpp"

using seltest::Fixture;

namespace {

// The references are taken from f, which therefore has to be declared first. Waits of 0.6 in the
// tests outlast the half-second double-tap window, so that the next lift is judged with the window
// closed.
struct Touch : ::testing::Test {
    Fixture f;
    atlas::kmain& g = f.game();
    atlas::touchman& t = f.focus();
    atlas::viewpanhide& side = f.comp<atlas::viewpanhide>("SideMenuInOut");

    // Opens the menu through its own method, so the flag and the animation change together, and
    // checks that it did open before a test relies on it.
    void open_side_menu() {
        ASSERT_TRUE(f.run([&] { side.hidek(); }));
        ASSERT_TRUE(side.conviewd);
    }
    // Moves in five steps with a frame after each, so the movement is seen before the lift; step 2
    // of 5 is 40% of the way. The conversion to float matters, since whole-number division would
    // give 0 until the last step. That step already reaches the end point, so the lift adds no
    // movement.
    void drag(engine::Vec2 from, engine::Vec2 to) {
        f.touch_down(from);
        for (int i = 1; i <= 5; ++i) {
            f.scene->input().touch_move(0, from + (to - from) * (float(i) / 5));
            f.frame();
        }
        f.touch_up(to);
    }
};

}  // namespace

TEST_F(Touch, CreationFindsTheCameraAndTheRig) {
    EXPECT_EQ(t.c.get(), &f.obj("Main Camera"));
    EXPECT_EQ(t.cp.get(), &f.obj("CameraSystem"));
    EXPECT_FALSE(t.dobletapzom);
    EXPECT_TRUE(t.objectcanselect);
}

// The cases sit on both sides of each limit. Sizes from 9 up give 0.1, above 6 and below 9 give
// 0.08, from 3 to 6 give 0.05, and below 3 give 0.02. So 9 and 3 belong to the band above them,
// but 6 belongs to the band below.
TEST_F(Touch, PanGainFollowsTheZoomLevelWhileTwoFingersAreDown) {
    struct Case {
        float size, gain;
    };
    auto& cam = f.comp<engine::Camera>("Main Camera");
    auto& orbit = f.comp<atlas::SmoothOrbitCam>("CameraSystem");
    for (Case c : {Case{12, 0.1f}, Case{9, 0.1f}, Case{8.99f, 0.08f}, Case{6.01f, 0.08f}, Case{6, 0.05f},
                   Case{3, 0.05f}, Case{2.99f, 0.02f}, Case{0.5f, 0.02f}}) {
        cam.orthographic_size = c.size;
        // No band gives 1, so a gain left over from the case before cannot pass for a new one.
        orbit.panSpeed = 1;
        f.touch_down({600, 600}, 0);
        EXPECT_FLOAT_EQ(orbit.panSpeed, 1) << "one finger leaves the gain alone";
        f.touch_down({700, 600}, 1);
        EXPECT_FLOAT_EQ(orbit.panSpeed, c.gain) << c.size;
        // Both fingers are lifted and a frame is run, so the next case starts again with one
        // finger.
        f.touch_up({700, 600}, 1);
        f.touch_up({600, 600}, 0);
        f.frame();
    }
}

TEST_F(Touch, DragsSelectNothingAndCloseNothing) {
    drag(seltest::Fixture::empty_space(), f.on("Femur"));
    EXPECT_EQ(g.objectname, "");
    // Starting on a part makes no difference: the movement rules out a selection, and the lift
    // still clears the flag that the touch set.
    drag(f.on("Femur"), f.on("Tibia"));
    EXPECT_EQ(g.objectname, "");
    EXPECT_FALSE(t.objclickcalltoknow);

    open_side_menu();
    f.wait(0.6f);
    drag(seltest::Fixture::empty_space(), {900, 620});
    EXPECT_TRUE(side.conviewd);
    // A tap at the point where the drag began does close the menu, which shows that the movement
    // was what kept it open.
    f.tap(seltest::Fixture::empty_space());
    EXPECT_FALSE(side.conviewd);
}

TEST_F(Touch, ATouchThatBeganOverTheInterfaceNeverActsOnEmptySpace) {
    f.tap("Femur");
    f.wait(0.6f);
    open_side_menu();
    f.touch_down({200, 100});  // on the information panel
    EXPECT_TRUE(t.uiBlockingforallmenu);
    // The finger leaves the panel before it lifts, but the flag set at touch-down decides. The
    // lift then clears it for the next touch.
    f.touch_up(seltest::Fixture::empty_space());
    EXPECT_TRUE(side.conviewd);
    EXPECT_EQ(g.objectname, "Femur");
    EXPECT_FALSE(t.uiBlockingforallmenu);
}

// The tap on the part opens the window, and the first empty-space tap falls inside it, so only the
// menu closes. After 0.6 seconds the same tap also deselects the part and hides what belonged to
// it.
TEST_F(Touch, AnEmptySpaceTapInsideTheWindowClosesMenusButKeepsTheSelection) {
    f.tap("Femur");
    open_side_menu();
    f.tap(seltest::Fixture::empty_space());
    EXPECT_FALSE(side.conviewd);
    EXPECT_EQ(g.objectname, "Femur");
    f.wait(0.6f);
    f.tap(seltest::Fixture::empty_space());
    EXPECT_EQ(g.objectname, "");
    EXPECT_FALSE(g.selectedobj);
    EXPECT_FALSE(f.flag("INFOHI"));
    EXPECT_FALSE(f.flag("parent"));
}

// The second touch starts the zoom as soon as it goes down, but the window is checked again at the
// lift. Here it has closed in between, so the lift deselects the part and gives it back its own
// material.
TEST_F(Touch, ASecondLiftAfterTheWindowDeselectsThePartBeingZoomedTo) {
    f.tap("Femur");
    f.touch_down(f.on("Femur"));
    ASSERT_TRUE(f.comp<atlas::SmoothOrbitViewchanger>("Femur").moving);
    f.wait(0.6f);  // held still past the window
    f.touch_up(f.on("Femur"));
    EXPECT_EQ(g.objectname, "");
    EXPECT_EQ(f.material("Femur"), "bone");
}

TEST_F(Touch, TheWindowLastsHalfASecondFromTheFirstOfOverlappingPresses) {
    t.startdoublezoom();
    f.wait(0.45f);
    EXPECT_TRUE(t.dobletapzom);
    f.wait(0.1f);
    EXPECT_FALSE(t.dobletapzom);

    // The second press comes at 0.3 and the check at 0.55. Counted from the second press the
    // window would last until 0.8, so finding it closed shows that the first press ended it.
    t.startdoublezoom();
    f.wait(0.3f);
    t.startdoublezoom();
    f.wait(0.25f);
    EXPECT_FALSE(t.dobletapzom) << "the first sequence closes the window";
}

TEST_F(Touch, OnlyTheFirstFingerDecidesWhetherALiftIsATap) {
    f.touch_down(f.on("Aorta"), 0);
    f.touch_down({900, 620}, 1);
    // The second finger moves 100 across and 30 up, well away from where it went down, while the
    // first stays on the part. The first finger's lift still counts as a tap.
    f.scene->input().touch_move(1, {1000, 650});
    f.frame();
    f.touch_up({1000, 650}, 1);
    f.touch_up(f.on("Aorta"), 0);
    EXPECT_EQ(g.objectname, "Aorta");
}

// The action of the lift fails half-way, so the earlier selection stays. The flags must be reset
// even then, or the following touches would be judged by stale ones.
TEST_F(Touch, ATapWhoseActionFailsStillResetsTheFlags) {
    f.tap("Aorta");
    f.wait(0.6f);
    f.touch_down(f.on("Femur"));
    ASSERT_TRUE(t.objclickcalltoknow);
    f.obj("Femur").set_active(false);  // gone before the lift: its backclick cannot be found
    f.touch_up(f.on("Femur"));
    EXPECT_FALSE(t.objclickcalltoknow);
    EXPECT_TRUE(t.objectcanselect);
    EXPECT_EQ(g.objectname, "Aorta");
    f.wait(0.6f);
    f.tap(seltest::Fixture::empty_space());
    EXPECT_EQ(g.objectname, "") << "the next empty-space tap deselects as usual";
}

TEST_F(Touch, InACrossSectionAnEmptyTapDeselectsOnlyTheSectionPart) {
    ASSERT_TRUE(f.run([&] { g.setobjdetails("Liver"); }));
    // The section starts inactive; the frame after it is shown lets its components do their
    // creation work.
    f.obj("Colon").set_active(true);
    f.frame();
    // The focus finds the section on screen by this name, so it has to be set before the taps.
    t.cut = "Colon";
    auto& section = f.comp<atlas::cavitiman>("Colon");

    f.tap("Mucosa");
    EXPECT_EQ(section.objeselected, "Mucosa");
    EXPECT_TRUE(section.selectedobj);
    EXPECT_EQ(f.material("Mucosa"), "selected");
    EXPECT_EQ(f.text("Objectname"), "Mucosa");

    f.wait(0.6f);
    f.tap(seltest::Fixture::empty_space());
    // "xyz" is the value that stands for no part selected in the section; the main controller uses
    // an empty name instead.
    EXPECT_EQ(section.objeselected, "xyz");
    EXPECT_FALSE(section.selectedobj);
    EXPECT_EQ(f.material("Mucosa"), "colon");
    EXPECT_EQ(g.objectname, "Liver");
    EXPECT_TRUE(g.selectedobj);
}

TEST_F(Touch, RefreshResetsTheCrossSectionOnScreen) {
    f.obj("Colon").set_active(true);
    f.frame();
    // The material is changed directly, without a selection, so only a refresh can bring "colon"
    // back. A name that matches no object makes the refresh succeed without touching anything.
    f.comp<engine::Renderer>("Muscularis").set_material(g.Select_material);
    t.cut = "Nothing here";
    ASSERT_TRUE(f.run([&] { t.refresh(); }));
    EXPECT_EQ(f.material("Muscularis"), "selected");
    t.cut = "Colon";
    ASSERT_TRUE(f.run([&] { t.refresh(); }));
    EXPECT_EQ(f.material("Muscularis"), "colon");
}

TEST_F(Touch, AnEmptyTapClosesTheLayerMenuAndTheInformationPanelOfTheDeselectedPart) {
    auto& layers = f.comp<atlas::layermenu_script>("layerSideMenuInOut");
    auto& info = f.comp<atlas::conhide>("infopananimation");
    g.panel_on_screenout();  // the information button works only without a full panel
    f.tap("Aorta");
    f.wait(0.6f);
    // The panel is opened before the layer menu, because the flag it sets is checked here and
    // opening the layer menu clears it.
    ASSERT_TRUE(f.run([&] { info.hidek(); }));
    ASSERT_TRUE(info.conview);
    ASSERT_TRUE(f.run([&] { layers.hidek(); }));
    ASSERT_TRUE(layers.conviewd);
    info.conview = true;  // opening the layer menu closed it; open it again
    f.tap(seltest::Fixture::empty_space());
    EXPECT_FALSE(layers.conviewd);
    EXPECT_FALSE(info.conview);
    EXPECT_FALSE(f.flag("Info", "SlideOut"));
    EXPECT_EQ(g.objectname, "");
}
