// The small part behaviours: children lists, tap-to-highlight and its keeper, tap-to-hide,
// tap-to-clear, hover highlight, fixed and pulsing materials, and the move button.
#include <gtest/gtest.h>

#include "atlas/kinds.hpp"
#include "atlas/selection/behaviours.hpp"
#include "atlas/selection/childActive.hpp"
#include "atlas/views/side_menus.hpp"
#include "engine/camera.hpp"
#include "engine/collider.hpp"
#include "engine/primitives.hpp"
#include "engine/scene.hpp"
#include "tests/support/fake_services.hpp"
#include "tests/support/selection_fixture.hpp"

using namespace atlas::behaviour;
using engine::Color;

namespace {

// Each call builds a separate Material, so painting one cube cannot change the colour of another.
engine::MaterialPtr material(const char* name, Color c) {
    auto m = std::make_shared<engine::Material>();
    m->name = name;
    m->color = c;
    return m;
}

// A camera at z = -10 looking at cubes on the z = 0 plane; 72 pixels per unit on 1280x720.
struct Stage {
    // The world comes before the scene because members are built in this order and destroyed in
    // reverse: the scene takes a pointer to the world's context, which must outlive it.
    fakes::World world;
    engine::Scene scene{&world.context};
    Stage() {
        auto& cam = scene.create("Main Camera");
        cam.transform().set_position({0, 0, -10});
        // This is half the visible height, so 720 pixels cover 10 units, and the width of 1280
        // pixels reaches about 8.9 units to either side of the centre.
        cam.add_component<engine::Camera>().orthographic_size = 5;
    }
    engine::GameObject& cube(const std::string& name, engine::Vec3 at, Color c = Color::white()) {
        auto& o = scene.create(name);
        o.transform().set_position(at);
        auto& r = o.add_component<engine::Renderer>();
        r.mesh = engine::builtin_mesh("builtin:cube");
        // The material's name is built from the cube's, so a test can tell that a renderer still
        // has its first material, as with "Plain material".
        r.set_material(material((name + " material").c_str(), c));
        o.add_component<engine::MeshCollider>();
        return o;
    }
    // Projects through the main camera and drops the depth, so a touch can be aimed by world
    // position: (3, 0, 0) lands 3 * 72 = 216 pixels right of the centre, at x = 856. The parameter
    // hides the member called world.
    engine::Vec2 screen(engine::Vec3 world) {
        auto s = scene.main_camera()->world_to_screen_point(world);
        return {s.x, s.y};
    }
    engine::Text& text(const std::string& name) { return scene.create(name).add_component<engine::Text>(); }
    // Behaviour methods are called through the scene's dispatch, whose result is returned so that
    // a test can assert it before checking the effects.
    template <class F>
    bool run(F&& f) {
        return scene.dispatch("test", nullptr, f);
    }
    // Reads the renderer's own material instance, not shared_material. The object must have a
    // Renderer, since the pointer is used unchecked.
    Color colour(engine::GameObject& o) { return o.get_component<engine::Renderer>()->material_instance().color; }
};

// The scene the tap-to-highlight behaviour expects.
struct Highlight : Stage {
    // These members are initialised in the order written, after the Stage base has made the camera
    // and before the constructor body runs. "Textinfo" is left out on purpose, and a test that
    // wants the description text adds it.
    mainscript& keeper = scene.create("Game").add_component<mainscript>();
    atlas::conhide& info = scene.create("Img_info").add_component<atlas::conhide>();
    atlas::viewpanhide& views = scene.create("Img_Views").add_component<atlas::viewpanhide>();
    engine::Text& title = text("titalText");
    engine::GameObject& forearm = part("Forearm", {-2, 0, 0}, "The forearm.");
    engine::GameObject& arm = part("Arm", {2, 0, 0}, "The arm.");
    engine::GameObject& part(const std::string& name, engine::Vec3 at, const std::string& detail) {
        // This start colour differs from both white and the highlight yellow, so a restored part
        // can be told from one that is still lit.
        auto& o = cube(name, at, {0.2f, 0.4f, 0.6f, 1});
        o.add_component<objscript>().objscriptOdetail = detail;
        return o;
    }
    // Calls the handler directly instead of sending a touch, so the result does not depend on
    // where the part is on the screen.
    bool press(engine::GameObject& o) {
        return run([&] { o.get_component<objscript>()->on_pointer_down(); });
    }
    // By now every object above exists, so the first frame runs with the keeper, both panels, the
    // title and both parts in place.
    Highlight() { scene.step(0.02f); }
};

// The highlight is not pure yellow: green is about 0.92 and blue about 0.016.
constexpr Color kYellow{1, 235.0f / 255.0f, 4.0f / 255.0f, 1};

}  // namespace

