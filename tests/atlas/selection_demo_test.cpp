// End to end on content/scenes/selection-demo.json through the scripted runner: tap to select,
// tap again after the double-tap window to deselect, drags select nothing, and the overlapping
// parts are told apart by the ray.
#include <gtest/gtest.h>

#include <sstream>

#include "atlas/kinds.hpp"
#include "atlas/selection/kmain.hpp"
#include "atlas/selection/knowobjects.hpp"
#include "engine/camera.hpp"
#include "engine/render.hpp"
#include "engine/runner/script_runner.hpp"
#include "engine/scene_manager.hpp"
#include "tests/support/fake_services.hpp"

namespace {

// Member order matters: scenes is built from world.context and runner from scenes and out, so a
// member moved above the one it refers to would bind to something not yet constructed. Destruction
// runs in reverse, which lets the runner and the scene manager go before the world they use.
struct Demo : ::testing::Test {
    fakes::World world;
    engine::SceneManager scenes{world.context};
    std::ostringstream out;
    engine::ScriptRunner runner{scenes, out};

    // The kinds are registered before the scene is loaded, because the scene needs kmain,
    // knowobjects and the rest as components. A failed load is a fatal failure here, so the test
    // body, which dereferences the current scene, does not run.
    void SetUp() override {
        atlas::register_kinds(world.registry);
        std::string error;
        ASSERT_TRUE(scenes.load_now(FABRICA_SOURCE_DIR "/content/scenes/selection-demo.json", &error)) << error;
        run("frames 2");
    }
    // Empties the shared output stream first, so the returned text holds just what this script
    // printed. The scene itself carries on from where the previous call left it.
    std::string run(const std::string& script) {
        out.str("");
        std::istringstream in(script);
        runner.run(in);
        return out.str();
    }
    // Looks the current scene up on every call, so the accessors built on it still work after a
    // reload. A reference kept from an earlier call does not follow along.
    engine::Scene& scene() { return *scenes.current(); }
    atlas::kmain& game() { return *scene().find("Game")->get_component<atlas::kmain>(); }
    // Projects the centre of the part's renderer to the screen and returns "x y", ready to be
    // spliced into a drag command.
    std::string point(const std::string& part) {
        auto c = scene().find(part)->get_component<engine::Renderer>()->world_center();
        auto s = scene().main_camera()->world_to_screen_point(c);
        return std::to_string(s.x) + " " + std::to_string(s.y);
    }
};

}  // namespace

TEST_F(Demo, ATapSelectsAndATapAfterTheWindowDeselects) {
    std::string s = run("tap-object Liver\nshow Objectname\nshow Content\nshow Liver\n");
    EXPECT_NE(s.find("Objectname: active, text \"Liver\""), std::string::npos) << s;
    EXPECT_NE(s.find("Content: active, text \"The liver stores energy"), std::string::npos) << s;
    EXPECT_NE(s.find("Liver: active, material \"selected\""), std::string::npos) << s;

    // The title keeps the last name after the deselection, so the proof lies in the material going
    // back from "selected" to "organ" and in the flag.
    s = run("wait 0.6\ntap-object Liver\nshow Objectname\nshow Liver\nshow Game kmain.selectedobj\n");
    EXPECT_NE(s.find("Objectname: active, text \"Liver\""), std::string::npos) << s;
    EXPECT_NE(s.find("Liver: active, material \"organ\""), std::string::npos) << s;
    EXPECT_NE(s.find("kmain.selectedobj = false"), std::string::npos) << s;
    // The expected text is asked from the part itself, so the test holds whatever source and
    // licence the settings name.
    const std::string placeholder = scene().find("Liver")->get_component<atlas::knowobjects>()->placeholder_text();
    EXPECT_EQ(scene().find("Content")->get_component<engine::Text>()->text, placeholder);
    EXPECT_EQ(runner.errors(), 0) << s;
}

TEST_F(Demo, DragsThatEndOverAPartSelectNothing) {
    // Two kinds of drag are tried: this one starts on the background and ends on a part, the next
    // one starts on one part and ends on another.
    run("drag 200 600 " + point("Stomach") + " 0.3\n");  // from empty space
    EXPECT_EQ(game().objectname, "");
    run("wait 1\ndrag " + point("Femur") + " " + point("Skull") + " 0.3\n");
    EXPECT_EQ(game().objectname, "");
    EXPECT_FALSE(game().selectedobj);
}

TEST_F(Demo, TheNearerOfTwoOverlappingPartsIsSelected) {
    // Aorta stands behind Sternum: its centre is on screen, but the ray meets Sternum first.
    run("tap-object Aorta\n");
    // Checking the winner alone would not show that Aorta was left alone, so its material is
    // checked as well.
    EXPECT_EQ(game().objectname, "Sternum");
    EXPECT_EQ(scene().find("Aorta")->get_component<engine::Renderer>()->shared_material->name, "vessel");
}

TEST_F(Demo, TheOperationButtonsActOnTheSelectedPartAndItsGroup) {
    // Stomach is never tapped: it follows Liver through its group. Its first show comes after the
    // hiding press and its second after the showing press, hence the two different expectations
    // below.
    std::string s = run("tap-object Liver\nwait 0.5\nclick Hide\nshow Liver\nshow Stomach\nclick Hide\nshow Stomach\n");
    EXPECT_NE(s.find("Liver: active, material \"hidden\", collider off"), std::string::npos) << s;
    EXPECT_NE(s.find("Stomach: active, material \"hidden\", collider off"), std::string::npos) << s;
    EXPECT_NE(s.find("Stomach: active, material \"organ\", collider on"), std::string::npos) << s;
    EXPECT_EQ(runner.errors(), 0) << s;
}

TEST_F(Demo, HomeReloadsTheSceneOnScreen) {
    run("tap-object Liver\n");
    // Kept for comparing addresses, not for use: after the reload the test reaches objects through
    // scene() and game() again.
    engine::Scene* before = &scene();
    world.registry.call(*scene().find("Game"), "kmain", "home", {});
    run("frames 2\n");
    EXPECT_NE(&scene(), before);
    EXPECT_EQ(game().objectname, "");
    EXPECT_EQ(scene().find("Liver")->get_component<engine::Renderer>()->shared_material->name, "organ");
}

TEST_F(Demo, TheExitButtonShowsTheExitPanelAndTheBackKeyQuitsAtOnce) {
    std::string s = run("click ExitButton\nshow ExitPanel\n");
    EXPECT_NE(s.find("ExitPanel: active"), std::string::npos) << s;
    EXPECT_EQ(world.system.quits, 0);  // the button only asks
    // While it is up it catches every touch: the part behind it is not selected.
    run("tap-object Liver\n");
    EXPECT_EQ(game().objectname, "");
    s = run("click Cancel\nshow ExitPanel\n");
    EXPECT_NE(s.find("ExitPanel: inactive"), std::string::npos) << s;
    EXPECT_EQ(world.system.quits, 0);
    // The demo carries the tap-to-highlight keeper, which quits on the back key: once.
    run("key down Escape\nframes 1\nkey up Escape\nframes 1\n");
    EXPECT_EQ(world.system.quits, 1);
    EXPECT_EQ(runner.errors(), 0) << s;
}
