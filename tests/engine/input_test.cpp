/*
 * Feeds touches and keys to an Input and reads back the state of each frame. Events take effect at
 * the next advance, whose argument is the current time in seconds; phases, tap counts and pressed
 * keys are then judged from one advance to the next.
 */
#include <gtest/gtest.h>

#include "engine/input.hpp"

using namespace engine;

TEST(Input, TouchPhasesMovementAndTimeDelta) {
    Input in;
    in.touch_down(0, {100, 100});
    in.advance(1.0f);
    ASSERT_EQ(in.touch_count(), 1);
    EXPECT_EQ(in.touch(0).phase, TouchPhase::began);
    EXPECT_TRUE(in.mouse_pressed(0));  // the first finger drives the pointer
    in.advance(1.1f);
    EXPECT_EQ(in.touch(0).phase, TouchPhase::stationary);
    in.touch_move(0, {110, 95});
    in.advance(1.25f);
    EXPECT_EQ(in.touch(0).phase, TouchPhase::moved);
    EXPECT_EQ(in.touch(0).delta_position, Vec2(10, -5));
    // The stationary frame at 1.1 does not restart the clock: 1.25 - 1.0 = 0.25.
    EXPECT_NEAR(in.touch(0).delta_time, 0.25f, 1e-5f);  // since the finger's last change
    // Ten pixels of movement read as 1.0 on the axis.
    EXPECT_NEAR(in.axis("Mouse X"), 1.0f, 1e-5f);
    in.touch_up(0, {110, 95});
    in.advance(1.3f);
    EXPECT_EQ(in.touch(0).phase, TouchPhase::ended);
    EXPECT_TRUE(in.mouse_released(0));
    in.advance(1.4f);
    EXPECT_EQ(in.touch_count(), 0);
}

TEST(Input, FingersKeepTheirIdsAndOrder) {
    Input in;
    in.touch_down(3, {1, 1});
    in.touch_down(7, {5, 5});
    in.advance(0);
    ASSERT_EQ(in.touch_count(), 2);
    EXPECT_EQ(in.touch(0).finger_id, 3);
    EXPECT_EQ(in.touch(1).finger_id, 7);
    in.touch_up(3, {1, 1});
    // The first advance still lists finger 3 as ended; the second removes it, and finger 7 moves
    // down to index 0.
    in.advance(0.1f);
    in.advance(0.2f);
    ASSERT_EQ(in.touch_count(), 1);
    EXPECT_EQ(in.touch(0).finger_id, 7);
}

TEST(Input, QuickSecondTouchNearbyCountsTwoTaps) {
    Input in;
    auto tap = [&](float t, Vec2 p) {
        in.touch_down(0, p);
        in.advance(t);
        int taps = in.touch(0).tap_count;
        in.touch_up(0, p);
        in.advance(t + 0.05f);
        // This extra advance clears the ended touch, so the next tap is again at index 0.
        in.advance(t + 0.06f);
        return taps;
    };
    EXPECT_EQ(tap(0, {50, 50}), 1);
    EXPECT_EQ(tap(0.3f, {55, 52}), 2);
    EXPECT_EQ(tap(2.0f, {55, 52}), 1);    // too late
    // Only 0.2 seconds after the last tap, so distance alone makes it a first tap.
    EXPECT_EQ(tap(2.2f, {300, 300}), 1);  // too far
}

TEST(Input, KeysArePressedForOneFrame) {
    Input in;
    in.key("Escape", true);
    in.advance(0);
    EXPECT_TRUE(in.key_pressed("Escape"));
    EXPECT_TRUE(in.key_held("Escape"));
    in.advance(0.1f);
    EXPECT_FALSE(in.key_pressed("Escape"));
    EXPECT_TRUE(in.key_held("Escape"));
}
