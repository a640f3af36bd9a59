// Signed distance shapes for the anatomy generator: negative inside, positive outside, in
// metres. Most primitives are exact distances; ellipsoids and elliptic tubes are bounds that
// never overstate the distance, which keeps the mesher's empty-space skipping safe.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/math.hpp"

namespace anatomy {

using engine::Quat;
using engine::Vec3;

struct Box {
    Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    bool empty() const { return lo.x > hi.x; }
    void add(Vec3 p) {
        lo = Vec3::min(lo, p);
        hi = Vec3::max(hi, p);
    }
    void add(const Box& b) {
        if (!b.empty()) {
            add(b.lo);
            add(b.hi);
        }
    }
    Box grown(float r) const { return {lo - Vec3{r, r, r}, hi + Vec3{r, r, r}}; }
    // Distance from p to the box, 0 inside: a lower bound of any distance to what it holds.
    float distance(Vec3 p) const;
};

class Shape {
public:
    virtual ~Shape() = default;
    virtual float eval(Vec3 p) const = 0;
    // Everything with eval(p) <= 0 lies inside; an unbounded shape returns a huge box.
    const Box& bounds() const { return bounds_; }

protected:
    Box bounds_;
};

using ShapePtr = std::shared_ptr<const Shape>;

// One control point of a tube. `ra` is the half width along `up` (projected across the
// curve), `rb` the half width across both; equal radii give a round section.
struct TubePoint {
    Vec3 p;
    float ra;
    float rb = -1;  // < 0: same as ra
    Vec3 up{0, 1, 0};
};

ShapePtr sphere(Vec3 c, float r);
ShapePtr ellipsoid(Vec3 c, Vec3 radii, const Quat& rot = Quat::identity());
// A cone with round ends, radius ra at a and rb at b.
ShapePtr capsule(Vec3 a, Vec3 b, float ra, float rb = -1);
ShapePtr rounded_box(Vec3 c, Vec3 half, float round, const Quat& rot = Quat::identity());
// An elliptic cylinder along the local y axis with rounded rims, as vertebral bodies are.
ShapePtr disc(Vec3 c, float rx, float rz, float half_height, float round, const Quat& rot = Quat::identity());
// A flat triangle thickened by `thickness` on both sides.
ShapePtr plate(Vec3 a, Vec3 b, Vec3 c, float thickness);
// A smooth tube through the points (Catmull-Rom), sampled every `step` metres or finer.
// `fold` > 0 rounds the crease where the tube lies against another stretch of itself into a
// fillet of that width.
ShapePtr tube(const std::vector<TubePoint>& points, float step = 0.004f, float fold = 0);
// Points where dot(p - point, normal) <= 0.
ShapePtr half_space(Vec3 point, Vec3 normal);
// The region inside a polygon drawn in the (z, y) plane, between x0 and x1.
ShapePtr prism_x(const std::vector<engine::Vec2>& zy, float x0, float x1);
// Any distance bound given as a function; `bounds` must hold its inside.
ShapePtr field(std::function<float(Vec3)> f, const Box& bounds);

// Smooth union of the parts; k is the width of the fillet (0 gives a sharp union).
ShapePtr blend(std::vector<ShapePtr> parts, float k = 0);
ShapePtr subtract(ShapePtr from, ShapePtr what, float k = 0);
ShapePtr intersect(ShapePtr a, ShapePtr b, float k = 0);
// The surface moved outwards by r (r < 0 shrinks it).
ShapePtr inflate(ShapePtr s, float r);
// A skin of the given half thickness around the surface.
ShapePtr shell(ShapePtr s, float half_thickness);
// Mirror image in the body's mid-sagittal plane (x -> -x).
ShapePtr mirror_x(ShapePtr s);
// Mirror image in the plane z = 0.
ShapePtr mirror_z(ShapePtr s);
// Moves a shape built around the origin: p_world = offset + rot * p_local.
ShapePtr placed(ShapePtr s, Vec3 offset, const Quat& rot);
// Adds a surface pattern; `amplitude` bounds |f| and `slope` bounds |grad f| so that the
// result stays a distance bound.
ShapePtr displace(ShapePtr s, std::function<float(Vec3)> f, float amplitude, float slope);

// Smooth minimum of two distances, fillet width k.
float smin(float a, float b, float k);

// Central-difference gradient, normalised.
Vec3 gradient(const Shape& s, Vec3 p, float eps);

}  // namespace anatomy
