/*
 * Checks the engine's vector, quaternion and matrix arithmetic against values worked out by hand.
 * Rotations are judged by what they do to a vector and by the angles read back from them. Vector
 * results go through one shared per-component tolerance check, because float trigonometry rarely
 * lands on exact values.
 */
#include <gtest/gtest.h>

#include "engine/math.hpp"

using namespace engine;

static void expect_vec(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Math, EulerConventionTurnsForwardAsDocumented) {
    // Yaw +90 turns +z to +x; pitch +90 turns +z to -y (looks down); roll +90 turns +x to +y.
    expect_vec(Quat::euler(0, 90, 0) * Vec3{0, 0, 1}, {1, 0, 0});
    expect_vec(Quat::euler(90, 0, 0) * Vec3{0, 0, 1}, {0, -1, 0});
    expect_vec(Quat::euler(0, 0, 90) * Vec3{1, 0, 0}, {0, 1, 0});
    // Pitch is applied before yaw: pitch 30 down, then yaw 90 to the right.
    float s = std::sin(30 * kDeg2Rad), c = std::cos(30 * kDeg2Rad);
    // Pitch takes +z to (0, -s, c), then yaw swings the c part onto +x. Yaw first would give (1,
    // 0, 0), which pitch leaves alone.
    expect_vec(Quat::euler(30, 90, 0) * Vec3{0, 0, 1}, {c, -s, 0});
}

TEST(Math, EulerReadBackLiesInZeroTo360) {
    struct Case {
        Vec3 in, out;
    } cases[] = {
        {{-10, 0, 0}, {350, 0, 0}},   {{10, -45, 0}, {10, 315, 0}}, {{0, 370, 0}, {0, 10, 0}},
        {{20, 30, 40}, {20, 30, 40}}, {{0, 0, -90}, {0, 0, 270}},
    };
    for (auto& c : cases) {
        Vec3 e = Quat::euler(c.in).euler_angles();
        // The wider tolerance is in degrees.
        expect_vec(e, c.out, 2e-3f);
        EXPECT_GE(e.x, 0);
        EXPECT_LT(e.y, 360);
    }
}

TEST(Math, LerpClampsItsFactor) {
    EXPECT_FLOAT_EQ(lerp(2, 4, 0.5f), 3);
    EXPECT_FLOAT_EQ(lerp(2, 4, 7), 4);
    EXPECT_FLOAT_EQ(lerp(2, 4, -1), 2);
    EXPECT_EQ(Vec2(1e-6f, 0).normalized(), Vec2());
    EXPECT_EQ(Vec2(1e-5f, 0).normalized(), Vec2());  // 1e-5 and less is no direction
    EXPECT_NEAR(Vec2(3, 4).normalized().x, 0.6f, 1e-6f);
}

TEST(Math, QuaternionLerpIsNormalisedAndTakesTheShortArc) {
    // These lie 20 degrees apart across zero; halfway along the long arc would be yaw 180.
    Quat a = Quat::euler(0, 10, 0), b = Quat::euler(0, 350, 0);
    Quat m = Quat::lerp(a, b, 0.5f);
    EXPECT_NEAR(std::sqrt(Quat::dot(m, m)), 1, 1e-6f);
    expect_vec(m.euler_angles(), {0, 0, 0}, 1e-3f);
    EXPECT_NEAR(Quat::angle(Quat::lerp(a, b, 1), b), 0, 1e-2f);
}

TEST(Math, MatrixInverseUndoesPlacement) {
    Mat4 m = Mat4::trs({1, 2, 3}, Quat::euler(10, 20, 30), {2, 2, 2});
    expect_vec(m.inverse().transform_point(m.transform_point({0.5f, -1, 4})), {0.5f, -1, 4});
}
