// The label table, switching languages, the language buttons and the language panel toggle.
#include "atlas/language/languag_btnClick.hpp"
#include "tests/support/search_fixture.hpp"

using seltest::SearchFixture;

namespace {

// Members are built in declaration order, so `f` must come first: `table` and `toggle` are looked
// up in its scene.
struct Language : ::testing::Test {
    SearchFixture f;
    atlas::maltylanguage& table = f.comp<atlas::maltylanguage>("Canvas");
    atlas::language_seting& toggle = f.comp<atlas::language_seting>("language_BG");
    // Lists the live label components in the order of `lebles`, which is also the column order of
    // the table: labels()[2] shows the text of column 2.
    std::vector<engine::Text*> labels() {
        std::vector<engine::Text*> out;
        for (auto& l : table.lebles) out.push_back(l.get());
        return out;
    }
    // ASSERT_TRUE in a helper leaves just the helper; the test itself goes on after a failed run.
    void run(const std::function<void()>& fn) { ASSERT_TRUE(f.run(fn)); }
};

}  // namespace

TEST_F(Language, TheTableHoldsTheSixRowsExactly) {
    EXPECT_EQ(table.i, 0);
    const atlas::LabelTable& t = table.infoleble;
    // The first index is the language and the second the label. The blank at the end belongs to
    // the entry itself.
    EXPECT_EQ(t[0][2], "Hide ");
    EXPECT_EQ(t[1][1], "vU; ,Dljs");  // the Hindi font's own bytes, never converted
    EXPECT_EQ(t[1][3], "vU; fNik,a");
    EXPECT_EQ(t[2][3], "Andere Verstecken");
    EXPECT_EQ(t[3][0], "X-\xe5\xb0\x84\xe7\xba\xbf");                          // X-射线
    EXPECT_EQ(t[3][1], "X\xe5\xb0\x84\xe7\xb7\x9a \xe5\x85\xb6\xe4\xbb\x96");  // X射線 其他
    EXPECT_EQ(t[4][1], "Rayos X Otros");
    EXPECT_EQ(t[5][3], "Cacher Autre");
    // Creation leaves the labels as the scene wrote them.
    EXPECT_EQ(labels()[0]->text, "X-ray");
}

TEST_F(Language, EachLanguageGivesTheLabelsItsTextFontAndSize) {
    struct Case {
        int id;
        const char* font;
        int size;
        const char* hide;
    } cases[] = {{1, "hindikruti", 20, "fNik,a "},
                 {0, "DejaVu Sans", 15, "Hide  "},
                 {3, "Noto Sans CJK SC", 15, "\xe9\x9a\xb1\xe8\x97\x8f "},
                 {5, "DejaVu Sans Condensed", 15, "Cacher "}};
    // Hindi comes first and English second, so its font and its size of 20 must be undone by the
    // next switch.
    for (const Case& c : cases) {
        run([&] { table.SetLanguage(c.id); });
        SCOPED_TRACE(c.id);
        EXPECT_EQ(table.i, c.id);
        EXPECT_EQ(f.game().Languageid, c.id);
        for (size_t k = 0; k < 4; ++k) {
            // SetLanguage() adds one blank to the table entry. "Hide " already ends in one, which
            // is why the expected text of language 0 has two.
            EXPECT_EQ(labels()[k]->text, table.infoleble[c.id][k] + " ");
            EXPECT_EQ(labels()[k]->font, c.font);
            EXPECT_EQ(labels()[k]->font_size, c.size);
        }
        EXPECT_EQ(labels()[2]->text, c.hide);
    }
}

TEST_F(Language, TheInformationTextsTakeTheLanguagesFontAndKeepTheirTexts) {
    // The part name is drawn in the language's font too: in the Hindi font's character map a
    // Latin name would come out as unrelated Devanagari glyphs.
    f.comp<engine::Text>("Objectname").text = "Left femur";
    f.comp<engine::Text>("Content").text = "The thigh bone.";
    // The texts are written once before the loop, so they have to survive six switches in a row.
    for (int id = 0; id < 6; ++id) {
        run([&] { table.SetLanguage(id); });
        EXPECT_EQ(f.comp<engine::Text>("Objectname").font, table.font[id]) << id;
        EXPECT_EQ(f.comp<engine::Text>("Content").font, table.font[id]) << id;
        EXPECT_EQ(f.text("Objectname"), "Left femur");
        EXPECT_EQ(f.text("Content"), "The thigh bone.");
    }
}

