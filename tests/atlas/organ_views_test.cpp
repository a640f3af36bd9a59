// The organ view switcher, the cross-section and special click targets and the brain choices,
// on the organ views fixture (content/scenes/fixtures/organ_views.json).
#include <set>

#include "tests/support/selection_fixture.hpp"

#include "atlas/app/Viewscene_Script.hpp"
#include "atlas/views/SCRIPTQUID.hpp"
#include "atlas/views/View_select.hpp"
#include "atlas/views/cross_section.hpp"
#include "atlas/views/teeth_cut.hpp"
#include "atlas/views/vertebra.hpp"
#include "atlas/views/view_menu.hpp"

using seltest::Fixture;

namespace {

// The order is the view index used as `vid`: Colon is 0, TEETH_CUT 8, Heart 9 and Eye 12. The
// cross-section test looks up the expected model by that index, so a name moved here breaks it.
const char* const kModels[] = {"Colon",       "Liver Cut", "Pencrease", "Stomach cut", "Villi", "Breast", "kidnycross",
                               "Ear Anatomy", "TEETH_CUT", "Heart",     "Alveoli",     "Brain", "Eye"};

struct OrganViews : ::testing::Test {
    Fixture f{FABRICA_SOURCE_DIR "/content/scenes/fixtures/organ_views.json"};
    atlas::View_select& views = f.comp<atlas::View_select>("Views_select2");
    atlas::kmain& game = f.game();

    // The organ-views panel slides in over the open main view menu, as the organ view menu
    // button opens it from there.
    void open_panel() {
        f.comp<atlas::viewscript>("Canvas").clicked = false;
        f.obj("Body").set_active(false);  // the body leaves with the main view menu's models
        ASSERT_TRUE(f.run([&] { views.in_Anim(); }));
    }
    // The handler comes as a member pointer so that tables of cases can hold it. The result of
    // run() is dropped; callers check what changed instead.
    void choose(void (atlas::View_select::*handler)()) {
        auto& v = views;
        f.run([&v, handler] { (v.*handler)(); });
    }
    // The names of the view models that are shown.
    std::set<std::string> shown() const {
        // A set, so comparisons don't depend on order. Each name in kModels must exist under
        // Views, since the found object is used without a check.
        std::set<std::string> s;
        for (const char* m : kModels)
            if (f.scene->find_path(std::string("Views/") + m)->active_in_hierarchy()) s.insert(m);
        return s;
    }
    std::vector<engine::GameObject*> list(const atlas::Parts& parts) const {
        // Plain pointers make two lists comparable: they are equal when they hold the same objects
        // in the same order.
        std::vector<engine::GameObject*> out;
        for (auto& r : parts) out.push_back(r.get());
        return out;
    }
    // An anchor is an object with a kmain of its own, whose part lists a whole-organ choice hands
    // to the game.
    const atlas::kmain& anchor(const std::string& name) const {
        return *f.scene->find(name)->get_component<atlas::kmain>();
    }
    bool gliding() const { return game.smothzoom; }
    // The material of an object given by its path (names repeat across the sections).
    std::string material_at(const std::string& path) const {
        auto* r = f.scene->find_path(path)->get_component<engine::Renderer>();
        return r->shared_material ? r->shared_material->name : "none";
    }
};

// One whole-organ choice and what it must lead to. `clears_button` says whether it resets
// ButtonOP's `clicked`; the brain choice leaves it set.
struct WholeOrgan {
    void (atlas::View_select::*handler)();
    int vid;
    const char* title;
    const char* anchor;
    const char* model;
    bool clears_button;
};

const WholeOrgan kWholeOrgans[] = {
    {&atlas::View_select::G_colorf, 11, "Brain", "G_isopcolb", "Brain", false},
    {&atlas::View_select::hart, 9, "Heart", "G_isopcolbh", "Heart", true},
    {&atlas::View_select::eyea, 12, "Eye", "G_ise", "Eye", true},
};

}  // namespace