TEST(ChildActive, ShowsAndHidesTheChildrenAndGlidesToTheParent) {
    seltest::Fixture f;
    auto& skeleton = f.comp<atlas::childActive>("Skeleton");
    ASSERT_TRUE(f.run([&] { skeleton.DeActivechild(); }));
    for (const char* p : {"Femur", "Tibia", "Patella"}) EXPECT_FALSE(f.active(p)) << p;
    EXPECT_TRUE(f.active("Aorta"));
    ASSERT_TRUE(f.run([&] { skeleton.Activechild(); }));
    for (const char* p : {"Femur", "Tibia", "Patella"}) EXPECT_TRUE(f.active(p)) << p;
    // The glide is checked by this flag alone; the test does not follow it to its end position.
    EXPECT_TRUE(f.comp<atlas::SmoothOrbitViewchanger>("Skeleton").moving);
    // The children are hidden again first, otherwise Femur would already be active and the check
    // on Activeall would prove nothing.
    ASSERT_TRUE(f.run([&] { skeleton.DeActivechild(); }));
    ASSERT_TRUE(f.run([&] { skeleton.Activeall(); }));
    EXPECT_TRUE(f.active("Femur"));
}

TEST(Mainscript, TheBackKeyQuitsThroughTheSystemService) {
    // The fake system service counts quit requests, so the test process keeps running. A bare
    // Stage is enough here: the keeper needs no parts or panels to handle the key.
    Stage s;
    s.scene.create("Game").add_component<mainscript>();
    s.scene.step(0.02f);
    EXPECT_EQ(s.world.system.quits, 0);
    s.scene.input().key("Escape", true);
    s.scene.step(0.02f);
    EXPECT_EQ(s.world.system.quits, 1);
    s.scene.step(0.02f);  // held, not pressed again
    EXPECT_EQ(s.world.system.quits, 1);
}

TEST(Mainscript, StartsWithAPlaceholderNameAndRestoresOnlyAnActiveObject) {
    Highlight h;
    // The placeholder contains neither "Arm" nor "Forearm", so the rule that ignores names inside
    // the highlighted one does not block the first press.
    EXPECT_EQ(h.keeper.mainobjname, "velun");
    EXPECT_FALSE(h.keeper.selctedobj);
    // These three fields are set by hand to imitate a highlighted arm. The backup is red, unlike
    // the arm's real colour, so the final check shows that the restored colour comes from
    // Colorbackup.
    h.keeper.mainobjname = "Arm";
    h.keeper.Colorbackup = {1, 0, 0, 1};
    h.keeper.selctedobj = true;
    h.arm.set_active(false);
    ASSERT_TRUE(h.run([&] { h.keeper.getcolorback(); }));
    // The flag stays set while the object is inactive, so the restore is still pending and the
    // same call succeeds once the arm is active again.
    EXPECT_TRUE(h.keeper.selctedobj);
    h.arm.set_active(true);
    ASSERT_TRUE(h.run([&] { h.keeper.getcolorback(); }));
    EXPECT_FALSE(h.keeper.selctedobj);
    EXPECT_EQ(h.colour(h.arm), Color(1, 0, 0, 1));
}

TEST(Objscript, HighlightsThePressedPartAndRestoresThePreviousOne) {
    Highlight h;
    // Created after the fixture's first step, yet the press still fills it, so this text need not
    // exist when the scene starts.
    auto& details = h.text("Textinfo");
    ASSERT_TRUE(h.press(h.arm));
    EXPECT_EQ(h.colour(h.arm), kYellow);
    EXPECT_EQ(h.title.text, "Arm");
    EXPECT_EQ(details.text, "The arm.");
    EXPECT_EQ(h.keeper.mainobjname, "Arm");
    EXPECT_EQ(h.keeper.mainObdetail, "The arm.");
    EXPECT_TRUE(h.keeper.selctedobj);
    // The backup must hold the colour from before the highlight; taken after it, the backup would
    // be yellow and the part could not be restored.
    EXPECT_EQ(h.keeper.Colorbackup, Color(0.2f, 0.4f, 0.6f, 1));

    // The keeper has room for one name and one colour, so the arm must get its colour back before
    // the forearm's details replace them.
    ASSERT_TRUE(h.press(h.forearm));
    EXPECT_EQ(h.colour(h.arm), Color(0.2f, 0.4f, 0.6f, 1));
    EXPECT_EQ(h.colour(h.forearm), kYellow);
    EXPECT_EQ(h.title.text, "Forearm");
}

