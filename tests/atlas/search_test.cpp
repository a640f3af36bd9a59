// The name search: the suggestion list and its check, a press on a suggestion, and the search
// panel's opening and closing. Parts of the fixture, in list order: Femur, Tibia, Patella,
// Aorta, Liver, Lung, Biceps; nine suggestion buttons.
#include "tests/support/search_fixture.hpp"

#include <cstdio>

#include "engine/log.hpp"

using seltest::SearchFixture;
using Names = std::vector<std::string>;

namespace {

struct Search : ::testing::Test {
    SearchFixture f;
    atlas::kmain& g = f.game();
    const Names all = {"Femur", "Tibia", "Patella", "Aorta", "Liver", "Lung", "Biceps", "Button", "Button"};
};

}  // namespace

TEST_F(Search, CreationOffersThePartListInOrderFromTheFirstButton) {
    EXPECT_EQ(f.list().planets, Names(all.begin(), all.begin() + 7));
    EXPECT_EQ(f.shown_all(), all);
}

TEST_F(Search, FirstLetterToUpper) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {{"", ""},     {"f", "F"},   {"F", "F"},   {"fe", "Fe"},
                 {"le", "Le"}, {"LE", "LE"}, {"lE", "LE"}, {"left femur", "Left femur"},
                 {"1a", "1a"}, {"é", "é"}};
    for (const Case& c : cases) EXPECT_EQ(atlas::bo::FirstLetterToUpper(c.in), c.out) << c.in;
}

TEST_F(Search, TypingOffersTheNamesThatBeginWithTheTextAndLeavesTheRestAsTheyWere) {
    struct Case {
        const char* typed;
        Names first;  // the buttons from the first on; the others keep what they showed
    } cases[] = {
        {"l", {"Liver", "Lung"}},  // one small letter: as a capital
        {"li", {"Liver"}},         // capital, then exactly those small letters
        {"LI", {}},                // two capitals: only names beginning with both
        {"lungs", {}},             // longer than the names that begin alike
        {"", {"Femur", "Tibia", "Patella", "Aorta", "Liver", "Lung", "Biceps"}},
        {"t", {"Tibia"}},
    };
    for (const Case& c : cases) {
        SearchFixture fx;
        Names before = fx.shown_all();
        fx.type("x");  // a change of text that matches nothing leaves every button as it was
        EXPECT_EQ(fx.shown_all(), before);
        fx.type(c.typed);
        Names want = before;
        std::copy(c.first.begin(), c.first.end(), want.begin());
        EXPECT_EQ(fx.shown_all(), want) << "typed '" << c.typed << "'";
    }
}

TEST_F(Search, NarrowingThenWideningKeepsStaleLabelsBelowTheMatches) {
    f.type("l");   // Liver, Lung
    f.type("lu");  // Lung over Liver
    EXPECT_EQ(f.shown(0), "Lung");
    EXPECT_EQ(f.shown(1), "Lung");  // what "l" wrote there
    EXPECT_EQ(f.shown(2), "Patella");
    f.type("");
    EXPECT_EQ(f.shown_all(), all);
}

TEST_F(Search, MatchingIsByTheWholeTypedTextWithCase) {
    f.list().planets = {"Left femur", "Left fibula", "Lens", "left hand", "Le"};
    EXPECT_EQ(f.list().GetPossibleMatches("Le"), (Names{"Left femur", "Left fibula", "Lens", "Le"}));
    EXPECT_EQ(f.list().GetPossibleMatches("Left f"), (Names{"Left femur", "Left fibula"}));
    EXPECT_EQ(f.list().GetPossibleMatches("LE"), Names{});
    EXPECT_EQ(f.list().GetPossibleMatches("Lef"), (Names{"Left femur", "Left fibula"}));
    EXPECT_EQ(f.list().GetPossibleMatches("").size(), 5u);
}

TEST_F(Search, MoreMatchesThanButtonsEndTheCheckAtTheLastButton) {
    SearchFixture small(3);
    small.type("");
    EXPECT_EQ(small.shown_all(), (Names{"Femur", "Tibia", "Patella"}));
}