TEST_F(OrganViews, AWholeOrganShowsItsModelTakesTheAnchorsListsAndGlides) {
    for (const WholeOrgan& w : kWholeOrgans) {
        SCOPED_TRACE(w.title);
        // A successful choice sets this latch, so without the reset the second organ would be
        // refused.
        game.viweclickon = false;
        // Set beforehand so that a choice which clears it can be told from one which doesn't.
        f.comp<atlas::viewoptionsel>("ButtonOP").clicked = true;
        open_panel();
        ASSERT_TRUE(f.flag("Views_select2", "SlideOut"));
        choose(w.handler);
        EXPECT_EQ(views.vid, w.vid);
        EXPECT_EQ(f.text("panentnametxt"), w.title);
        EXPECT_EQ(shown(), std::set<std::string>{w.model});
        EXPECT_EQ(list(game.Brain), list(anchor(w.anchor).Brain));
        EXPECT_EQ(list(game.Group1), list(anchor(w.anchor).Group1));
        EXPECT_TRUE(game.viweclickon);
        EXPECT_FALSE(game.panel_on_screen);
        EXPECT_FALSE(f.flag("Views_select2", "SlideOut")) << "the panel leaves";
        EXPECT_FALSE(views.conview);
        EXPECT_EQ(f.comp<atlas::viewoptionsel>("ButtonOP").clicked, !w.clears_button);
        EXPECT_TRUE(gliding()) << "the camera glides to the anchor's pose";
        // Long enough for the glide to end, which also lets the next organ start with a still
        // camera.
        f.wait(1.5f);
        EXPECT_FALSE(gliding());
    }
}

TEST_F(OrganViews, AWholeOrganChoiceUnderTheLatchChangesNothing) {
    open_panel();
    // Set after the panel has opened, so that the refusal happens with the panel in and has to
    // leave it there.
    game.viweclickon = true;
    const auto before = list(game.Brain);
    for (const WholeOrgan& w : kWholeOrgans) {
        choose(w.handler);
        // 3 is the view index held before the first choice, so a refused handler must not have
        // stored its own.
        EXPECT_EQ(views.vid, 3) << w.title;
        EXPECT_EQ(f.text("panentnametxt"), "Male body");
        EXPECT_TRUE(shown().empty());
        EXPECT_EQ(list(game.Brain), before);
        EXPECT_TRUE(f.flag("Views_select2", "SlideOut")) << "not even the panels move";
        EXPECT_TRUE(game.panel_on_screen);
        EXPECT_FALSE(gliding());
    }
    // The switcher's own control lifts the latch for the next choice.
    f.run([&] { views.viewselectdouble(); });
    choose(&atlas::View_select::hart);
    EXPECT_EQ(shown(), std::set<std::string>{"Heart"});
}

TEST_F(OrganViews, ACrossSectionWorksUnderTheLatchAndLeavesThePartListsAlone) {
    struct Section {
        void (atlas::View_select::*handler)();
        int vid;
        const char* title;
        const char* cut;
        bool glides;
    };
    // Titles are checked apart from cut names because they can differ: the teeth view is titled
    // "Teeth Cut" while its cut name is "TEETH_CUT".
    const Section sections[] = {
        {&atlas::View_select::Stomach__img_Stomach_F, 3, "Stomach cut", "Stomach cut", true},
        {&atlas::View_select::colon_f, 0, "Colon", "Colon", true},
        {&atlas::View_select::pancer_F, 2, "Pencrease", "Pencrease", true},
        {&atlas::View_select::smallvillif, 4, "Villi", "Villi", false},
        {&atlas::View_select::liver_crossf, 1, "Liver Cut", "Liver Cut", true},
        {&atlas::View_select::breast, 5, "Breast", "Breast", true},
        {&atlas::View_select::ear, 7, "Ear Anatomy", "Ear Anatomy", true},
        {&atlas::View_select::Alveoli_, 10, "Alveoli", "Alveoli", true},
        {&atlas::View_select::kidny, 6, "kidnycross", "kidnycross", true},
        {&atlas::View_select::TEETH, 8, "Teeth Cut", "TEETH_CUT", true},
    };
    const auto parts = list(game.Brain);
    for (const Section& s : sections) {
        SCOPED_TRACE(s.title);
        // The latch that refuses a whole organ is set before each choice, and must still be set
        // afterwards.
        game.viweclickon = true;
        open_panel();
        choose(s.handler);
        EXPECT_EQ(views.vid, s.vid);
        EXPECT_EQ(f.text("panentnametxt"), s.title);
        EXPECT_EQ(f.focus().cut, s.cut);
        EXPECT_EQ(shown(), std::set<std::string>{kModels[s.vid]});
        EXPECT_TRUE(game.viweclickon);
        EXPECT_TRUE(f.comp<atlas::conhide>("infopananimation").isVertibra);
        EXPECT_FALSE(f.flag("Views_select2", "SlideOut"));
        EXPECT_EQ(list(game.Brain), parts);
        EXPECT_EQ(gliding(), s.glides);
        // Lets the glide finish. Villi doesn't move the camera, and its check would otherwise see
        // the glide left over from Pencrease.
        f.wait(1.5f);
    }
}