TEST(Objscript, APartWhoseNameIsInsideTheHighlightedNameIsIgnored) {
    Highlight h;
    ASSERT_TRUE(h.press(h.forearm));
    ASSERT_TRUE(h.press(h.arm));  // "Arm" is not inside "Forearm" (case), so it counts
    ASSERT_TRUE(h.press(h.forearm));
    EXPECT_EQ(h.title.text, "Forearm");
    // The name is set by hand to one that contains "Forearm". The title is then emptied, so any
    // text in it afterwards would mean that the press was handled.
    h.keeper.mainobjname = "Forearm (left)";
    h.title.text = "";
    ASSERT_TRUE(h.press(h.forearm));  // the highlighted part's name contains it
    EXPECT_EQ(h.title.text, "");
    // Containment is enough even for a different part: "Upper Arm" contains "Arm" with the same
    // capitals, so the arm's press is ignored.
    h.keeper.mainobjname = "Upper Arm";
    h.title.text = "";
    ASSERT_TRUE(h.press(h.arm));
    EXPECT_EQ(h.title.text, "");
}

TEST(Objscript, WorksWithoutTheDescriptionTextAndWaitsWhileAPanelIsOpen) {
    Highlight h;
    // The two panels are tried one at a time, to show that either flag alone holds the press back.
    h.info.conview = true;
    ASSERT_TRUE(h.press(h.arm));
    EXPECT_EQ(h.title.text, "");
    h.info.conview = false;
    h.views.conviewd = true;
    ASSERT_TRUE(h.press(h.arm));
    EXPECT_EQ(h.title.text, "");
    h.views.conviewd = false;
    ASSERT_TRUE(h.press(h.arm));  // no "Textinfo" in this scene
    EXPECT_EQ(h.title.text, "Arm");
    EXPECT_EQ(h.colour(h.arm), kYellow);
}

TEST(Newraycast, EveryTouchBeginningInTheFrameDeactivatesThePartItHits) {
    Stage s;
    s.scene.create("Tapper").add_component<newraycast>();
    auto& a = s.cube("A", {-3, 0, 0});
    auto& b = s.cube("B", {3, 0, 0});
    auto& c = s.cube("C", {0, 3, 0});
    s.scene.step(0.02f);
    // All three touches are queued before a single step, so handling just one touch per frame
    // would leave A or B active.
    s.scene.input().touch_down(0, s.screen({-3, 0, 0}));
    s.scene.input().touch_down(1, s.screen({3, 0, 0}));
    s.scene.input().touch_down(2, {10, 10});  // nothing there
    s.scene.step(0.02f);
    EXPECT_FALSE(a.active_self());
    EXPECT_FALSE(b.active_self());
    EXPECT_TRUE(c.active_self());
}

TEST(Colorchangex, TurnsTheListRedWhileThePointerIsOverAndRestoresOnExit) {
    Stage s;
    auto& target = s.cube("Target", {0, 0, 0});
    // The two start colours differ, so the restore has to remember a colour for each entry in the
    // list. The hovered target is not in the list itself.
    auto& lit1 = s.cube("Lit1", {0, 3, 0}, {0, 1, 0, 1});
    auto& lit2 = s.cube("Lit2", {0, -3, 0}, {0, 0, 1, 1});
    target.add_component<colorchangex>().components = {lit1.ref(), lit2.ref()};
    s.scene.step(0.02f);
    s.scene.input().mouse_move(s.screen({0, 0, 0}));
    s.scene.step(0.02f);
    EXPECT_EQ(s.colour(lit1), Color(1, 0, 0, 1));
    EXPECT_EQ(s.colour(lit2), Color(1, 0, 0, 1));
    // This point is about 8.75 units left of the centre, well off the target cube, so the move
    // counts as leaving it.
    s.scene.input().mouse_move({10, 10});
    s.scene.step(0.02f);
    EXPECT_EQ(s.colour(lit1), Color(0, 1, 0, 1));
    EXPECT_EQ(s.colour(lit2), Color(0, 0, 1, 1));
}

TEST(Meterialcolor, ShowsTheSecondMaterialOrLeavesTheRendererAlone) {
    Stage s;
    auto& plain = s.cube("Plain", {0, 0, 0});
    auto& fixed = s.cube("Fixed", {2, 0, 0});
    // With its material list left empty, the behaviour keeps the current material but still
    // switches the renderer on, which is why the renderer is disabled before the step.
    plain.add_component<meterialcolor>();
    fixed.add_component<meterialcolor>().materials = {material("first", Color::white()),
                                                      material("second", Color::black())};
    plain.get_component<engine::Renderer>()->set_enabled(false);
    s.scene.step(0.02f);
    EXPECT_TRUE(plain.get_component<engine::Renderer>()->enabled());
    EXPECT_EQ(plain.get_component<engine::Renderer>()->shared_material->name, "Plain material");
    EXPECT_EQ(fixed.get_component<engine::Renderer>()->shared_material->name, "second");
}

