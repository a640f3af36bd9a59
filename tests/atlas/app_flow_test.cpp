// The introduction, the animation view's panel, the back key and the exit panel's links, and
// the loading scene's display.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "atlas/app/Exitscript.hpp"
#include "atlas/app/LOAD2LEVEL.hpp"
#include "atlas/app/LoadingBarScript.hpp"
#include "atlas/app/links.hpp"
#include "atlas/camera/SmoothOrbitCam.hpp"
#include "atlas/camera/SmoothOrbitViewchanger.hpp"
#include "atlas/kinds.hpp"
#include "atlas/views/animation_panel.hpp"
#include "engine/animator.hpp"
#include "engine/scene_manager.hpp"
#include "tests/support/selection_fixture.hpp"

namespace {

// The fixture f must stay the first member: the references below are looked up in its loaded scene
// as they are initialised, in the order of declaration.
struct AppFlow : ::testing::Test {
    seltest::Fixture f{FABRICA_SOURCE_DIR "/content/scenes/fixtures/app-flow.json"};
    atlas::Exitscript& exit = f.comp<atlas::Exitscript>("Canvas");
    atlas::animationpanel& panel = f.comp<atlas::animationpanel>("animation_Panel");
    engine::Animator& figure = f.comp<engine::Animator>("Walking skeleton");
    atlas::SmoothOrbitCam& cam = f.comp<atlas::SmoothOrbitCam>("CameraSystem");