TEST_F(OrganViews, TheLastSectionReusesTheViewWithoutMovingTheCamera) {
    open_panel();
    choose(&atlas::View_select::colon_f);
    f.wait(1.5f);
    const engine::Vec3 camera = f.obj("Main Camera").transform().position();
    open_panel();
    choose(&atlas::View_select::DigestiveSystem_F);
    EXPECT_EQ(views.vid, 0);
    EXPECT_EQ(shown(), std::set<std::string>{"Colon"});
    // This handler writes its own cut name but keeps the index and title it finds, so after Colon
    // the focus reads "Stomach cut" while the model and title stay Colon.
    EXPECT_EQ(f.focus().cut, "Stomach cut");
    EXPECT_EQ(f.text("panentnametxt"), "Colon");
    EXPECT_FALSE(gliding());
    f.wait(0.5f);
    EXPECT_FLOAT_EQ((f.obj("Main Camera").transform().position() - camera).length(), 0);
}

TEST_F(OrganViews, AViewIndexPastTheListHidesEveryModel) {
    open_panel();
    choose(&atlas::View_select::colon_f);
    // kModels has 13 entries, 0 to 12, so 13 is the first index that matches none.
    // DigestiveSystem_F serves here because it uses `vid` as it finds it, where colon_f would set
    // it to 0.
    views.vid = 13;
    choose(&atlas::View_select::DigestiveSystem_F);
    EXPECT_TRUE(shown().empty());
}

TEST_F(OrganViews, SpecialMaterialsFollowTheSectionsBaseMaterial) {
    open_panel();
    // The base material of this section is "Kidney Cross", as the cortex shows; the two adrenal
    // parts get a special one in its place.
    choose(&atlas::View_select::kidny);
    EXPECT_EQ(material_at("Views/kidnycross/Adrenal Gland"), "AdrenalGland");
    EXPECT_EQ(material_at("Views/kidnycross/Adrenal medulla"), "AdrenalGland");
    EXPECT_EQ(material_at("Views/kidnycross/Renal cortex"), "Kidney Cross");
    f.wait(1.5f);
    open_panel();
    choose(&atlas::View_select::colon_f);
    EXPECT_EQ(material_at("Views/Colon/Adrenal Gland"), "plain") << "another section's base material gives no special";

    struct Case {
        const char* base;
        const char* part;
        const char* expect;
    };
    auto& section = f.comp<atlas::cavitiman>("Colon");
    // The base name and the part name decide together. "Adrenal Gland" is special under "Kidney
    // Cross" above but gets the base material under "Urinaey system", where the stone is special.
    // Under "EAR_TEXTURE" both parts tried get "EA".
    for (Case c : {Case{"Urinaey system", "Kidney stone in minor", "stone"},
                   Case{"Urinaey system", "Adrenal Gland", "Urinaey system"},
                   Case{"BREAST_TEXTURE", "External obliquue", "AdrenalMUSCLE"},
                   Case{"BREAST_TEXTURE", "Skin", "BREAST_TEXTURE"}, Case{"EAR_TEXTURE", "Skin", "EA"},
                   Case{"EAR_TEXTURE", "Ear canal", "EA"}, Case{"Kidney Cross", "Skin", "Kidney Cross"}}) {
        // A new material for each case: renaming the present one in place would rename it for
        // whatever else shares it.
        section.sobj = std::make_shared<engine::Material>();
        section.sobj->name = c.base;
        EXPECT_EQ(section.material_for(c.part)->name, c.expect) << c.base << " / " << c.part;
    }
}

