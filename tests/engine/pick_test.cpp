// What a finger touches: the exact ray decides where it meets something near; a tap in a gap
// narrower than the fingertip, or just off a part's edge, takes what the finger covers; a tap on
// empty background takes nothing.
#include <gtest/gtest.h>

#include <string>

#include "engine/camera.hpp"
#include "engine/collider.hpp"
#include "engine/pick.hpp"
#include "engine/primitives.hpp"
#include "engine/scene.hpp"

using namespace engine;

namespace {

// An orthographic camera at z = -10 looking along +z over a 200 x 200 screen, 20 pixels per
// world unit, the world origin at the screen's centre.
struct Fixture {
    Scene scene;
    Camera* cam = nullptr;

    Fixture() {
        scene.set_screen_size(200, 200);
        GameObject& c = scene.create("Camera");
        c.transform().set_position({0, 0, -10});
        cam = &c.add_component<Camera>();
        cam->orthographic_size = 5;
    }
    GameObject& box(const char* name, Vec3 pos, Vec3 scale = {1, 1, 1}) {
        GameObject& o = scene.create(name);
        o.transform().set_position(pos);
        o.transform().set_local_scale(scale);
        o.add_component<MeshCollider>().mesh = builtin_mesh("builtin:cube");
        return o;
    }
    static Vec2 screen(float x, float y = 0) { return {100 + 20 * x, 100 + 20 * y}; }
    std::string pick_at(Vec2 p, float radius = 5) {
        SceneHit h = pick(scene, *cam, p, radius);
        return h ? h.object->name() : "nothing";
    }
};

}  // namespace

// Two unit boxes side by side with a gap of 0.1 (2 pixels) between them; "Right" stands a
// little nearer the camera. Behind them, in some cases, a wall.
TEST(Pick, GapsNarrowerThanTheFingerTakeWhatTheFingerCovers) {
    struct Case {
        const char* what;
        bool wall;
        float x, y;
        float radius;
        const char* expect;
    };
    const Case cases[] = {
        {"on a box, the exact hit", false, -0.5f, 0, 5, "Left"},
        {"on a box, the exact hit, with a wall", true, 0.5f, 0, 5, "Right"},
        {"in the gap: the nearer of the two", false, 0, 0, 5, "Right"},
        {"in the gap, nearer the left box's edge", false, -0.04f, 0, 5, "Left"},
        {"in the gap over a wall far behind", true, 0, 0, 5, "Right"},
        {"in the gap without a finger radius", false, 0, 0, 0, "nothing"},
        {"in the gap over a wall, no finger radius", true, 0, 0, 0, "Wall"},
        {"just off the outer edge, within the finger", false, 1.15f, 0, 5, "Right"},
        {"empty background beyond the finger", false, 1.4f, 0, 5, "nothing"},
        {"empty background far away", false, -3, 3, 5, "nothing"},
        {"the wall beside the boxes", true, -3, 3, 5, "Wall"},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.box("Left", {-0.55f, 0, 0});
        f.box("Right", {0.55f, 0, -0.2f});
        if (c.wall) f.box("Wall", {0, 0, 5}, {20, 20, 1});
        EXPECT_EQ(f.pick_at(Fixture::screen(c.x, c.y), c.radius), c.expect) << c.what;
    }
}

// A part partly in front of a larger one: near its edge the exact hit on the larger part
// stands, since the finger covers the front part on one side only.
TEST(Pick, AFrontPartBesideThePointDoesNotTakeTheExactHit) {
    Fixture f;
    f.box("Back", {0, 0, 0}, {6, 6, 1});
    f.box("Front", {0.5f, 0, -3});  // its left edge at x = 0
    EXPECT_EQ(f.pick_at(Fixture::screen(-0.1f)), "Back");
    EXPECT_EQ(f.pick_at(Fixture::screen(0.1f)), "Front");
}

// A press in a joint space reaches the part's press handler through the scene's pointer cast,
// and the finger's radius grows with the screen's density.
TEST(Pick, APressInAGapReachesAPartAndTheRadiusFollowsTheDensity) {
    struct Presses : Component {
        int* count;
        explicit Presses(int* c) : count(c) {}
        void on_pointer_down() override { ++*count; }
    };
    Fixture f;
    int left = 0, right = 0;
    // A gap of 0.6 (12 pixels): wider than a fingertip at density 1, narrower at density 2.
    f.box("Left", {-0.8f, 0, 0}).add_component<Presses>(&left);
    f.box("Right", {0.8f, 0, 0}).add_component<Presses>(&right);
    auto press = [&](Vec2 p) {
        f.scene.input().touch_down(0, p);
        f.scene.step(0.02f);
        f.scene.input().touch_up(0, p);
        f.scene.step(0.02f);
    };
    press(Fixture::screen(0));
    EXPECT_EQ(left + right, 0);
    f.scene.set_screen_density(2);
    press(Fixture::screen(0));
    EXPECT_EQ(left + right, 1);
    EXPECT_EQ(f.scene.pointer_cast(*f.cam, Fixture::screen(0)).object != nullptr, true);
    press(Fixture::screen(3));
    EXPECT_EQ(left + right, 1);
}
