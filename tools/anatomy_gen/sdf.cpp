/*
 * Builds solids as trees of distance functions. Each factory wraps a shape class in a shared
 * pointer to const; the constructor works out once what eval() needs, including bounds_, and
 * eval() then only reads. Combining shapes hold their parts by pointer and pass the query point
 * down, moved or mirrored where needed, then merge the distances that come back, mostly through
 * smin(). Boxes do the pruning: Blend, Subtract and Tube skip whatever lies too far off to change
 * the result, so a box must hold the inside of its shape. tube() turns control points into short
 * straight segments before it makes a Tube.
 */
#include "tools/anatomy_gen/sdf.hpp"

#include <algorithm>
#include <cmath>

namespace anatomy {

namespace {

// Stands for "no limit" in a box. transformed_box() compares hi.x with it to recognise an
// unbounded shape.
constexpr float kHuge = 1e6f;

float dot2(Vec3 v) { return Vec3::dot(v, v); }
float sign(float v) { return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f); }

// Rotations in the hot paths as plain matrices: the engine's quaternion product lives in
// another library, which a debug build leaves unoptimised.
struct Mat3 {
    // The rotated axes are the columns of the matrix; they are stored transposed, as rows, so that
    // a product is just three dot products.
    Vec3 r0, r1, r2;  // rows
    explicit Mat3(const Quat& q) {
        Vec3 x = q * Vec3{1, 0, 0}, y = q * Vec3{0, 1, 0}, z = q * Vec3{0, 0, 1};  // columns
        r0 = {x.x, y.x, z.x};
        r1 = {x.y, y.y, z.y};
        r2 = {x.z, y.z, z.z};
    }
    Vec3 operator*(Vec3 v) const { return {Vec3::dot(r0, v), Vec3::dot(r1, v), Vec3::dot(r2, v)}; }
};

Box huge_box() { return {{-kHuge, -kHuge, -kHuge}, {kHuge, kHuge, kHuge}}; }

// The box around the eight turned corners, so it can be looser than the shape needs. An empty box
// goes back as it is, since its inverted corners at 1e9 would otherwise span a giant box, and an
// unbounded one stays exactly the huge box so that later calls still recognise it.
Box transformed_box(const Box& b, Vec3 offset, const Quat& rot) {
    if (b.empty()) return b;
    if (b.hi.x >= kHuge) return huge_box();
    Box out;
    for (int i = 0; i < 8; ++i) {
        // The bits of i choose the corner: i = 5 takes hi.x, lo.y and hi.z.
        Vec3 c{i & 1 ? b.hi.x : b.lo.x, i & 2 ? b.hi.y : b.lo.y, i & 4 ? b.hi.z : b.lo.z};
        out.add(offset + rot * c);
    }
    return out;
}

class Sphere : public Shape {
public:
    Sphere(Vec3 c, float r) : c_(c), r_(r) { bounds_ = Box{c, c}.grown(r); }
    float eval(Vec3 p) const override { return (p - c_).length() - r_; }

private:
    Vec3 c_;
    float r_;
};

// Estimates the distance from the point scaled into a unit sphere, corrected by how fast that
// scaled length changes; on the surface the result is 0.
class Ellipsoid : public Shape {
public:
    Ellipsoid(Vec3 c, Vec3 r, const Quat& rot) : c_(c), r_(r), inv_(rot.inverse()) {
        Vec3 ext;
        for (int j = 0; j < 3; ++j) {
            Vec3 axis{j == 0 ? 1.0f : 0.0f, j == 1 ? 1.0f : 0.0f, j == 2 ? 1.0f : 0.0f};
            Vec3 a = rot * axis;
            // The half extent along a world axis is the root of the summed squares of each turned
            // radius's share in it. Radii 3 and 4 turned by 45 degrees in their plane reach
            // sqrt(4.5 + 8), about 3.54.
            for (int i = 0; i < 3; ++i) ext[i] += a[i] * a[i] * r[j] * r[j];
        }
        ext = {std::sqrt(ext.x), std::sqrt(ext.y), std::sqrt(ext.z)};
        bounds_ = {c - ext, c + ext};
        rmin_ = std::min(r.x, std::min(r.y, r.z));
    }
    float eval(Vec3 p) const override {
        Vec3 q = inv_ * (p - c_);
        Vec3 q1{q.x / r_.x, q.y / r_.y, q.z / r_.z};
        Vec3 q2{q1.x / r_.x, q1.y / r_.y, q1.z / r_.z};
        float k0 = q1.length(), k1 = q2.length();
        // At the centre both lengths vanish and the quotient would be 0 / 0; the nearest surface
        // there is the smallest radius away.
        if (k1 < 1e-12f) return -rmin_;
        // With radii 2, 1, 1 and a point 4 along the long axis, k0 = 2 and k1 = 1, which gives 2,
        // the true distance.
        return k0 * (k0 - 1.0f) / k1;
    }

private:
    Vec3 c_, r_;
    Mat3 inv_;
    float rmin_;
};

class RoundCone : public Shape {
public:
    RoundCone(Vec3 a, Vec3 b, float r1, float r2) : a_(a), b_(b), r1_(r1), r2_(r2) {
        bounds_ = Box{a, a}.grown(r1);
        bounds_.add(Box{b, b}.grown(r2));
        ba_ = b - a;
        l2_ = dot2(ba_);
        rr_ = r1 - r2;
        a2_ = l2_ - rr_ * rr_;
        // a2_ is not positive when the radii differ by at least the length of the axis. Radii 3
        // and 1 with ends 1.5 apart give 2.25 - 4 = -1.75, and the cone side below would take the
        // root of a negative number.
        degenerate_ = l2_ < 1e-14f || a2_ <= 1e-14f;
    }
    float eval(Vec3 p) const override {
        if (degenerate_) {
            // One end ball holds the other: the shape is that ball.
            return r1_ >= r2_ ? (p - a_).length() - r1_ : (p - b_).length() - r2_;
        }
        // Lengths stay multiplied by l2_ or its root until the end, which saves divisions. y runs
        // along the axis from a_, z from b_, and x2 is the squared distance from the axis times
        // l2_ squared.
        Vec3 pa = p - a_;
        float y = Vec3::dot(pa, ba_);
        float z = y - l2_;
        float x2 = dot2(pa * l2_ - ba_ * y);
        float y2 = y * y * l2_;
        float z2 = z * z * l2_;
        float il2 = 1.0f / l2_;
        float k = sign(rr_) * rr_ * rr_ * x2;
        // Three regions: past the tilted edge at b_ the end ball counts, before the one at a_ the
        // other ball, and between them the cone's side. The edges tilt with rr_; for equal radii k
        // is 0 and they stand square to the axis.
        if (sign(z) * a2_ * z2 > k) return std::sqrt(x2 + z2) * il2 - r2_;
        if (sign(y) * a2_ * y2 < k) return std::sqrt(x2 + y2) * il2 - r1_;
        return (std::sqrt(x2 * a2_ * il2) + y * rr_) * il2 - r1_;
    }

private:
    Vec3 a_, b_, ba_;
    float r1_, r2_, l2_, rr_, a2_;
    bool degenerate_;
};

// Measures to a core box shrunk by the rounding and takes the rounding off again at the end, so
// the outer size stays `half`. The rounding must not exceed the smallest half size, or the core
// turns inside out.
class RoundedBox : public Shape {
public:
    RoundedBox(Vec3 c, Vec3 half, float round, const Quat& rot)
        : c_(c), half_(half - Vec3{round, round, round}), round_(round), inv_(rot.inverse()) {
        bounds_ = transformed_box({half * -1.0f, half}, c, rot);
    }
    float eval(Vec3 p) const override {
        Vec3 q = inv_ * (p - c_);
        q = {std::fabs(q.x) - half_.x, std::fabs(q.y) - half_.y, std::fabs(q.z) - half_.z};
        Vec3 pos = Vec3::max(q, {});
        // The first term counts only outside the core, the second only inside it, where it is
        // minus the depth to the nearest face.
        return pos.length() + std::min(std::max(q.x, std::max(q.y, q.z)), 0.0f) - round_;
    }

private:
    Vec3 c_, half_;
    float round_;
    Mat3 inv_;
};

// Treats the radial and the vertical overshoot as a flat two-dimensional box problem, with the
// core shrunk by the rounding as in RoundedBox. Both radii must be larger than the rounding,
// because eval() divides by what is left of them.
class Disc : public Shape {
public:
    Disc(Vec3 c, float rx, float rz, float h, float round, const Quat& rot)
        : c_(c), rx_(rx - round), rz_(rz - round), h_(h - round), round_(round), inv_(rot.inverse()) {
        bounds_ = transformed_box({{-rx, -h, -rz}, {rx, h, rz}}, c, rot);
    }
    float eval(Vec3 p) const override {
        Vec3 q = inv_ * (p - c_);
        float e = std::sqrt((q.x / rx_) * (q.x / rx_) + (q.z / rz_) * (q.z / rz_));
        // e is 1 on the rim of the core. Scaling by the smaller radius keeps the value low rather
        // than high: with core radii 4 and 2, a point at x = 8 has e = 2 and dr = 2, though the
        // rim is 4 away.
        float dr = (e - 1.0f) * std::min(rx_, rz_);
        float dy = std::fabs(q.y) - h_;
        float ox = std::max(dr, 0.0f), oy = std::max(dy, 0.0f);
        return std::sqrt(ox * ox + oy * oy) + std::min(std::max(dr, dy), 0.0f) - round_;
    }

private:
    Vec3 c_;
    float rx_, rz_, h_, round_;
    Mat3 inv_;
};

class Plate : public Shape {
public:
    Plate(Vec3 a, Vec3 b, Vec3 c, float t) : a_(a), b_(b), c_(c), t_(t) {
        bounds_.add(a);
        bounds_.add(b);
        bounds_.add(c);
        bounds_ = bounds_.grown(t);
        // Left unnormalised; eval() divides by its squared length instead.
        nor_ = Vec3::cross(b - a, a - c);
    }
    float eval(Vec3 p) const override {
        Vec3 ba = b_ - a_, pa = p - a_;
        Vec3 cb = c_ - b_, pb = p - b_;
        Vec3 ac = a_ - c_, pc = p - c_;
        // Each term tells on which side of an edge the point lies, seen along the normal. A sum of
        // 2 or more means that it projects onto the triangle, so the plane is nearest; otherwise
        // the nearest of the three edges decides. Corners in one line give a zero normal and a sum
        // of 0, which leads to the edges. The corners must differ, as each edge's squared length
        // is a divisor.
        float s = sign(Vec3::dot(Vec3::cross(ba, nor_), pa)) + sign(Vec3::dot(Vec3::cross(cb, nor_), pb)) +
                  sign(Vec3::dot(Vec3::cross(ac, nor_), pc));
        float d2;
        if (s < 2.0f) {
            d2 = std::min(std::min(dot2(ba * clamp01(Vec3::dot(ba, pa) / dot2(ba)) - pa),
                                   dot2(cb * clamp01(Vec3::dot(cb, pb) / dot2(cb)) - pb)),
                          dot2(ac * clamp01(Vec3::dot(ac, pc) / dot2(ac)) - pc));
        } else {
            float d = Vec3::dot(nor_, pa);
            d2 = d * d / dot2(nor_);
        }
        return std::sqrt(d2) - t_;
    }

private:
    static float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
    Vec3 a_, b_, c_, nor_;
    float t_;
};

// A straight piece from a to b. The ra pair holds the half widths along u at the two ends, the rb
// pair those along w, and widths between are interpolated.
struct Segment {
    Vec3 a, b;
    float ra0, ra1, rb0, rb1;
    Vec3 u, w;  // cross-section axes
};

// A chain of segments whose value is the least over them, grouped in runs of twelve with a box
// each so that a query tests only the runs near it. Without segments it evaluates to 1e9 and its
// box is empty.
class Tube : public Shape {
public:
    Tube(std::vector<Segment> segs, float fold) : segs_(std::move(segs)), fold_(fold) {
        float s = 0, widest = 0;
        for (const Segment& g : segs_) {
            along_.push_back(s);
            s += (g.b - g.a).length();
            widest = std::max(widest, std::max(std::max(g.ra0, g.rb0), std::max(g.ra1, g.rb1)));
        }
        // Stretches closer than this along the tube count as neighbours and get no fillet. A
        // widest half width of 0.01 gives 0.02.
        reach_ = 2.0f * widest;
        constexpr size_t kChunk = 12;
        for (size_t i = 0; i < segs_.size(); i += kChunk) {
            Chunk c;
            c.begin = i;
            c.end = std::min(segs_.size(), i + kChunk);
            for (size_t j = c.begin; j < c.end; ++j) {
                const Segment& s = segs_[j];
                float r0 = std::max(s.ra0, s.rb0), r1 = std::max(s.ra1, s.rb1);
                c.box.add(Box{s.a, s.a}.grown(r0));
                c.box.add(Box{s.b, s.b}.grown(r1));
            }
            bounds_.add(c.box);
            chunks_.push_back(c);
        }
    }
    float eval(Vec3 p) const override {
        float d = 1e9f;
        size_t nearest = 0;
        for (const Chunk& c : chunks_) {
            // A run whose box is farther than the best distance so far cannot improve on it.
            // Inside the tube the limit is 0, so runs whose box holds the point are still tested.
            if (c.box.distance(p) > std::max(d, 0.0f)) continue;
            for (size_t j = c.begin; j < c.end; ++j) {
                float e = segment(segs_[j], p);
                if (e < d) d = e, nearest = j;
            }
        }
        if (fold_ <= 0 || segs_.empty()) return d;
        // Where the tube comes back against itself (a loop lying on another), the two stretches
        // meet in a fillet like any blend instead of a sharp crease; stretches near each other
        // along the tube are joined as they are, so that the tube does not swell.
        float other = 1e9f;
        // The second pass needs the nearest segment, so it can start only after the first has
        // finished.
        const float here = along_[nearest];
        for (const Chunk& c : chunks_) {
            // smin() returns d unchanged once the other distance exceeds it by fold_, so runs
            // beyond that can be left out.
            if (c.box.distance(p) > std::max(d + fold_, 0.0f)) continue;
            for (size_t j = c.begin; j < c.end; ++j)
                if (std::fabs(along_[j] - here) > reach_) other = std::min(other, segment(segs_[j], p));
        }
        return smin(d, other, fold_);
    }

private:
    struct Chunk {
        size_t begin, end;
        Box box;
    };
    static float segment(const Segment& s, Vec3 p) {
        Vec3 ba = s.b - s.a, pa = p - s.a;
        float l2 = Vec3::dot(ba, ba);
        // Clamping t to the ends rounds them off; a segment of no length is treated as its start
        // point.
        float t = l2 > 0 ? std::clamp(Vec3::dot(pa, ba) / l2, 0.0f, 1.0f) : 0.0f;
        Vec3 v = pa - ba * t;
        float ra = s.ra0 + (s.ra1 - s.ra0) * t, rb = s.rb0 + (s.rb1 - s.rb0) * t;
        if (std::fabs(ra - rb) < 1e-7f) return v.length() - ra;
        // For an oval section the offset is scaled to a unit ball and the result multiplied by the
        // smaller half width, which understates: half widths 2 and 1 with the point 4 out along u
        // give (2 - 1) * 1 = 1, not 2.
        float rm = std::min(ra, rb);
        float vu = Vec3::dot(v, s.u) / ra, vw = Vec3::dot(v, s.w) / rb;
        float along =
            v.length() * v.length() - Vec3::dot(v, s.u) * Vec3::dot(v, s.u) - Vec3::dot(v, s.w) * Vec3::dot(v, s.w);
        // What is left of v outside the section's plane, which appears past the ends. Rounding can
        // push it slightly below zero, hence the max.
        float vt2 = std::max(along, 0.0f) / (rm * rm);
        return (std::sqrt(vu * vu + vw * vw + vt2) - 1.0f) * rm;
    }
    std::vector<Segment> segs_;
    std::vector<Chunk> chunks_;
    std::vector<float> along_;  // length along the tube where each segment starts
    float fold_, reach_ = 0;
};

class HalfSpace : public Shape {
public:
    // The normal must have unit length for the dot product in eval() to be a distance.
    HalfSpace(Vec3 point, Vec3 normal) : p_(point), n_(normal.normalized()) { bounds_ = huge_box(); }
    float eval(Vec3 p) const override { return Vec3::dot(p - p_, n_); }

private:
    Vec3 p_, n_;
};

class Field : public Shape {
public:
    Field(std::function<float(Vec3)> f, const Box& b) : f_(std::move(f)) { bounds_ = b; }
    float eval(Vec3 p) const override { return f_(p); }

private:
    std::function<float(Vec3)> f_;
};

// The polygon's pairs are (z, y), so q.x is a body z and q.y a body y. There must be at least one
// corner, and neighbouring corners must differ, since an edge's squared length is a divisor.
class PrismX : public Shape {
public:
    PrismX(std::vector<engine::Vec2> v, float x0, float x1) : v_(std::move(v)), x0_(x0), x1_(x1) {
        for (const auto& q : v_) bounds_.add(Vec3{x0, q.y, q.x}), bounds_.add(Vec3{x1, q.y, q.x});
    }
    float eval(Vec3 p) const override {
        engine::Vec2 q{p.z, p.y};
        float d = engine::Vec2::dot(q - v_[0], q - v_[0]);
        float s = 1;
        for (size_t i = 0, j = v_.size() - 1; i < v_.size(); j = i, ++i) {
            engine::Vec2 e = v_[j] - v_[i], w = q - v_[i];
            float t = std::clamp(engine::Vec2::dot(w, e) / engine::Vec2::dot(e, e), 0.0f, 1.0f);
            engine::Vec2 b = w - e * t;
            d = std::min(d, engine::Vec2::dot(b, b));
            bool c1 = q.y >= v_[i].y, c2 = q.y<v_[j].y, c3 = e.x * w.y> e.y * w.x;
            // Flips the sign each time a ray from the point crosses an edge; an odd number of
            // crossings leaves it negative, meaning inside. The winding of the polygon does not
            // matter.
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
        }
        float poly = s * std::sqrt(d);
        // Cuts the endless prism to the slab by taking the larger distance. Near a rim this is
        // low: 3 outside the polygon and 4 past x1_ gives 4, not 5.
        return std::max(poly, std::max(x0_ - p.x, p.x - x1_));
    }

private:
    std::vector<engine::Vec2> v_;
    float x0_, x1_;
};

// Folds the parts one after another through smin(). With k above 0 the order can slightly change
// the result where three or more parts meet.
class Blend : public Shape {
public:
    Blend(std::vector<ShapePtr> parts, float k) : parts_(std::move(parts)), k_(k) {
        for (const ShapePtr& s : parts_) bounds_.add(s->bounds());
        bounds_ = bounds_.grown(k * 0.25f);
    }
    float eval(Vec3 p) const override {
        float d = 1e9f;
        for (const ShapePtr& s : parts_) {
            // A part at least k_ farther than d leaves smin() at d, so it need not be evaluated:
            // with d = 0.003 and k_ = 0.004, a box 0.008 away is skipped.
            if (s->bounds().distance(p) > std::max(d, 0.0f) + k_) continue;
            d = smin(d, s->eval(p), k_);
        }
        return d;
    }

private:
    std::vector<ShapePtr> parts_;
    float k_;
};

class Subtract : public Shape {
public:
    // Cutting only removes matter, and so does the fillet, so the box of a still holds the result.
    Subtract(ShapePtr a, ShapePtr b, float k) : a_(std::move(a)), b_(std::move(b)), k_(k) { bounds_ = a_->bounds(); }
    float eval(Vec3 p) const override {
        float a = a_->eval(p);
        if (b_->bounds().distance(p) > std::max(-a, 0.0f) + k_) return a;
        // A smooth maximum of a and -b, written with smin() by turning the signs. For a = -0.01, b
        // = 0.002 and no fillet it gives -0.002: still inside, but close to the cut.
        return -smin(-a, b_->eval(p), k_);
    }

private:
    ShapePtr a_, b_;
    float k_;
};

class Intersect : public Shape {
public:
    Intersect(ShapePtr a, ShapePtr b, float k) : a_(std::move(a)), b_(std::move(b)), k_(k) {
        const Box& ba = a_->bounds();
        const Box& bb = b_->bounds();
        // The smooth maximum is never below either distance, so what remains lies in both boxes.
        bounds_ = {Vec3::max(ba.lo, bb.lo), Vec3::min(ba.hi, bb.hi)};
    }
    float eval(Vec3 p) const override { return -smin(-a_->eval(p), -b_->eval(p), k_); }

private:
    ShapePtr a_, b_;
    float k_;
};

class Offset : public Shape {
public:
    Offset(ShapePtr s, float r, bool shell) : s_(std::move(s)), r_(r), shell_(shell) {
        // Shrinking keeps the old box, which is loose but still holds the shape.
        bounds_ = s_->bounds().grown(std::max(r, 0.0f));
    }
    float eval(Vec3 p) const override {
        float d = s_->eval(p);
        // A shell measures from the surface on either side: with r_ = 0.002, a point 0.003 deep
        // gives 0.001 and so lies in the hollow.
        return (shell_ ? std::fabs(d) : d) - r_;
    }

private:
    ShapePtr s_;
    float r_;
    bool shell_;
};

class MirrorX : public Shape {
public:
    explicit MirrorX(ShapePtr s) : s_(std::move(s)) {
        const Box& b = s_->bounds();
        // Negating swaps the ends of the range: x from 2 to 5 becomes -5 to -2. MirrorZ does the
        // same along z.
        bounds_ = {{-b.hi.x, b.lo.y, b.lo.z}, {-b.lo.x, b.hi.y, b.hi.z}};
    }
    float eval(Vec3 p) const override { return s_->eval({-p.x, p.y, p.z}); }

private:
    ShapePtr s_;
};

class MirrorZ : public Shape {
public:
    explicit MirrorZ(ShapePtr s) : s_(std::move(s)) {
        const Box& b = s_->bounds();
        bounds_ = {{b.lo.x, b.lo.y, -b.hi.z}, {b.hi.x, b.hi.y, -b.lo.z}};
    }
    float eval(Vec3 p) const override { return s_->eval({p.x, p.y, -p.z}); }

private:
    ShapePtr s_;
};

class Placed : public Shape {
public:
    Placed(ShapePtr s, Vec3 offset, const Quat& rot) : s_(std::move(s)), offset_(offset), inv_(rot.inverse()) {
        bounds_ = transformed_box(s_->bounds(), offset, rot);
    }
    // Undoes the offset first and then the rotation, the reverse of how the shape was placed. A
    // rigid move keeps lengths, so the distance needs no correction.
    float eval(Vec3 p) const override { return s_->eval(inv_ * (p - offset_)); }

private:
    ShapePtr s_;
    Vec3 offset_;
    Mat3 inv_;
};

class Displace : public Shape {
public:
    Displace(ShapePtr s, std::function<float(Vec3)> f, float amplitude, float slope)
        : s_(std::move(s)), f_(std::move(f)), amp_(amplitude), scale_(1.0f / (1.0f + slope)) {
        bounds_ = s_->bounds().grown(amplitude);
    }
    float eval(Vec3 p) const override {
        float d = s_->eval(p);
        // Far from the surface the pattern cannot change the sign; keep a bound instead.
        if (d > 2 * amp_) return (d - amp_) * scale_;
        if (d < -2 * amp_) return (d + amp_) * scale_;
        return (d + f_(p)) * scale_;
    }

private:
    ShapePtr s_;
    std::function<float(Vec3)> f_;
    float amp_, scale_;
};

// Centripetal Catmull-Rom between p1 and p2, t in [0, 1].
Vec3 catmull_rom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
    // Knots are spaced by the root of the distance, which makes the curve centripetal; points 0.04
    // apart lie 0.2 apart in u. The floor keeps repeated points from causing a division by zero.
    auto knot = [](Vec3 a, Vec3 b) { return std::max(std::sqrt((b - a).length()), 1e-4f); };
    float t0 = 0, t1 = t0 + knot(p0, p1), t2 = t1 + knot(p1, p2), t3 = t2 + knot(p2, p3);
    float u = t1 + (t2 - t1) * t;
    // Repeated linear interpolation: neighbouring points give three values, those give two, and
    // the last line joins these. At t = 0 everything reduces to p1, at t = 1 to p2, so the curve
    // passes through its control points.
    Vec3 a1 = p0 * ((t1 - u) / (t1 - t0)) + p1 * ((u - t0) / (t1 - t0));
    Vec3 a2 = p1 * ((t2 - u) / (t2 - t1)) + p2 * ((u - t1) / (t2 - t1));
    Vec3 a3 = p2 * ((t3 - u) / (t3 - t2)) + p3 * ((u - t2) / (t3 - t2));
    Vec3 b1 = a1 * ((t2 - u) / (t2 - t0)) + a2 * ((u - t0) / (t2 - t0));
    Vec3 b2 = a2 * ((t3 - u) / (t3 - t1)) + a3 * ((u - t1) / (t3 - t1));
    return b1 * ((t2 - u) / (t2 - t1)) + b2 * ((u - t1) / (t2 - t1));
}

}  // namespace