TEST_F(OrganViews, ACrossSectionPartIsSelectedByATapAndGlidesOnASecondPress) {
    open_panel();
    choose(&atlas::View_select::colon_f);
    // A press during a glide is ignored, so the camera must be at rest before the first tap.
    f.wait(1.5f);
    auto& section = f.comp<atlas::cavitiman>("Colon");
    const std::string part = "Colon mucosa";
    // Kept for the quick second press, which must land on the same spot.
    const engine::Vec2 at = f.on(part);

    f.tap(at);
    EXPECT_EQ(section.objeselected, part);
    EXPECT_TRUE(section.selectedobj);
    EXPECT_EQ(f.material(part), "selected");
    EXPECT_EQ(f.text("Objectname"), part);
    EXPECT_EQ(f.text("Content"), "Colon mucosa: a test part.");
    EXPECT_EQ(f.text("panentnametxt"), "Colon");
    EXPECT_FALSE(gliding());

    f.touch_down(at);  // within the half second
    EXPECT_TRUE(gliding()) << "the second press glides to the part";
    f.touch_up(at);
    EXPECT_EQ(section.objeselected, part) << "and keeps it selected";
    // Outlasts both the glide and the half second, so the next tap does not count as a quick
    // second press.
    f.wait(1.5f);

    // The glide has moved the camera, so the part's place on the screen is worked out afresh.
    f.tap(f.on(part));  // after the window
    // "xyz" is the name held while no part is selected.
    EXPECT_EQ(section.objeselected, "xyz");
    EXPECT_FALSE(section.selectedobj);
    EXPECT_EQ(f.material(part), "plain");
}

TEST_F(OrganViews, APressOnACrossSectionPartDuringAGlideDoesNothing) {
    open_panel();
    choose(&atlas::View_select::colon_f);
    // No wait after the choice: the running glide is what this test needs.
    ASSERT_TRUE(gliding());
    // Speaking is switched on and the record emptied, so a name spoken by the press would show up
    // in it.
    f.comp<atlas::TTSDemoSceneManager>("Canvas").Audio_objectname = true;
    f.world.speech.spoken.clear();
    f.tap(f.on("Colon mucosa"));
    EXPECT_EQ(f.comp<atlas::cavitiman>("Colon").objeselected, "xyz");
    EXPECT_TRUE(f.world.speech.spoken.empty()) << "not even the name is spoken";
}

TEST_F(OrganViews, TeethSelectWithOnePressAndASecondPressDeselectsAndGlides) {
    open_panel();
    choose(&atlas::View_select::TEETH);
    f.wait(1.5f);
    auto& teeth = f.comp<atlas::script_teeth_cutmain>("TEETH_CUT");
    f.tap(f.on("Incisor"));
    EXPECT_EQ(teeth.objeselected, "Incisor");
    EXPECT_EQ(f.material("Incisor"), "selected");
    EXPECT_EQ(f.text("Content"), "Incisor: a tooth.");
    // Keeps the presses more than half a second apart, so nothing here rests on a quick second
    // press.
    f.wait(0.6f);

    f.tap(f.on("Molar"));
    EXPECT_EQ(teeth.objeselected, "Molar") << "another tooth moves the selection";
    EXPECT_EQ(f.material("Incisor"), "teeth");
    EXPECT_EQ(f.material("Molar"), "selected");
    EXPECT_FALSE(gliding()) << "without moving the camera";
    f.wait(0.6f);

    // Unlike a cross-section part, which a quick second press keeps selected, a selected tooth is
    // released and glided to by the same press.
    f.tap(f.on("Molar"));
    EXPECT_EQ(teeth.objeselected, "xyz");
    EXPECT_EQ(f.material("Molar"), "teeth");
    EXPECT_TRUE(gliding()) << "the selected tooth's press moves the camera to it";
}