    // Press and release each get a frame of their own, so that two calls in a row count as two
    // separate presses.
    void back_key() {
        f.scene->input().key("Escape", true);
        f.frame();
        f.scene->input().key("Escape", false);
        f.frame();
    }
    // Sets the active flags directly instead of going through a button. The back key test expects
    // exactly this arrangement to be undone, so the two lists of names must stay in step with it.
    void enter_animation_view() {
        for (const char* o : {"Walking skeleton", "animation_Panel"}) f.obj(o).set_active(true);
        for (const char* o : {"Game", "SKELETON", "Organ"}) f.obj(o).set_active(false);
        f.frame();
    }
    // Appends to the world's settings and replaces nothing already there.
    void settings(std::initializer_list<std::pair<const char*, const char*>> kv) {
        for (auto& [k, v] : kv) f.world.context.settings.push_back({k, v});
    }
};

TEST_F(AppFlow, TheFirstTouchEndsTheIntroductionOnceAndForAll) {
    // Half a second without a touch shows that the introduction does not end by itself.
    f.wait(0.5);
    EXPECT_TRUE(cam.enableAutomaticOrbiting);
    EXPECT_TRUE(f.active("Intro"));
    f.scene->input().touch_down(0, {100, 100});
    f.frame();
    EXPECT_FALSE(cam.enableAutomaticOrbiting);
    EXPECT_FALSE(f.active("Intro"));
    EXPECT_EQ(f.comp<engine::Text>("Objectname").text, "Select An Object");
    EXPECT_EQ(f.comp<engine::Text>("Content").text, "Select An Object for More information");
    // The lift needs its own frame, or the next touch_down of finger 0 would not be a new touch.
    f.scene->input().touch_up(0, {100, 100});
    f.frame();
    // Later touches change nothing more.
    cam.enableAutomaticOrbiting = true;
    // Both values differ from what the first touch left behind, so a second run of the same
    // handling would overwrite them and be noticed.
    f.comp<engine::Text>("Objectname").text = "Femur";
    f.scene->input().touch_down(0, {100, 100});
    f.frame();
    EXPECT_TRUE(cam.enableAutomaticOrbiting);
    EXPECT_EQ(f.comp<engine::Text>("Objectname").text, "Femur");
}

TEST_F(AppFlow, WalkAndRunSwitchTheFigureAndTheHighlightedLabel) {
    enter_animation_view();
    const engine::Color cyan = atlas::kHighlight, white = engine::Color::white();
    EXPECT_EQ(f.comp<engine::Text>("Run").color, cyan);  // at creation the run label takes c
    // The run label is already highlighted here, so this call proves little about the colours; the
    // walk call below is the one that must swap them.
    ASSERT_TRUE(f.run([&] { panel.run(); }));
    EXPECT_FALSE(figure.get_bool("change"));
    EXPECT_EQ(f.comp<engine::Text>("Run").color, cyan);
    EXPECT_EQ(f.comp<engine::Text>("Walk").color, white);
    ASSERT_TRUE(f.run([&] { panel.walk(); }));
    EXPECT_TRUE(figure.get_bool("change"));
    EXPECT_EQ(f.comp<engine::Text>("Run").color, white);
    EXPECT_EQ(f.comp<engine::Text>("Walk").color, cyan);
}

TEST_F(AppFlow, TheFigurePlaysTheClipOfTheFlagAndBlendsWithoutAJump) {
    enter_animation_view();
    auto hip = [&] { return f.obj("Hip").transform().local_euler_angles().x; };
    // Brings an angle into the range around zero, so 350 becomes -10. Without this, a swing
    // through zero would look like a jump of almost 360 degrees.
    auto wrapped = [](float a) { return a > 180 ? a - 360 : a; };
    f.wait(0.25);  // a quarter of the walk: the first key of 30 degrees
    EXPECT_NEAR(wrapped(hip()), 30, 2.5);
    EXPECT_EQ(figure.playing_clip(), 0);
    figure.set_bool("change", false);
    // Taken after the flag changes but before the next frame, so the first measured step includes
    // the start of the blend.
    float before = wrapped(hip());
    float largest_step = 0;
    for (int i = 0; i < 30; ++i) {
        // Keeps the largest change between neighbouring frames, since comparing just the first and
        // last pose would miss a jump in between.
        f.frame();
        float now = wrapped(hip());
        largest_step = std::max(largest_step, std::abs(now - before));
        before = now;
    }
    EXPECT_EQ(figure.playing_clip(), 1);
    // The run swings twice as far twice as often: no step of a frame may jump.
    EXPECT_LT(largest_step, 12.0f);
    EXPECT_GT(f.obj("Hip").transform().local_position().y, 0.0f);  // the run's own positions
}

TEST_F(AppFlow, TheBackKeyShowsTheExitPanelOnceAndLeavesTheAnimationView) {
    enter_animation_view();
    back_key();
    EXPECT_TRUE(f.active("ExitPanel"));
    EXPECT_FALSE(f.active("Walking skeleton"));
    EXPECT_FALSE(f.active("animation_Panel"));
    for (const char* o : {"Game", "SKELETON", "Organ"}) EXPECT_TRUE(f.active(o)) << o;
    EXPECT_TRUE(f.comp<atlas::SmoothOrbitViewchanger12>("G_isolet").moving);
    // Pressed again while it is up: still one panel, nothing else changes.
    back_key();
    EXPECT_TRUE(f.active("ExitPanel"));
    // The two buttons are told apart by the fake system's count of quits: cancle hides the panel
    // and leaves it at 0, exit raises it to 1.
    ASSERT_TRUE(f.run([&] { exit.cancle(); }));
    EXPECT_FALSE(f.active("ExitPanel"));
    EXPECT_EQ(f.world.system.quits, 0);
    ASSERT_TRUE(f.run([&] { exit.exit(); }));
    EXPECT_EQ(f.world.system.quits, 1);
}

TEST_F(AppFlow, OutsideLinksComeFromTheBuildsSettings) {
    // These are added after the fixture has loaded its scene, so the links have to be read later
    // than that.
    settings({{atlas::links::developer_page, "https://example.org/apps"},
              {atlas::links::social_page, "https://example.org/social"},
              {atlas::links::social_app_link, "social://page/1"},
              {atlas::links::social_app_id, "org.example.Social"},
              {atlas::links::web_site, "https://example.org/"}});
    ASSERT_TRUE(f.run([&] { exit.moreapp(); }));
    ASSERT_TRUE(f.run([&] { exit.Facebook(); }));  // the social app is not installed
    // The wanted package stands second, so finding it takes more than a look at the first entry.
    // With it present, the same button opens the app link instead of the page.
    f.world.system.packages = {"org.other", "org.example.Social"};
    ASSERT_TRUE(f.run([&] { exit.Facebook(); }));
    ASSERT_TRUE(f.run([&] { exit.visitus(); }));
    // The order matters too: the social page from the first Facebook call comes before the app
    // link from the second.
    EXPECT_EQ(f.world.system.opened, (std::vector<std::string>{"https://example.org/apps", "https://example.org/social",
                                                               "social://page/1", "https://example.org/"}));
    // A link the build does not set opens nothing.
    EXPECT_FALSE(f.run([&] { f.comp<atlas::Exitscript>("Canvas").game_object().add_component<atlas::fb>().hidek(); }));
    // Still the four from before: the refused click added none.
    EXPECT_EQ(f.world.system.opened.size(), 4u);
}

TEST_F(AppFlow, TwoClicksOnTheRotationButtonTurnItOnAndOffAgain) {
    enter_animation_view();
    auto& turn = f.comp<atlas::animationsnd3dobj>("Turn");
    // Starting from a known off state makes the first click the one that turns it on.
    cam.enableAutomaticOrbiting = false;
    ASSERT_TRUE(f.run([&] { turn.click(); }));
    EXPECT_TRUE(cam.enableAutomaticOrbiting);
    EXPECT_FALSE(f.comp<engine::Animator>("popup menu").get_bool("back"));
    EXPECT_FALSE(f.comp<engine::Animator>("SideMenuInOut").get_bool("back"));
    EXPECT_TRUE(f.comp<engine::Animator>("home").get_bool("back"));
    ASSERT_TRUE(f.run([&] { turn.click(); }));
    EXPECT_FALSE(cam.enableAutomaticOrbiting);
    // The second click must also give the button back the colour kept in its field c, not just
    // stop the orbit.
    EXPECT_EQ(f.comp<engine::UIImage>("Turn").color, turn.c);
}

TEST(LoadingBar, ShowsTheProgressUpToNineTenthsAsTheWholeBar) {
    struct Case {
        float progress;
        const char* shown;
    };
    // The progress is divided by 0.9 and held between 0 and 1. For example 0.1125 / 0.9 is 0.125,
    // shown as 12%, and 0.45 / 0.9 is 0.5, shown as 50%; 0.95 would pass the end and -1 the start,
    // so they give 100% and 0%.
    for (Case c : {Case{0, "0%"}, Case{0.1125f, "12%"}, Case{0.3375f, "38%"}, Case{0.45f, "50%"}, Case{0.9f, "100%"},
                   Case{0.95f, "100%"}, Case{-1, "0%"}}) {
        EXPECT_EQ(atlas::LoadingBarScript::percent_text(atlas::LoadingBarScript::shown_fraction(c.progress)), c.shown)
            << c.progress;
    }
    // Halves go to the even neighbour.
    EXPECT_EQ(atlas::LoadingBarScript::percent_text(0.125f), "12%");
    EXPECT_EQ(atlas::LoadingBarScript::percent_text(0.375f), "38%");
    // Half a percent lies between 0 and 1 and goes to the even 0.
    EXPECT_EQ(atlas::LoadingBarScript::percent_text(0.005f), "0%");
    // Compared exactly, because the bar has to reach its very end at 0.9 and not stop just short
    // of it.
    EXPECT_EQ(atlas::LoadingBarScript::shown_fraction(0.9f), 1.0f);
}

TEST(LoadingBar, AFailedLoadSaysWhyAndOffersToTryAgain) {
    fakes::World world;
    atlas::register_kinds(world.registry);
    engine::SceneManager scenes(world.context);
    std::string err;
    ASSERT_TRUE(scenes.load_now(FABRICA_SOURCE_DIR "/content/scenes/loading.json", &err)) << err;
    auto& bar = *scenes.current()->find("Loading")->get_component<atlas::LoadingBarScript>();
    // Changed before the first step, so the very first attempt already asks for the missing scene.
    bar.LoadingSceneName = "fixtures/no-such-scene";
    // 150 steps make 2.5 seconds of scene time, with a poll after each so that the manager can act
    // on the load.
    for (int i = 0; i < 150; ++i) {
        scenes.current()->step(1.0f / 60);
        scenes.poll(nullptr);
    }
    engine::Scene& s = *scenes.current();
    ASSERT_NE(s.find("Loading"), nullptr);  // still the loading scene
    const std::string shown = s.find("LoadingText")->get_component<engine::Text>()->text;
    EXPECT_NE(shown.find("Could not load \"fixtures/no-such-scene\""), std::string::npos) << shown;
    // The reason for the failure has to arrive as a single line of text.
    EXPECT_EQ(shown.find('\n'), std::string::npos);
    ASSERT_NE(s.find("Retry"), nullptr);
    EXPECT_FALSE(bar.loadScene);
    // Trying again with a scene that exists loads it.
    bar.LoadingSceneName = "fixtures/app-flow";
    s.find("Retry")->get_component<engine::Button>()->click();
    // The current scene is asked for anew on each pass, because a finished load replaces it and s
    // and bar then belong to the old one. The sleep gives the load real time as well as stepped
    // time, and the limit of 2000 passes makes a stuck load fail the test instead of hanging it.
    for (int i = 0; i < 2000 && scenes.current()->find("Loading"); ++i) {
        scenes.current()->step(1.0f / 60);
        scenes.poll(nullptr);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_NE(scenes.current()->find("Game"), nullptr);
}

}  // namespace
