// The quick double tap that deselects, and the long-press diagnostic.
#include <gtest/gtest.h>

#include "atlas/camera/touch_timing.hpp"
#include "atlas/selection/kmain.hpp"
#include "atlas/selection/knowobjects.hpp"
#include "engine/render.hpp"
#include "tests/support/camera_fixture.hpp"

using engine::Vec2;

namespace {

// With this step, frame counts turn into times: 10 frames are 0.5 s, and 15 frames are 0.75 s.
constexpr float kDt = 0.05f;
const Vec2 kOnPart{640, 360};   // the screen centre, on the part at the origin
const Vec2 kOnEmpty{100, 600};  // away from every collider

// A scene in which the part "Femur" counts as selected, ready for taps at screen positions. The
// scene must stay the first member: members are initialised in declaration order, and the
// references below are bound to objects created in it.
struct Stage {
    engine::Scene scene;
    atlas::kmain& game;
    engine::GameObject& part;
    atlas::knowobjects& known;
    engine::Renderer& renderer;
    engine::Text& name;
    engine::Text& content;
    // Three separate material objects, so that comparing pointers tells which one the renderer
    // holds.
    engine::MaterialPtr normal = std::make_shared<engine::Material>();
    engine::MaterialPtr xray = std::make_shared<engine::Material>();
    engine::MaterialPtr selected = std::make_shared<engine::Material>();