TEST_F(OrganViews, TheTouchFocusCompletesTapsOnVertebraParts) {
    // click() swaps the skeleton for the vertebra model and click_return() swaps it back; the taps
    // in between need the model on screen.
    f.run([&] { f.comp<atlas::Script_vertibra>("Views_select2").click(); });
    ASSERT_TRUE(f.active("Vertebra"));
    EXPECT_FALSE(f.active("SKELETON"));
    f.wait(1.5f);
    auto& model = f.comp<atlas::scriptVertibraMain>("Vertebra");
    f.tap(f.on("Spinous process"));
    EXPECT_EQ(model.objeselected, "Spinous process");
    EXPECT_EQ(f.material("Spinous process"), "selected");
    EXPECT_EQ(f.text("Objectname"), "Spinous process");
    f.wait(0.6f);
    f.tap(f.on("Spinous process"));
    EXPECT_EQ(model.objeselected, "xyz");
    EXPECT_FALSE(model.selectedobj);
    EXPECT_EQ(f.material("Spinous process"), "plain");
    f.run([&] { f.comp<atlas::Script_vertibra>("Views_select2").click_return(); });
    EXPECT_FALSE(f.active("Vertebra"));
    EXPECT_TRUE(f.active("SKELETON"));
}

TEST_F(OrganViews, BrainChoicesSwapTheModelsAndWhatTheyRemoveStaysRemoved) {
    auto& choices = f.comp<atlas::Viewscene_Script>("Views_select2");
    // Looks objects up by path because Leftbrain exists under both the single and the multi brain.
    auto active_at = [&](const std::string& path) { return f.scene->find_path(path)->active_in_hierarchy(); };
    // The checks include the parents, so with Brain off they would read false whatever the choice
    // had done.
    f.obj("Brain").set_active(true);

    f.run([&] { choices.lodescene3(); });
    EXPECT_TRUE(f.active("Brain single"));
    EXPECT_FALSE(f.active("Brain multi"));
    EXPECT_FALSE(active_at("Views/Brain/Brain single/Leftbrain"));
    EXPECT_FALSE(active_at("Views/Brain/Brain single/Left cerebellum"));
    EXPECT_TRUE(active_at("Views/Brain/Brain single/Rightbrain"));
    EXPECT_FALSE(f.active("Brain choices")) << "the choices are offered once";
    EXPECT_EQ(f.comp<engine::UIImage>("Brain choices").color, engine::Color::white());

    f.run([&] { choices.lodescene2(); });
    EXPECT_TRUE(f.active("Brain multi"));
    EXPECT_EQ(f.scene->find("G_isopcolb")->parent()->name(), "Multi anchor") << "the anchor follows the model";
    // Going back to the single brain switches the models and the anchor but undoes no removal made
    // by lodescene3().
    f.run([&] { choices.lodescene1(); });
    EXPECT_TRUE(f.active("Brain single"));
    EXPECT_FALSE(active_at("Views/Brain/Brain single/Leftbrain")) << "only a reload brings the hemisphere back";
    EXPECT_FALSE(active_at("Views/Brain/Brain single/Left cerebellum"));
    EXPECT_EQ(f.scene->find("G_isopcolb")->parent()->name(), "Single anchor");

    f.run([&] { choices.lodescene4(); });
    EXPECT_FALSE(active_at("Views/Brain/Brain multi/Leftbrain"));
    EXPECT_FALSE(active_at("Views/Brain/Brain multi/Rightbrain"));
    EXPECT_TRUE(active_at("Views/Brain/Brain multi/Cerebellum"));
}

