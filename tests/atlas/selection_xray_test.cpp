// X-ray and X-ray others.
#include "tests/support/selection_fixture.hpp"

using seltest::Fixture;

namespace {

// g is taken from f, so the order of the two stays. The look strings end in the state number: 0
// for a part shown normally, 1 for an X-rayed one, 3 for a hidden one.
struct Xray : ::testing::Test {
    Fixture f;
    atlas::kmain& g = f.game();
    void select(const std::string& n) {
        ASSERT_TRUE(f.run([&] { g.setobjdetails(n); }));
    }
    // As the operation buttons do: through the kind's registered method.
    void op(const char* method) {
        ASSERT_TRUE(f.run([&] { f.world.registry.call(f.obj("Game"), "kmain", method, {}); })) << method;
    }
};

}  // namespace

TEST_F(Xray, XrayTogglesThePartAndItsGroupAndDetachesTheSelection) {
    select("Femur");
    op("fadeobj");
    EXPECT_EQ(f.look("Femur"), "active bone_xray collider on state 1");
    EXPECT_EQ(f.look("Patella"), "active bone_xray collider on state 1");
    EXPECT_EQ(f.look("Tibia"), "active bone collider on state 0");
    EXPECT_TRUE(f.label_selected("X-ray"));
    // The name is emptied while selectedobj stays true. The second press below therefore cannot go
    // by the name.
    EXPECT_EQ(g.objectname, "");
    EXPECT_TRUE(g.selectedobj);

    op("fadeobj");  // still acts on the part at Objid
    EXPECT_EQ(f.look("Femur"), "active bone collider on state 0");
    EXPECT_EQ(f.look("Patella"), "active bone collider on state 0");
    EXPECT_FALSE(f.label_selected("X-ray"));
}

TEST_F(Xray, XrayOnAHiddenSelectedPartShowsItNormallyWithItsColliderStillOff) {
    select("Tibia");
    op("hide");
    op("fadeobj");
    // X-ray on a hidden part leads to the normal look and not to the see-through one. The collider
    // stays off, so this differs from a shown part in that one word.
    EXPECT_EQ(f.look("Tibia"), "active bone collider off state 0");
    EXPECT_FALSE(f.label_selected("X-ray"));
}

TEST_F(Xray, XrayOthersSeesThroughEverythingButThePartAndItsGroup) {
    // A long run of hiding and showing comes first, so that leftovers from it would surface later.
    // What counts in the end is the isolation of Aorta and Liver.
    select("Tibia");
    op("hide");  // Tibia hidden by Hide
    select("Lung");
    op("hideother");
    op("hideother");  // everything back
    select("Biceps");
    op("hideother");  // everything but Biceps out of the scene
    op("hideother");
    select("Aorta");
    op("kisole");  // everything but Aorta and Liver out of the scene
    op("fadeeother");

    EXPECT_EQ(f.look("Aorta"), "active organ collider on state 0");
    EXPECT_EQ(f.look("Liver"), "active organ collider on state 0");
    EXPECT_EQ(f.look("Femur"), "inactive bone_xray collider on state 1");  // X-rayed but still out
    EXPECT_TRUE(g.fadeother_click);
    EXPECT_TRUE(f.label_selected("X-ray others"));
    // The two X-ray buttons have separate labels, and pressing one must not light the other.
    EXPECT_FALSE(f.label_selected("X-ray"));

    op("fadeeother");
    // State and material are checked and not the whole look, which would also depend on the parts
    // being back in the scene.
    for (const char* p : {"Femur", "Tibia", "Patella", "Lung"}) EXPECT_EQ(f.know(p).knmaterial, 0) << p;
    EXPECT_EQ(f.material("Femur"), "bone");
    EXPECT_FALSE(g.fadeother_click);
    EXPECT_FALSE(f.label_selected("X-ray others"));
}

TEST_F(Xray, XrayOthersMakesHiddenPartsSeeThroughAndTappable) {
    select("Tibia");
    op("hide");
    select("Aorta");
    op("fadeeother");
    // Hide had switched the collider off, and X-ray others switches it on again. Without a
    // collider the tap below could not hit Tibia.
    EXPECT_EQ(f.look("Tibia"), "active bone_xray collider on state 1");
    f.wait(0.6f);
    f.tap("Tibia");
    EXPECT_EQ(g.objectname, "Tibia");
}

TEST_F(Xray, TheSecondXrayOthersPressRestoresPartsXrayedOneByOne) {
    select("Lung");
    op("fadeobj");
    select("Femur");
    op("fadeeother");
    op("fadeeother");
    // Lung was X-rayed on its own before X-ray others, yet it comes back opaque: the second press
    // does not keep earlier X-rays.
    EXPECT_EQ(f.look("Lung"), "active organ collider on state 0");
}