    Stage()
        : game(scene.create("Game").add_component<atlas::kmain>()),
          part(camtest::add_collider(scene, "Femur", "builtin:cube", {0, 0, 0})),
          known(part.add_component<atlas::knowobjects>()),
          renderer(part.add_component<engine::Renderer>()),
          name(scene.create("Objectname").add_component<engine::Text>()),
          content(scene.create("Content").add_component<engine::Text>()) {
        engine::GameObject& cam = scene.create("Main Camera");
        cam.transform().set_position({0, 0, -10});
        cam.add_component<engine::Camera>();
        camtest::add_collider(scene, "Tibia", "builtin:cube", {3, 0, 0});
        // The order matters: a deselected part gets the first entry by default and the second when
        // its knmaterial is kXray.
        known.materials = {normal, xray};
        scene.create("Taps").add_component<atlas::bgtouchdeselect>();
        // One step runs before the selected state is written, so the components' first frame
        // cannot overwrite that state.
        frame();
        game.selectedobj = true;
        game.objectname = "Femur";
        renderer.set_material(selected);
        name.text = "Femur";
    }
    void frame() { scene.step(kDt); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // A contact of `held` frames (at least one), then the lift.
    void tap(Vec2 p, int held = 1) {
        // The lift needs a frame of its own, so a contact lasts held + 1 frames: held = 1 gives
        // 0.1 s and held = 4 gives 0.25 s.
        scene.input().touch_down(0, p);
        frames(held);
        scene.input().touch_up(0, p);
        frame();
    }
};

}  // namespace

TEST(BackgroundDoubleTap, DeselectsWhenTheRayHitsAnyCollider) {
    // The second point is the Tibia, 3 units right of the centre. At 72 pixels per unit that is x
    // = 640 + 216 = 856.
    for (Vec2 p : {kOnPart, Vec2{640 + 3 * 72, 360}}) {  // the selected part, or another one
        Stage s;
        s.tap(p);
        // An idle frame with no finger down separates the two contacts.
        s.frame();
        s.tap(p);
        // Half a second is left for the deselection to take effect. IgnoredCases waits just as
        // long before it checks that nothing happened.
        s.frames(10);
        EXPECT_FALSE(s.game.selectedobj);
        EXPECT_EQ(s.game.objectname, "");
        // The selected material must be gone again, replaced by the first entry of
        // known.materials.
        EXPECT_EQ(s.renderer.shared_material, s.normal);
        EXPECT_EQ(s.name.text, "Select an object");
        EXPECT_EQ(s.content.text, "Select an object for more information");
    }
}

TEST(BackgroundDoubleTap, SeeThroughPartStaysSeeThrough) {
    Stage s;
    s.known.knmaterial = atlas::kXray;
    // The renderer starts switched off, so the check below proves that deselecting turns it on as
    // well as choosing the x-ray material.
    s.renderer.set_enabled(false);
    s.tap(kOnPart);
    s.frame();
    s.tap(kOnPart);
    s.frames(10);
    EXPECT_FALSE(s.game.selectedobj);
    EXPECT_TRUE(s.renderer.enabled());
    EXPECT_EQ(s.renderer.shared_material, s.xray);
}

TEST(BackgroundDoubleTap, IgnoredCases) {
    struct Case {
        const char* what;
        Vec2 at;
        int held;  // frames of 0.05 s before each lift
        bool over_ui;
        bool second_tap;
    };
    // Each row changes one condition of the double tap that works: the place, the interface above
    // it, the length of the contacts, or the number of taps.
    const Case cases[] = {
        {"empty space", kOnEmpty, 1, false, true},
        {"over the interface", kOnPart, 1, true, true},
        {"contacts of 0.25 s", kOnPart, 4, false, true},  // 4 frames down + the lift frame
        {"single tap", kOnPart, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Stage s;
        // The panel has to be there before the first tap, because both taps of that case must land
        // on it.
        if (c.over_ui) camtest::add_ui_panel(s.scene, 2000);
        s.tap(c.at, c.held);
        s.frame();
        if (c.second_tap) s.tap(c.at, c.held);
        s.frames(10);
        // The three checks cover the flag, the caption and the material, so a partial deselection
        // fails too.
        EXPECT_TRUE(s.game.selectedobj);
        EXPECT_EQ(s.name.text, "Femur");
        EXPECT_EQ(s.renderer.shared_material, s.selected);
    }
}

TEST(BackgroundDoubleTap, QuickContactIsTimedFromFirstFrameToLift) {
    Stage s;
    auto& taps = *s.scene.find("Taps")->get_component<atlas::bgtouchdeselect>();
    // The contact is on empty space: timing does not depend on hitting a collider.
    s.scene.input().touch_down(0, kOnEmpty);
    s.frames(2);
    EXPECT_NEAR(taps.touch_duration(), 0.1f, 1e-5f);
    s.scene.input().touch_up(0, kOnEmpty);
    s.frame();
    // The frame of the lift still counts, 3 * 0.05 = 0.15 s, and the value stays readable until
    // the frame after it.
    EXPECT_NEAR(taps.touch_duration(), 0.15f, 1e-5f);
    s.frame();
    EXPECT_EQ(taps.touch_duration(), 0.0f);
}

TEST(LongPress, RestOverHalfASecondWritesLongAndTheTime) {
    struct Case {
        const char* what;
        bool keep_moving;
        const char* info;
    };
    const Case cases[] = {{"resting finger", false, "long0.05"}, {"slow drag", true, "-"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Scene scene;
        auto& info = scene.create("infotext").add_component<engine::Text>();
        // The dash is a marker: if it is still there at the end, no long press was reported.
        info.text = "-";
        scene.create("Femur").add_component<atlas::knowobjects>();
        auto& timing = scene.create("Timer").add_component<atlas::TOUCHTIMING>();
        timing.getclick("Femur");
        Vec2 p{300, 300};
        scene.input().touch_down(0, p);
        scene.step(kDt);  // began at 0.05
        // The finger stays down for 15 * 0.05 = 0.75 s, well over the half second. The expected
        // text is "long" followed by the time at which the contact began, not by its length.
        for (int i = 0; i < 15; ++i) {
            if (c.keep_moving) {
                // One pixel per frame is enough movement to keep the contact from counting as a
                // rest.
                p += Vec2{1, 0};
                scene.input().touch_move(0, p);
            }
            scene.step(kDt);
        }
        scene.input().touch_up(0, p);
        scene.step(kDt);
        EXPECT_EQ(info.text, c.info);
    }
}