TEST_F(Search, ChangeOffersTheAnchorsPartsAndHidesTheButtonsAfterThem) {
    engine::GameObject& anchor = f.scene->create("G_anchor");
    auto& held = anchor.add_component<atlas::kmain>();
    held.Brain = {f.obj("Liver").ref(), f.obj("Lung").ref()};
    f.type("t");
    ASSERT_TRUE(f.run([&] { f.list().change(anchor); }));
    EXPECT_EQ(f.list().planets, (Names{"Liver", "Lung"}));
    // The typed filter stays and the check does not run.
    EXPECT_EQ(f.field().text, "t");
    EXPECT_EQ(f.shown_all(), (Names{"Liver", "Lung", "-", "-", "-", "-", "-", "-", "-"}));
    // Back to a longer list: every button is activated again first.
    ASSERT_TRUE(f.run([&] { f.list().change(f.obj("Game")); }));
    EXPECT_EQ(f.shown_all(), (Names{"Femur", "Tibia", "Patella", "Aorta", "Liver", "Lung", "Biceps", "-", "-"}));
    // The check runs once per change of text, however often the list was changed.
    int checks = 0;
    engine::log::set_min_level(engine::log::Level::debug);
    engine::log::set_sink([&](engine::log::Level, const std::string& line) { checks += line == "Value Changed"; });
    f.type("a");
    engine::log::set_sink(
        [](engine::log::Level, const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });
    engine::log::set_min_level(engine::log::Level::warning);
    EXPECT_EQ(checks, 1);
}

TEST_F(Search, ChangeOffersOnlyThePartsOnScreen) {
    // An anchor shared by two models lists the parts of both; the model held in reserve is
    // inactive, and its names would find nothing when pressed.
    engine::GameObject& anchor = f.scene->create("G_anchor");
    engine::GameObject& reserve = f.scene->create("Reserve");
    engine::GameObject& other = f.scene->create("Femur (other)", &reserve);
    reserve.set_active(false);
    anchor.add_component<atlas::kmain>().Brain = {f.obj("Femur").ref(), other.ref(), f.obj("Tibia").ref()};
    ASSERT_TRUE(f.run([&] { f.list().change(anchor); }));
    EXPECT_EQ(f.list().planets, (Names{"Femur", "Tibia"}));
    EXPECT_EQ(f.shown_all(), (Names{"Femur", "Tibia", "-", "-", "-", "-", "-", "-", "-"}));
    // With the other model shown, its names are offered instead.
    reserve.set_active(true);
    f.obj("Femur").set_active(false);
    ASSERT_TRUE(f.run([&] { f.list().change(anchor); }));
    EXPECT_EQ(f.shown_all(), (Names{"Femur (other)", "Tibia", "-", "-", "-", "-", "-", "-", "-"}));
}

TEST_F(Search, ChangeByPathFromAControl) {
    engine::GameObject& anchor = f.scene->create("G_anchor");
    anchor.add_component<atlas::kmain>().Brain = {f.obj("Aorta").ref()};
    const engine::KindInfo* kind = f.world.registry.find("bo");
    ASSERT_TRUE(kind && kind->method("change"));
    ASSERT_TRUE(f.run([&] { kind->method("change")->call(f.list(), std::string("G_anchor")); }));
    EXPECT_EQ(f.shown(0), "Aorta");
    EXPECT_EQ(f.shown(1), "-");
    EXPECT_FALSE(f.run([&] { kind->method("change")->call(f.list(), std::string("no such anchor")); }));
}

TEST_F(Search, PressingASuggestionSelectsThePartClosesThePanelAndGlides) {
    ASSERT_TRUE(f.run([&] { f.search().click_(); }));
    ASSERT_TRUE(f.search().clicked);
    f.type("l");
    f.press(1);  // Lung
    EXPECT_EQ(g.objectname, "Lung");
    EXPECT_TRUE(g.selectedobj);
    EXPECT_EQ(f.material("Lung"), "selected");
    EXPECT_EQ(f.text("Objectname"), "Lung");
    EXPECT_FALSE(f.search().clicked);
    EXPECT_FALSE(f.flag("Search", "SlideOut"));
    EXPECT_FALSE(g.panel_on_screen);
    EXPECT_EQ(f.comp<engine::UIImage>("SearchIcon").color, f.search().c);
    EXPECT_TRUE(f.comp<atlas::SmoothOrbitViewchanger>("Lung").moving);
    EXPECT_TRUE(f.flag("INFOHI"));
    EXPECT_TRUE(f.flag("parent"));
    EXPECT_FLOAT_EQ(f.obj("Content").transform().position().y, -0.0822335f);
}

