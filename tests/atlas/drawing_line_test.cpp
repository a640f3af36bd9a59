// Stroke geometry: joint discs and segment quads, against hand-worked cases.
#include <gtest/gtest.h>

#include <cmath>

#include "atlas/drawing/Line.hpp"

namespace {

using atlas::Line;
using engine::BatchMode;
using engine::BatchRecorder;
using engine::Color;
using engine::Vec2;

constexpr Color kInk{0.2f, 0.4f, 0.6f, 1};

// Copies the positions of one primitive out of the shared vertex array, using its first index and
// count. A primitive that was not recorded makes at() throw, which fails the test.
std::vector<Vec2> positions(const BatchRecorder& b, size_t primitive) {
    std::vector<Vec2> out;
    const auto& p = b.primitives().at(primitive);
    for (size_t i = 0; i < p.count; ++i) out.push_back(b.vertices()[p.first + i].position);
    return out;
}

void expect_near(const std::vector<Vec2>& got, const std::vector<Vec2>& want) {
    // The sizes must agree before the loop, which indexes both lists by the length of the first.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].x, want[i].x, 1e-4f) << "vertex " << i;
        EXPECT_NEAR(got[i].y, want[i].y, 1e-4f) << "vertex " << i;
    }
}

// The number of vertex pairs n grows by one at each power of two, so the rows test both ends of
// the ranges 2 to 3, 4 to 7, 8 to 15 and 16 to 31. The pairs are 180 / (n + 1) degrees apart: for
// n = 3 that is 45, giving -45, 0 and 45.
TEST(Line, TheSizeSetsTheVerticesOfEachJointDisc) {
    struct Case {
        int size, n;
        std::vector<float> degrees;
    };
    const Case cases[] = {
        {1, 1, {0}},
        {2, 2, {-30, 30}},
        {3, 2, {-30, 30}},
        {4, 3, {-45, 0, 45}},
        {5, 3, {-45, 0, 45}},
        {7, 3, {-45, 0, 45}},
        {8, 4, {-54, -18, 18, 54}},
        {15, 4, {-54, -18, 18, 54}},
        {16, 5, {-60, -30, 0, 30, 60}},
        {31, 5, {-60, -30, 0, 30, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("size " + std::to_string(c.size));
        Line line(kInk, c.size, {100, 200});
        EXPECT_EQ(line.intervalNum, c.n);
        // The interval is stored as a share of the half circle: a quarter for n = 3.
        EXPECT_FLOAT_EQ(line.intervalAngle, 1.0f / float(c.n + 1));
        BatchRecorder b;
        line.Draw(b);
        // A stroke is two primitives: the discs as one strip, then the segments as quads.
        ASSERT_EQ(b.primitives().size(), 2u);
        EXPECT_EQ(b.primitives()[0].mode, BatchMode::triangle_strip);
        // One disc, centred on the point: left, pairs above and below, right.
        const float s = float(c.size);
        // The size is the radius. With one point on each side and n pairs, a disc has 2n + 2
        // vertices, which is 8 for size 5.
        std::vector<Vec2> want = {{100 - s, 200}};
        for (float d : c.degrees) {
            // Angles are measured from the vertical, so the sine gives x and the cosine gives y.
            const float t = d * 3.14159265f / 180;
            want.push_back({100 + s * std::sin(t), 200 + s * std::cos(t)});
            want.push_back({100 + s * std::sin(t), 200 - s * std::cos(t)});
        }
        want.push_back({100 + s, 200});
        expect_near(positions(b, 0), want);
        for (const auto& v : b.vertices()) EXPECT_EQ(v.color, kInk);
    }
}

TEST(Line, SegmentsAreQuadsAlongTheLeftHandNormal) {
    struct Case {
        const char* name;
        Vec2 to;
        std::vector<Vec2> quad;
    };
    // Corners run start and end on the left side, then end and start on the right. For the segment
    // to (10, 0) the left normal is (0, 1), and size 5 puts the corners at y = 5 and y = -5.
    const Case cases[] = {
        {"horizontal", {10, 0}, {{0, 5}, {10, 5}, {10, -5}, {0, -5}}},
        {"vertical", {0, 10}, {{-5, 0}, {-5, 10}, {5, 10}, {5, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Line line(kInk, 5, {0, 0});
        line.AddPoint(c.to);
        BatchRecorder b;
        line.Draw(b);
        ASSERT_EQ(b.primitives().size(), 2u);
        EXPECT_EQ(b.primitives()[1].mode, BatchMode::quads);
        std::vector<Vec2> quads = positions(b, 1);
        // Two segments of 4 vertices each: the constructor stores the start point twice, and
        // AddPoint adds the third point.
        ASSERT_EQ(quads.size(), 8u);
        // The first quad joins the two copies of the start point and has no area.
        expect_near({quads.begin(), quads.begin() + 4}, {{0, 5}, {0, 5}, {0, -5}, {0, -5}});
        expect_near({quads.begin() + 4, quads.end()}, c.quad);
        // Two discs, one per point after the first.
        EXPECT_EQ(positions(b, 0).size(), 16u);
    }
}

TEST(Line, ANewStrokeIsADotOfOneDiscAndAFlatQuad) {
    Line line(kInk, 5, {100, 200});
    EXPECT_EQ(line.points, (std::vector<Vec2>{{100, 200}, {100, 200}}));
    BatchRecorder b;
    line.Draw(b);
    EXPECT_EQ(positions(b, 0).size(), 8u);
    // Two equal points have no direction, yet the quad still extends 5 up and 5 down. It has no
    // width, so the disc alone makes the dot visible.
    expect_near(positions(b, 1), {{100, 205}, {100, 205}, {100, 195}, {100, 195}});
}

TEST(Line, NoSizeDrawsNothingAndAClearedStrokeDrawsEmptyBatches) {
    // A size of zero or less returns before a batch is begun. A cleared stroke of normal size does
    // begin its two batches, but records no primitive in them.
    for (int size : {0, -3}) {
        Line line(kInk, size, {1, 2});
        line.AddPoint({30, 40});
        BatchRecorder b;
        line.Draw(b);
        EXPECT_EQ(b.begun(), 0) << "size " << size;
        EXPECT_TRUE(b.vertices().empty());
    }
    Line line(kInk, 5, {1, 2});
    line.AddPoint({30, 40});
    line.ClearPoints();
    BatchRecorder b;
    line.Draw(b);
    EXPECT_EQ(b.begun(), 2);
    EXPECT_TRUE(b.vertices().empty());
    EXPECT_TRUE(b.primitives().empty());
}

TEST(Line, GeometricHelpersFollowTheirFormulas) {
    // The result is the direction from the first point to the second, not the angle between two
    // vectors: the difference (1, 1) points up at 45 degrees. Equal points give 0.
    EXPECT_FLOAT_EQ(Line::AngleBetween({1, 1}, {2, 2}), 3.14159265f / 4);
    EXPECT_FLOAT_EQ(Line::AngleBetween({0, 0}, {0, 0}), 0);
    // The offset from the centre is (1, 0). A quarter turn anticlockwise makes it (0, 1), and
    // adding the centre back gives (1, 2).
    const Vec2 r = Line::RotateAbout({2, 1}, {1, 1}, 3.14159265f / 2);
    EXPECT_NEAR(r.x, 1, 1e-6f);
    EXPECT_NEAR(r.y, 2, 1e-6f);
}

TEST(Line, TheDefaultMaterialIsMadeOnlyWhenNoneIsGiven) {
    engine::MaterialPtr none;
    // The pointer is passed by reference, so the new material appears in the caller's variable.
    Line::AssignLineMaterial(none);
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->transparent());
    EXPECT_EQ(none->colors.at("_Color"), Color::white());
    auto given = std::make_shared<engine::Material>();
    engine::MaterialPtr kept = given;
    Line::AssignLineMaterial(kept);
    EXPECT_EQ(kept, given);
}

}  // namespace
