// Isolate and its diagnostic line.
#include "tests/support/selection_fixture.hpp"

#include "engine/camera.hpp"
#include "engine/log.hpp"

#include <cstdio>

using seltest::Fixture;

namespace {

// g points into f, so f has to be declared first. Tests select through setobjdetails, which needs
// no tap and no waiting, except where the deselection by tapping is itself the subject.
struct Isolate : ::testing::Test {
    Fixture f;
    atlas::kmain& g = f.game();
    void select(const std::string& n) {
        ASSERT_TRUE(f.run([&] { g.setobjdetails(n); }));
    }
    // As the operation buttons do: through the kind's registered method.
    void op(const char* method) {
        ASSERT_TRUE(f.run([&] { f.world.registry.call(f.obj("Game"), "kmain", method, {}); })) << method;
    }
    // Walks Brain, so the result comes in the order of the part list and the expected vectors must
    // be written in that order. Objects outside the list do not show up.
    std::vector<std::string> active_parts() {
        std::vector<std::string> out;
        for (auto& r : g.Brain)
            if (r->active_self()) out.push_back(r->name());
        return out;
    }
};

}  // namespace

TEST_F(Isolate, WithNothingSelectedItIsolatesTheFirstPartAndGlidesToIt) {
    op("kisole");
    // Patella stays out: without a selection the first part is isolated alone, while a part that
    // had been selected brings its group along, as the next test shows.
    EXPECT_EQ(active_parts(), std::vector<std::string>{"Femur"});
    EXPECT_TRUE(f.comp<atlas::SmoothOrbitViewchanger>("Femur").moving);
    EXPECT_TRUE(g.iso_click);
    EXPECT_TRUE(f.label_selected("Isolate"));
}

TEST_F(Isolate, AfterADeselectionItIsolatesThePartSelectedLastWithItsGroup) {
    f.tap("Aorta");
    f.wait(0.6f);
    f.tap("Aorta");
    ASSERT_FALSE(g.selectedobj);
    op("fadeobj");  // nothing selected: no effect
    op("kisole");
    EXPECT_EQ(active_parts(), (std::vector<std::string>{"Aorta", "Liver"}));
    // State 0 confirms that the X-ray press before it did nothing, since an X-rayed Aorta would
    // have to be made opaque first to look like this.
    EXPECT_EQ(f.look("Aorta"), "active organ collider on state 0");
}

TEST_F(Isolate, TheIsolatedPartIsOpaqueAndTheSecondPressBringsPartsBackAsTheyWere) {
    select("Tibia");
    op("hide");  // Tibia hidden by Hide
    select("Femur");
    op("fadeobj");
    select("Femur");
    op("kisole");
    // Isolating makes the part and its group opaque, undoing the X-ray set just before.
    EXPECT_EQ(f.look("Femur"), "active bone collider on state 0");
    EXPECT_EQ(f.look("Patella"), "active bone collider on state 0");
    EXPECT_TRUE(f.know("Patella").ACTIVE);

    op("kisole");
    EXPECT_EQ(active_parts().size(), g.Brain.size());
    // Coming back into the scene does not reset a part: Tibia is active again but still hidden,
    // with its collider off, as Hide left it.
    EXPECT_EQ(f.look("Tibia"), "active hidden collider off state 3");
    EXPECT_FALSE(g.iso_click);
    EXPECT_FALSE(f.label_selected("Isolate"));
}

TEST_F(Isolate, PartsDeactivatedByHideOthersComeBackWithTheirHiddenState) {
    select("Lung");
    op("hideother");
    op("kisole");
    op("kisole");
    // Hide others had made Femur both inactive and hidden. The second Isolate press undoes the
    // first of these and leaves the second.
    EXPECT_EQ(f.look("Femur"), "active hidden collider off state 3");
}

TEST_F(Isolate, DoesNotRecolourTheLayerButtons) {
    auto& button = f.comp<engine::UIImage>("Bones");
    button.color = {0.1f, 0.2f, 0.3f, 1};
    select("Femur");
    // Painted again after the selection, so that the final check measures what kisole does and
    // nothing the selection may have done.
    button.color = {0.1f, 0.2f, 0.3f, 1};
    op("kisole");
    EXPECT_EQ(button.color, engine::Color(0.1f, 0.2f, 0.3f, 1));
}

TEST_F(Isolate, TheDiagnosticLineNamesTheTitleAndTheCamera) {
    std::vector<std::string> lines;
    // The sink holds a reference to the local vector, so it has to be replaced before this test
    // returns.
    engine::log::set_sink([&](engine::log::Level, const std::string& l) { lines.push_back(l); });
    engine::log::set_min_level(engine::log::Level::info);
    f.comp<engine::Text>("Objectname").text = "Liver";
    f.obj("Main Camera").transform().set_local_position({1.5f, -2, 0});
    f.comp<engine::Camera>("Main Camera").orthographic_size = 4.25f;
    // The result is stored and asserted further down, because a failing ASSERT returns at once and
    // would leave the sink pointing at a dead vector and the level at info.
    bool ok = f.run([&] { g.kisoleback(); });
    engine::log::set_sink([](engine::log::Level, const std::string& l) { std::fprintf(stderr, "%s\n", l.c_str()); });
    engine::log::set_min_level(engine::log::Level::warning);
    ASSERT_TRUE(ok);
    // The line is the title with x directly behind it, then a space and a tab, then y, a space and
    // the orthographic size: "Liver", 1.5, -2 and 4.25.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Liver1.5 \t-2 4.25"), lines.end());
}