TEST_F(Search, PressingTheSelectedPartsSuggestionDeselectsItAndStillGlides) {
    struct Case {
        int state;
        const char* material;
    };
    for (Case c : {Case{atlas::kNormal, "organ"}, Case{atlas::kXray, "organ_xray"}}) {
        SearchFixture fx;
        ASSERT_TRUE(fx.run([&] { fx.search().click_(); }));
        ASSERT_TRUE(fx.run([&] { fx.game().setobjdetails("Aorta"); }));  // selected while the panel is open
        fx.know("Aorta").knmaterial = c.state;
        fx.type("a");
        fx.press(0);
        SCOPED_TRACE(c.state);
        EXPECT_EQ(fx.game().objectname, "");
        EXPECT_TRUE(fx.game().selectedobj);  // the panel's closing sets it again
        EXPECT_EQ(fx.material("Aorta"), c.material);
        EXPECT_EQ(fx.text("Objectname"), "Select An Object");
        EXPECT_EQ(fx.text("Content"), "Select An Object for More information");
        EXPECT_TRUE(fx.comp<atlas::SmoothOrbitViewchanger>("Aorta").moving);
        EXPECT_FALSE(fx.search().clicked);
    }
}

TEST_F(Search, ASuggestionNamingNoActivePartEndsAtTheGlide) {
    ASSERT_TRUE(f.run([&] { f.search().click_(); }));
    f.type("l");
    f.obj("Lung").set_active(false);
    f.press(1);
    // The steps before the glide stay done; the glide and what follows it need the part.
    EXPECT_FALSE(f.search().clicked);
    EXPECT_FALSE(f.flag("INFOHI"));
}

TEST_F(Search, TheButtonOpensAndClosesThePanel) {
    ASSERT_TRUE(f.run([&] { g.setobjdetails("Femur"); }));
    f.obj("SideMenuInOut").get_component<engine::Animator>()->set_bool("back", true);
    f.comp<engine::ScrollRect>("List").set_vertical_normalized_position(0);
    f.comp<atlas::layermenu_script>("layerSideMenuInOut").conviewd = true;
    ASSERT_TRUE(f.run([&] { f.search().click_(); }));
    EXPECT_TRUE(f.search().clicked);
    EXPECT_FALSE(f.comp<atlas::layermenu_script>("layerSideMenuInOut").conviewd);
    EXPECT_TRUE(f.flag("Search", "SlideOut"));
    EXPECT_EQ(f.comp<engine::UIImage>("SearchIcon").color, atlas::kHighlight);
    EXPECT_TRUE(g.panel_on_screen);
    EXPECT_FALSE(f.flag("SideMenuInOut"));
    EXPECT_TRUE(f.flag("home"));
    EXPECT_FLOAT_EQ(f.comp<engine::ScrollRect>("List").vertical_normalized_position(), 1);
    // The selection highlight is gone.
    EXPECT_EQ(f.material("Femur"), "bone");
    EXPECT_EQ(g.objectname, "");

    ASSERT_TRUE(f.run([&] { f.search().click_(); }));
    EXPECT_FALSE(f.search().clicked);
    EXPECT_FALSE(f.flag("Search", "SlideOut"));
    EXPECT_FALSE(g.panel_on_screen);
    EXPECT_EQ(f.comp<engine::UIImage>("SearchIcon").color, f.search().c);
}

TEST_F(Search, ThePanelOpensOnlyWhereTheModelOnScreenAllowsIt) {
    struct Case {
        const char* model;  // the only model present
        bool panel_on_screen, animation_panel, opens;
    } cases[] = {
        {"Organ", true, true, true},   {"Eye", true, false, true},    {"Heart", true, true, true},
        {"Brain", false, false, true}, {"Brain", true, false, false}, {"Brain", false, true, false},
        {"", false, false, false},
    };
    for (const Case& c : cases) {
        SearchFixture fx;
        fx.obj("Organ").set_active(false);
        for (const char* name : {"Eye", "Heart", "Brain", "animation_Panel"}) fx.scene->create(name).set_active(false);
        if (*c.model) fx.obj(c.model).set_active(true);
        fx.obj("animation_Panel").set_active(c.animation_panel);
        fx.game().panel_on_screen = c.panel_on_screen;
        ASSERT_TRUE(fx.run([&] { fx.search().click_(); }));
        SCOPED_TRACE(std::string(c.model) + (c.panel_on_screen ? " panel" : "") + (c.animation_panel ? " anim" : ""));
        EXPECT_EQ(fx.search().clicked, c.opens);
        EXPECT_EQ(fx.flag("Search", "SlideOut"), c.opens);
        EXPECT_TRUE(fx.flag("home"));  // the home panel comes back in every case
        EXPECT_TRUE(fx.game().selectedobj);
    }
}