TEST_F(OrganViews, TheDigestiveTargetAlternatesBetweenTheSystemAndACrossSection) {
    auto& target = f.comp<atlas::SCRIPTQUID>("DigestiveTarget");
    auto& picture = f.comp<engine::UIImage>("DigestiveTarget");
    // The text tells what the next press brings: "Digestive" while the cross-section is shown,
    // "Cross Section" while the whole system is.
    f.run([&] { target.press(); });
    EXPECT_TRUE(target.disestive_off);
    EXPECT_EQ(shown(), std::set<std::string>{"Stomach cut"});
    EXPECT_EQ(f.focus().cut, "Stomach cut");
    EXPECT_FALSE(f.active("Body"));
    EXPECT_EQ(picture.sprite, "ui/p5");
    EXPECT_EQ(f.text("Cross Section Text"), "Digestive");
    EXPECT_FALSE(game.selectedobj);

    f.run([&] { target.press(); });
    EXPECT_FALSE(target.disestive_off);
    EXPECT_TRUE(shown().empty());
    EXPECT_TRUE(f.active("Digestive whole"));
    EXPECT_TRUE(f.active("Body"));
    EXPECT_EQ(picture.sprite, "ui/p3");
    EXPECT_EQ(f.text("Cross Section Text"), "Cross Section");

    // After `start` it offers index 8, which has no model and no cut name.
    f.focus().cut = "Colon";
    f.run([&] { target.start_target(); });
    f.run([&] { target.press(); });
    EXPECT_TRUE(shown().empty());
    EXPECT_FALSE(f.active("Digestive whole"));
    // The name set before the press is still there, which shows that an index without a cut name
    // leaves the focus alone.
    EXPECT_EQ(f.focus().cut, "Colon");
}

TEST_F(OrganViews, TheDigestiveTargetsOrganNamesPickTheirCrossSection) {
    auto& target = f.comp<atlas::SCRIPTQUID>("DigestiveTarget");
    struct Case {
        const char* organ;
        int given, expect;
    };
    // A known organ name overrides the given index: "Large Intestine" turns 3 into 0. The dot
    // counts, as "Stomach." gives 3 while "Stomach" keeps the given 4.
    for (Case c : {Case{"GallBladder", 0, 2}, Case{"Large Intestine", 3, 0}, Case{"Liver", 0, 1}, Case{"Villi", 0, 4},
                   Case{"Stomach.", 0, 3}, Case{"Pancreas.", 0, 2}, Case{"Stomach", 4, 4}, Case{"", 1, 1}}) {
        f.run([&] { target.setvalues(c.organ, c.given); });
        EXPECT_EQ(target.material_nom, c.expect) << c.organ;
        EXPECT_EQ(f.text("Cross Section Text"), c.organ);
        // The picture follows the given number and not the index picked: GallBladder with 0 ends
        // at 2 but shows ui/p0.
        EXPECT_EQ(f.comp<engine::UIImage>("Buttonvertibra").sprite, "ui/p" + std::to_string(c.given));
    }
}

TEST_F(OrganViews, ThePanelSlidesInAndOutAndAlldHidesEveryModel) {
    // in_Anim() is called directly and not through open_panel(), which would switch the body off;
    // the layer menu check further down needs it shown.
    f.run([&] { views.in_Anim(); });
    EXPECT_TRUE(f.flag("Views_select2", "SlideOut"));
    EXPECT_TRUE(game.panel_on_screen);
    f.run([&] { views.hidek(); });
    EXPECT_FALSE(f.flag("Views_select2", "SlideOut"));
    EXPECT_TRUE(views.conview);
    // Raised by hand, so that a second hidek() which still acted would be seen to lower it.
    f.comp<engine::Animator>("Views_select2").set_bool("SlideOut", true);
    f.run([&] { views.hidek(); });
    EXPECT_TRUE(f.flag("Views_select2", "SlideOut")) << "a second hidek does nothing";

    auto& layers = f.comp<atlas::layermenu_script>("layerSideMenuInOut");
    // out_Anim() flips the layer menu instead of setting it, so the check compares with the state
    // before.
    const bool layers_open = layers.conviewd;
    f.run([&] { views.out_Anim(); });
    EXPECT_FALSE(f.flag("Views_select2", "SlideOut"));
    EXPECT_FALSE(views.conview);
    EXPECT_FALSE(game.panel_on_screen);
    EXPECT_NE(layers.conviewd, layers_open) << "the layer menu toggles, the body being shown";

    open_panel();
    choose(&atlas::View_select::hart);
    ASSERT_EQ(shown().size(), 1u);
    f.run([&] { views.alld(); });
    EXPECT_TRUE(shown().empty());
}