// Combines the overshoot on each axis: 3 past in x and 4 in y is 5 away. An empty box comes out
// more than 1e9 away, so pruning drops it.
float Box::distance(Vec3 p) const {
    float dx = std::max(std::max(lo.x - p.x, p.x - hi.x), 0.0f);
    float dy = std::max(std::max(lo.y - p.y, p.y - hi.y), 0.0f);
    float dz = std::max(std::max(lo.z - p.z, p.z - hi.z), 0.0f);
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// h falls from 1 where a and b are equal to 0 where they differ by k or more. The result undercuts
// the smaller input by at most k / 4: a = b = 0.001 with k = 0.004 gives 0, so the surface moves
// out to there.
float smin(float a, float b, float k) {
    if (k <= 0) return std::min(a, b);
    float h = std::max(k - std::fabs(a - b), 0.0f) / k;
    return std::min(a, b) - h * h * k * 0.25f;
}

ShapePtr sphere(Vec3 c, float r) { return std::make_shared<Sphere>(c, r); }
ShapePtr ellipsoid(Vec3 c, Vec3 radii, const Quat& rot) { return std::make_shared<Ellipsoid>(c, radii, rot); }
ShapePtr capsule(Vec3 a, Vec3 b, float ra, float rb) { return std::make_shared<RoundCone>(a, b, ra, rb < 0 ? ra : rb); }
ShapePtr rounded_box(Vec3 c, Vec3 half, float round, const Quat& rot) {
    return std::make_shared<RoundedBox>(c, half, round, rot);
}
ShapePtr disc(Vec3 c, float rx, float rz, float half_height, float round, const Quat& rot) {
    return std::make_shared<Disc>(c, rx, rz, half_height, round, rot);
}
ShapePtr plate(Vec3 a, Vec3 b, Vec3 c, float thickness) { return std::make_shared<Plate>(a, b, c, thickness); }
ShapePtr half_space(Vec3 point, Vec3 normal) { return std::make_shared<HalfSpace>(point, normal); }
ShapePtr prism_x(const std::vector<engine::Vec2>& zy, float x0, float x1) {
    return std::make_shared<PrismX>(zy, x0, x1);
}
ShapePtr field(std::function<float(Vec3)> f, const Box& bounds) {
    return std::make_shared<Field>(std::move(f), bounds);
}
ShapePtr blend(std::vector<ShapePtr> parts, float k) { return std::make_shared<Blend>(std::move(parts), k); }
ShapePtr subtract(ShapePtr from, ShapePtr what, float k) {
    return std::make_shared<Subtract>(std::move(from), std::move(what), k);
}
ShapePtr intersect(ShapePtr a, ShapePtr b, float k) {
    return std::make_shared<Intersect>(std::move(a), std::move(b), k);
}
ShapePtr inflate(ShapePtr s, float r) { return std::make_shared<Offset>(std::move(s), r, false); }
ShapePtr shell(ShapePtr s, float half_thickness) {
    return std::make_shared<Offset>(std::move(s), half_thickness, true);
}
ShapePtr mirror_x(ShapePtr s) { return std::make_shared<MirrorX>(std::move(s)); }
ShapePtr mirror_z(ShapePtr s) { return std::make_shared<MirrorZ>(std::move(s)); }
ShapePtr placed(ShapePtr s, Vec3 offset, const Quat& rot) {
    return std::make_shared<Placed>(std::move(s), offset, rot);
}
ShapePtr displace(ShapePtr s, std::function<float(Vec3)> f, float amplitude, float slope) {
    return std::make_shared<Displace>(std::move(s), std::move(f), amplitude, slope);
}

// Samples the curve between the control points, then joins neighbouring samples into segments,
// each with its own section axes. A single point becomes a ball of radius ra.
ShapePtr tube(const std::vector<TubePoint>& points, float step, float fold) {
    std::vector<Segment> segs;
    if (points.empty()) return std::make_shared<Tube>(segs, fold);
    if (points.size() == 1) return sphere(points[0].p, points[0].ra);
    struct Sample {
        Vec3 p;
        float ra, rb;
        Vec3 up;
    };
    std::vector<Sample> samples;
    size_t n = points.size();
    // The spline needs a neighbour beyond each end, so the end point's neighbour is reflected
    // through it: 0.1 followed by 0.3 gives -0.1. The index is signed because the first span asks
    // for -1.
    auto at = [&](long i) -> Vec3 {
        if (i < 0) return points[0].p * 2.0f - points[1].p;
        if (size_t(i) >= n) return points[n - 1].p * 2.0f - points[n - 2].p;
        return points[size_t(i)].p;
    };
    for (size_t i = 0; i + 1 < n; ++i) {
        const TubePoint& a = points[i];
        const TubePoint& b = points[i + 1];
        // Counted from the straight distance: 0.010 at a step of 0.004 makes 3 pieces. Each span
        // leaves out its end, which the next span starts with; the last control point is added
        // after the loop.
        int steps = std::max(1, int(std::ceil((b.p - a.p).length() / step)));
        for (int s = 0; s < steps; ++s) {
            float t = float(s) / float(steps);
            float ra_a = a.ra, ra_b = b.ra;
            // A negative rb is replaced before interpolating, so that the marker value never mixes
            // into a width.
            float rb_a = a.rb < 0 ? a.ra : a.rb, rb_b = b.rb < 0 ? b.ra : b.rb;
            float e = t * t * (3 - 2 * t);  // radii ease between control points
            samples.push_back({catmull_rom(at(long(i) - 1), a.p, b.p, at(long(i) + 2), t), ra_a + (ra_b - ra_a) * e,
                               rb_a + (rb_b - rb_a) * e, Vec3::lerp(a.up, b.up, e)});
        }
    }
    const TubePoint& last = points[n - 1];
    samples.push_back({last.p, last.ra, last.rb < 0 ? last.ra : last.rb, last.up});
    for (size_t i = 0; i + 1 < samples.size(); ++i) {
        const Sample& a = samples[i];
        const Sample& b = samples[i + 1];
        Segment s{a.p, b.p, a.ra, b.ra, a.rb, b.rb, {}, {}};
        Vec3 t = (b.p - a.p).normalized();
        Vec3 up = (a.up + b.up) * 0.5f;
        // Takes from `up` its part along the segment, which leaves u square to it; ra is measured
        // along this direction.
        Vec3 u = (up - t * Vec3::dot(up, t)).normalized();
        if (u.length() < 0.5f) {  // up along the curve: any perpendicular will do
            // Picks an axis that is not nearly parallel to t, so that enough remains after the
            // projection.
            Vec3 other = std::fabs(t.x) < 0.9f ? Vec3{1, 0, 0} : Vec3{0, 0, 1};
            u = (other - t * Vec3::dot(other, t)).normalized();
        }
        s.u = u;
        s.w = Vec3::cross(t, u);
        if (s.w.length() < 0.5f) s.w = Vec3::cross(u, Vec3{0, 1, 0}).normalized();
        segs.push_back(s);
    }
    return std::make_shared<Tube>(std::move(segs), fold);
}

// Takes six evaluations, two per axis. The usual division by 2 * eps is left out because
// normalising cancels it.
Vec3 gradient(const Shape& s, Vec3 p, float eps) {
    Vec3 g{s.eval({p.x + eps, p.y, p.z}) - s.eval({p.x - eps, p.y, p.z}),
           s.eval({p.x, p.y + eps, p.z}) - s.eval({p.x, p.y - eps, p.z}),
           s.eval({p.x, p.y, p.z + eps}) - s.eval({p.x, p.y, p.z - eps})};
    return g.normalized();
}

}  // namespace anatomy
