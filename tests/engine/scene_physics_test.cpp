#include <gtest/gtest.h>

#include "engine/collider.hpp"
#include "engine/physics/background_world.hpp"
#include "engine/primitives.hpp"
#include "engine/scene.hpp"

using namespace engine;

// The scene keeps the physics world in step with placement, activation and collider flags.
TEST(ScenePhysics, CastsFollowMovesActivationAndTheColliderFlag) {
    Scene scene;
    GameObject& body = scene.create("Body");
    GameObject& part = scene.create("Part", &body);
    auto& mc = part.add_component<MeshCollider>();
    mc.mesh = builtin_mesh("builtin:cube");
    Ray at_origin{{0, 0, -10}, {0, 0, 1}}, at_ten{{10, 0, -10}, {0, 0, 1}};

    SceneHit h = scene.raycast(at_origin);
    ASSERT_TRUE(h);
    EXPECT_EQ(h.object, &part);
    EXPECT_NEAR(h.distance, 9.5f, 1e-4f);

    body.transform().set_position({10, 0, 0});  // the parent moves, the part goes with it
    EXPECT_FALSE(scene.raycast(at_origin));
    EXPECT_EQ(scene.raycast(at_ten).object, &part);

    body.set_active(false);
    EXPECT_FALSE(scene.raycast(at_ten));
    body.set_active(true);
    mc.set_enabled(false);
    EXPECT_FALSE(scene.raycast(at_ten));
    mc.set_enabled(true);
    EXPECT_TRUE(scene.raycast(at_ten));

    scene.destroy(part);
    EXPECT_FALSE(scene.raycast(at_ten));
    scene.step(0.1f);
    EXPECT_FALSE(scene.raycast(at_ten));
}

// Parts held in reserve (a second model, a view not shown) join the world when first shown,
// wherever they have been moved meanwhile, and a part switched off before it was ever shown
// stays out.
TEST(ScenePhysics, PartsThatStartHiddenAreHitOnceShown) {
    Scene scene;
    GameObject& shown = scene.create("Shown");
    shown.add_component<MeshCollider>().mesh = builtin_mesh("builtin:cube");
    GameObject& reserve = scene.create("Reserve");
    reserve.set_active(false);
    GameObject& part = scene.create("Part", &reserve);
    auto& mc = part.add_component<MeshCollider>();
    mc.mesh = builtin_mesh("builtin:cube");
    GameObject& off = scene.create("Off", &reserve);
    auto& off_collider = off.add_component<MeshCollider>();
    off_collider.mesh = builtin_mesh("builtin:cube");
    off_collider.set_enabled(false);
    off.transform().set_position({-20, 0, 0});  // -10 once the reserve has moved
    const Ray at_ten{{10, 0, -10}, {0, 0, 1}}, at_minus_ten{{-10, 0, -10}, {0, 0, 1}};

    scene.prepare_physics();
    EXPECT_EQ(scene.raycast({{0, 0, -10}, {0, 0, 1}}).object, &shown);
    reserve.transform().set_position({10, 0, 0});
    EXPECT_FALSE(scene.raycast(at_ten));
    reserve.set_active(true);
    EXPECT_EQ(scene.raycast(at_ten).object, &part);
    EXPECT_FALSE(scene.raycast(at_minus_ten));
    off_collider.set_enabled(true);
    EXPECT_EQ(scene.raycast(at_minus_ten).object, &off);
}

// Colliders of a scene as it is built start building on their own thread after its first
// frame, so that the first tap does not wait for them; a cast before then builds them at once,
// and so does a load that builds them itself.
TEST(ScenePhysics, CollidersOfANewSceneBuildAfterItsFirstFrame) {
    Scene scene;
    GameObject& part = scene.create("Part");
    part.add_component<MeshCollider>().mesh = builtin_mesh("builtin:cube");
    auto& physics = dynamic_cast<BackgroundBuiltWorld&>(scene.physics());
    EXPECT_EQ(physics.builds_started(), 0u);
    scene.begin_frame(1.0f / 60);
    scene.end_frame();
    EXPECT_EQ(physics.builds_started(), 1u);
    EXPECT_EQ(scene.raycast({{0, 0, -10}, {0, 0, 1}}).object, &part);
    scene.begin_frame(1.0f / 60);
    scene.end_frame();
    EXPECT_EQ(physics.builds_started(), 1u) << "nothing changed since";

    // A scene whose colliders were built as it loaded starts no build after its frame.
    Scene loaded;
    loaded.create("Part").add_component<MeshCollider>().mesh = builtin_mesh("builtin:cube");
    loaded.prepare_physics();
    loaded.begin_frame(1.0f / 60);
    loaded.end_frame();
    EXPECT_EQ(dynamic_cast<BackgroundBuiltWorld&>(loaded.physics()).builds_started(), 0u);
}