TEST(Smothmaterial, PulsesBetweenTheTwoMaterialsOverTwiceTheDuration) {
    Stage s;
    auto& o = s.cube("Pulse", {0, 0, 0});
    auto& p = o.add_component<smothmaterial>();
    p.material1 = material("red", {1, 0, 0, 1});
    // With gloss 0 on one material and 1 on the other, the sampled gloss equals the blend factor
    // itself.
    p.material1->floats["_Glossiness"] = 0;
    p.material2 = material("blue", {0, 0, 1, 1});
    p.material2->floats["_Glossiness"] = 1;
    p.ok = true;
    struct Sample {
        float time;
        Color colour;
        float gloss;
    };
    // Each step is 2 s: the pulse is sampled at 2, 4, 6, 8 and 10 seconds.
    for (Sample want :
         {Sample{2, {0.5f, 0, 0.5f, 1}, 0.5f}, Sample{4, {0, 0, 1, 1}, 1}, Sample{6, {0.5f, 0, 0.5f, 1}, 0.5f},
          Sample{8, {1, 0, 0, 1}, 0}, Sample{10, {0.5f, 0, 0.5f, 1}, 0.5f}}) {
        s.scene.step(2);
        // The expected values hold only at these exact times, so the test stops here if the clock
        // did not advance by the full 2 seconds.
        ASSERT_FLOAT_EQ(s.scene.time().time, want.time);
        auto& m = o.get_component<engine::Renderer>()->material_instance();
        EXPECT_NEAR(m.color.r, want.colour.r, 1e-5) << want.time;
        EXPECT_NEAR(m.color.b, want.colour.b, 1e-5) << want.time;
        EXPECT_NEAR(m.floats["_Glossiness"], want.gloss, 1e-5) << want.time;
    }
    // With ok off the blend must freeze. At 11 s a running pulse would be three quarters of the
    // way to blue, with red at 0.25, instead of staying at 0.5.
    p.ok = false;
    s.scene.step(1);
    EXPECT_NEAR(o.get_component<engine::Renderer>()->material_instance().color.r, 0.5f, 1e-5);
}

TEST(Smothmaterial, TheTriangleWaveRisesAndFalls) {
    struct Case {
        float t, want;
    };
    // The wave repeats every 2 * 4 = 8: at 5 it is falling, 8 - 5 = 3, and at 9 it has started
    // again, 9 - 8 = 1.
    for (Case c : {Case{0, 0}, Case{1, 1}, Case{4, 4}, Case{5, 3}, Case{8, 0}, Case{9, 1}, Case{16, 0}})
        EXPECT_FLOAT_EQ(ping_pong(c.t, 4), c.want) << c.t;
}

TEST(HideBehaviour, APressMakesThePartFullyTransparent) {
    Stage s;
    auto& o = s.cube("Glass", {0, 0, 0}, {1, 1, 1, 1});
    o.add_component<atlas::behaviour::hide>();
    s.scene.step(0.02f);
    // The press goes through real touch input at the cube's place on the screen, so it also covers
    // finding the part under the finger.
    s.scene.input().touch_down(0, s.screen({0, 0, 0}));
    s.scene.step(0.02f);
    EXPECT_EQ(s.colour(o), Color::clear());
}

TEST(Changegameobj, MovesItsTargetHereAndTheBrainToItsPlace) {
    Stage s;
    auto& button = s.scene.create("Button");
    button.transform().set_position({1, 2, 3});
    auto& moved = s.scene.create("Moved");
    auto& brain = s.scene.create("BRAIN_FBX");
    // Only changetothis is assigned below; the brain and this marker are not handed over, so the
    // behaviour has to find them by name.
    s.scene.create("GameObject").transform().set_position({-4, 5, 6});
    button.add_component<changegameobj>().changetothis = moved.ref();
    ASSERT_TRUE(s.run([&] { button.get_component<changegameobj>()->OnMouseDownbut(); }));
    EXPECT_EQ(moved.transform().position(), engine::Vec3(1, 2, 3));
    EXPECT_EQ(brain.transform().position(), engine::Vec3(-4, 5, 6));
}

TEST(CopyGobj, KeepsItsOwnObjectAndTheKeepersFields) {
    Stage s;
    auto& o = s.scene.create("Copy");
    auto& c = o.add_component<copyGobj>();
    s.scene.step(0.02f);
    EXPECT_EQ(c.backupgo.get(), &o);
    // No mainscript was added, so this lookup succeeds because copyGobj derives from it; a search
    // for the keeper can therefore return a copyGobj.
    EXPECT_NE(o.get_component<mainscript>(), nullptr);  // a kind of keeper
}
