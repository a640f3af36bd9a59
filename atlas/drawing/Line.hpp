// One freehand stroke: a colour, a size (the half-width in pixels) and the points the finger
// passed, in screen pixels with the origin at the lower left. It draws itself as a disc at
// every point (the joints, one triangle-strip batch) and a rectangle along every segment (one
// quad batch), recomputed from the points at every draw and never stored.
#pragma once

#include <vector>

#include "engine/batch.hpp"
#include "engine/math.hpp"
#include "engine/render.hpp"

namespace atlas {

class Line {
public:
    static constexpr int LOGBASE = 2;

    engine::Color lineColor;
    int lineSize = 0;
    std::vector<engine::Vec2> points;
    int intervalNum = 0;      // vertex pairs on a joint disc
    float intervalAngle = 0;  // the disc's angular step, as a fraction of a half turn

    using DrawStep = void (Line::*)(engine::BatchRecorder&) const;
    std::vector<DrawStep> drawFunction;  // joints then segments, or nothing for a size <= 0

    // The initial position is stored twice, so a tap alone draws a dot.
    Line(engine::Color color, int size, engine::Vec2 position);

    void AddPoint(engine::Vec2 position) { points.push_back(position); }
    void ClearPoints() { points.clear(); }
    // The caller has chosen the line material and screen pixels as coordinates.
    void Draw(engine::BatchRecorder& batch) const;

    // Keeps the material `material` holds, or creates the default line material into it.
    static void AssignLineMaterial(engine::MaterialPtr& material);
    // Unlit, opaque, unculled, the vertex colour as the colour; `_Color` white.
    static engine::MaterialPtr DefaultLineMaterial();

    // atan2 of the step from point1 to point2, in radians.
    static float AngleBetween(engine::Vec2 point1, engine::Vec2 point2);
    // `point` turned counter-clockwise about `origin` by `angle` radians.
    static engine::Vec2 RotateAbout(engine::Vec2 point, engine::Vec2 origin, float angle);

private:
    void DrawJoints(engine::BatchRecorder& batch) const;
    void DrawSegments(engine::BatchRecorder& batch) const;
};

}  // namespace atlas