TEST_F(Language, TheToggleOpensThePanelAndALanguageButtonSwitchesAndClosesIt) {
    // With a panel on screen the click would not open this one. The two menus are then set open so
    // that their closing can be seen.
    f.game().panel_on_screen = false;
    f.obj("SideMenuInOut").get_component<engine::Animator>()->set_bool("back", true);
    f.comp<atlas::layermenu_script>("layerSideMenuInOut").conviewd = true;
    run([&] { toggle.click(); });
    // `clicked` runs against its name: false while the panel is open, true once it is closed.
    EXPECT_FALSE(toggle.clicked);
    EXPECT_TRUE(f.flag("LanguagePanel", "SlideOut"));
    EXPECT_TRUE(f.game().panel_on_screen);
    EXPECT_EQ(f.comp<engine::UIImage>("language_BG").color, atlas::kHighlight);
    EXPECT_FALSE(f.flag("SideMenuInOut"));
    EXPECT_TRUE(f.flag("home"));
    EXPECT_FALSE(f.comp<atlas::layermenu_script>("layerSideMenuInOut").conviewd);

    engine::GameObject& german = f.scene->create("German", &f.obj("LanguagePanel"));
    // ID picks the table row: row 2, column 3 is "Andere Verstecken", shown with the added blank.
    german.add_component<atlas::languag_btnClick>().ID = 2;
    f.frame();
    run([&] { german.get_component<atlas::languag_btnClick>()->on_click(); });
    EXPECT_EQ(labels()[3]->text, "Andere Verstecken ");
    // The language button closes the panel as well: the toggle's flag, the game's panel_on_screen
    // and the button's colour all return to their closed values.
    EXPECT_TRUE(toggle.clicked);
    EXPECT_FALSE(f.flag("LanguagePanel", "SlideOut"));
    EXPECT_FALSE(f.game().panel_on_screen);
    EXPECT_EQ(f.comp<engine::UIImage>("language_BG").color, toggle.c);
}

TEST_F(Language, ThePanelStaysOffScreenUnderAnOverlayOrAnotherPanel) {
    struct Case {
        bool white_label, panel_on_screen;
    };
    for (Case c : {Case{true, false}, Case{false, true}}) {
        // A new scene for each case keeps the whiteLabel object of the first out of the second,
        // where panel_on_screen alone must block the panel.
        SearchFixture fx;
        auto& t = fx.comp<atlas::language_seting>("language_BG");
        if (c.white_label) fx.scene->create("whiteLabel");
        fx.game().panel_on_screen = c.panel_on_screen;
        fx.obj("popup menu").get_component<engine::Animator>()->set_bool("back", true);
        ASSERT_TRUE(fx.run([&] { t.click(); }));
        EXPECT_TRUE(t.clicked);
        EXPECT_FALSE(fx.flag("LanguagePanel", "SlideOut"));
        // A refused click must not touch this flag: false stays false in the first case and true
        // stays true in the second.
        EXPECT_EQ(fx.game().panel_on_screen, c.panel_on_screen);
        // The menus close all the same.
        EXPECT_FALSE(fx.flag("popup menu"));
        EXPECT_TRUE(fx.flag("home"));
    }
}

TEST_F(Language, GetlanguageReadsThePreferenceOrZero) {
    EXPECT_EQ(table.getlanguage(), 0);
    f.world.preferences.values["language"] = 4;
    EXPECT_EQ(table.getlanguage(), 4);
    // The value 4 was put straight into the store, so it leaves no entry here; one could come only
    // from the code under test.
    EXPECT_TRUE(f.world.preferences.writes.empty());
}
