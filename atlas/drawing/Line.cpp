/*
 * Turns one stroke into vertices for the batch recorder. The constructor derives the roundness of
 * the joint discs from the size and lists the drawing steps; Draw then runs them in order, each
 * opening and closing its own batch. Both steps walk the points from index 1, so they rely on the
 * doubled first point. The static helpers supply the angles, the rotation and a default material.
 */
#include "atlas/drawing/Line.hpp"

#include <cmath>
#include <numbers>

namespace atlas {

using engine::BatchMode;
using engine::Vec2;

namespace {

// log2 rounded to single precision before the floor, so exact powers of two give whole numbers.
int floor_log(int size) {
    const float l =
        static_cast<float>(std::log(static_cast<double>(size)) / std::log(static_cast<double>(Line::LOGBASE)));
    return static_cast<int>(std::floor(l));
}

}  // namespace

Line::Line(engine::Color color, int size, Vec2 position) : lineColor(color), lineSize(size) {
    // A size of 0 or less has no logarithm; such a stroke draws nothing anyway.
    const int a = size > 0 ? floor_log(size) : 0;
    // Larger strokes get rounder discs: size 5 has a floored log2 of 2, so 3 vertex pairs and a
    // step of 1/4; size 15 has 3, so 4 pairs and a step of 1/5. With one more step than pairs, no
    // pair falls on the disc's left or right tip.
    intervalNum = a + 1;
    intervalAngle = 1.0f / static_cast<float>(a + 2);
    points = {position, position};
    if (size > 0) drawFunction = {&Line::DrawJoints, &Line::DrawSegments};
}

void Line::Draw(engine::BatchRecorder& batch) const {
    for (DrawStep step : drawFunction) (this->*step)(batch);
}

void Line::DrawJoints(engine::BatchRecorder& batch) const {
    const float s = static_cast<float>(lineSize);
    const float pi = std::numbers::pi_v<float>;
    // One strip runs through all the discs. The triangles linking two discs have their corners on
    // those discs, so they stay within the shape the stroke covers anyway.
    batch.begin(BatchMode::triangle_strip);
    batch.color(lineColor);
    // Index 0 duplicates index 1 from construction, so it is skipped.
    for (size_t i = 1; i < points.size(); ++i) {
        const float x = points[i].x, y = points[i].y;
        batch.vertex(x - s, y);
        for (int j = 1; j <= intervalNum; ++j) {
            // The angle runs from the left tip at -90 degrees to the right tip at 90: with a step
            // of 1/4 the pairs stand at -45, 0 and 45, one vertex above and one below the centre
            // line.
            const float theta = (static_cast<float>(j) * intervalAngle - 0.5f) * pi;
            const float dx = s * std::sin(theta), dy = s * std::cos(theta);
            batch.vertex(x + dx, y + dy);
            batch.vertex(x + dx, y - dy);
        }
        batch.vertex(x + s, y);
    }
    batch.end();
}

void Line::DrawSegments(engine::BatchRecorder& batch) const {
    const float s = static_cast<float>(lineSize);
    batch.begin(BatchMode::quads);
    batch.color(lineColor);
    for (size_t i = 1; i < points.size(); ++i) {
        const Vec2 p0 = points[i - 1], p1 = points[i];
        // The left-hand normal of the segment, scaled to the size.
        const Vec2 d = RotateAbout({0, s}, {0, 0}, AngleBetween(p0, p1));
        // The corners go round the rectangle, as a quad needs; swapping the last two would cross
        // it. From (0, 0) to (10, 0) at size 5 they are (0, 5), (10, 5), (10, -5) and (0, -5). The
        // doubled first point gives a quad without area, so a tap shows only its disc.
        batch.vertex(p0 + d);
        batch.vertex(p1 + d);
        batch.vertex(p1 - d);
        batch.vertex(p0 - d);
    }
    batch.end();
}

void Line::AssignLineMaterial(engine::MaterialPtr& material) {
    if (!material) material = DefaultLineMaterial();
}

engine::MaterialPtr Line::DefaultLineMaterial() {
    auto m = std::make_shared<engine::Material>();
    m->name = "Line material";
    m->render_mode = "opaque";
    m->colors["_Color"] = engine::Color::white();
    return m;
}

float Line::AngleBetween(Vec2 point1, Vec2 point2) { return std::atan2(point2.y - point1.y, point2.x - point1.x); }

Vec2 Line::RotateAbout(Vec2 point, Vec2 origin, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    return {origin.x + c * (point.x - origin.x) - s * (point.y - origin.y),
            origin.y + s * (point.x - origin.x) + c * (point.y - origin.y)};
}

}  // namespace atlas
