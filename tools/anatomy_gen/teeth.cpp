// The permanent teeth: eight in each quarter of the mouth, crowns shaped by kind, each standing
// on the dental arch with its root in the jaw.
#include <cmath>

#include "tools/anatomy_gen/builders.hpp"

namespace anatomy {

namespace {

enum class Kind { incisor, canine, premolar, molar };

struct ToothSize {
    Kind kind;
    float width, depth, height;  // mesiodistal width, labiolingual depth, crown height
};

// From the midline back: central and lateral incisor, canine, two premolars, three molars.
constexpr ToothSize kUpper[8] = {
    {Kind::incisor, 0.0085f, 0.0070f, 0.0105f},  {Kind::incisor, 0.0066f, 0.0060f, 0.0090f},
    {Kind::canine, 0.0076f, 0.0080f, 0.0100f},   {Kind::premolar, 0.0070f, 0.0090f, 0.0083f},
    {Kind::premolar, 0.0066f, 0.0090f, 0.0077f}, {Kind::molar, 0.0100f, 0.0110f, 0.0074f},
    {Kind::molar, 0.0092f, 0.0108f, 0.0070f},    {Kind::molar, 0.0084f, 0.0100f, 0.0064f},
};
constexpr ToothSize kLower[8] = {
    {Kind::incisor, 0.0052f, 0.0058f, 0.0088f},  {Kind::incisor, 0.0058f, 0.0060f, 0.0092f},
    {Kind::canine, 0.0070f, 0.0075f, 0.0105f},   {Kind::premolar, 0.0070f, 0.0076f, 0.0082f},
    {Kind::premolar, 0.0071f, 0.0080f, 0.0078f}, {Kind::molar, 0.0110f, 0.0104f, 0.0074f},
    {Kind::molar, 0.0104f, 0.0100f, 0.0070f},    {Kind::molar, 0.0098f, 0.0094f, 0.0064f},
};

// Crown centres of the left upper half arch (x, z), from between the central incisors back.
constexpr engine::Vec2 kUpperArch[] = {
    {0.0f, -0.0895f},    {0.0085f, -0.0875f}, {0.0155f, -0.0826f}, {0.0200f, -0.0756f}, {0.0234f, -0.0672f},
    {0.0260f, -0.0580f}, {0.0284f, -0.0470f}, {0.0300f, -0.0360f}, {0.0310f, -0.0250f}, {0.0316f, -0.0150f}};

// One tooth in its own frame: x along the arch, y from the neck (0) to the biting surface,
// z towards the lips or cheek.
ShapePtr tooth(const ToothSize& t) {
    const float hw = t.width * 0.5f, hd = t.depth * 0.5f, h = t.height;
    ShapePtr root = capsule(v3(0, -0.0075f, 0), v3(0, 0.001f, 0), 0.0011f, std::min(hw, hd) * 0.78f);
    ShapePtr crown;
    switch (t.kind) {
        case Kind::incisor: {
            // A shovel: round at the neck, thinning to a straight cutting edge.
            ShapePtr body = ellipsoid(v3(0, 0.36f * h, -0.0004f), v3(hw * 0.93f, 0.44f * h, hd));
            const float e = hw * 0.90f - 0.0009f;  // the edge stays within the tooth's width
            ShapePtr edge = capsule(v3(-e, h - 0.0009f, 0.0008f), v3(e, h - 0.0009f, 0.0008f), 0.0009f);
            crown = intersect(blend({body, edge}, 0.0045f), half_space(v3(0, h, 0), v3(0, 1, 0)), 0.0006f);
            break;
        }
        case Kind::canine:
            crown = blend(
                {ellipsoid(v3(0, 0.36f * h, 0), v3(hw * 0.92f, 0.44f * h, hd * 0.95f)),
                 capsule(v3(0, 0.45f * h, 0.0004f), v3(0, h - 0.0011f, 0.0006f), std::min(hw, hd) * 0.72f, 0.0011f)},
                0.003f);
            break;
        case Kind::premolar:  // a cheek cusp and a smaller tongue cusp
            crown = blend(
                {ellipsoid(v3(0, 0.42f * h, 0), v3(hw * 0.92f, 0.45f * h, hd * 0.9f)),
                 sphere(v3(0, h - 0.0024f, hd * 0.40f), 0.0024f), sphere(v3(0, h - 0.0029f, -hd * 0.40f), 0.0021f)},
                0.0022f);
            break;
        case Kind::molar: {  // a block with four cusps around a central pit
            std::vector<ShapePtr> p{rounded_box(v3(0, 0.40f * h, 0), v3(hw * 0.90f, 0.40f * h, hd * 0.86f), 0.0022f)};
            for (float a : {-1.0f, 1.0f})
                for (float b : {-1.0f, 1.0f})
                    p.push_back(sphere(v3(a * hw * 0.44f, h - 0.0025f, b * hd * 0.44f), 0.0025f));
            crown = blend(p, 0.0017f);
            break;
        }
    }
    // Crowns stand on a curve, so each narrows towards the tongue to keep clear of its
    // neighbours there as on the lips' side.
    for (float side : {-1.0f, 1.0f})
        crown = intersect(crown, half_space(v3(side * hw, 0, 0), v3(side, 0, -0.24f)), 0.0008f);
    return blend({root, crown}, 0.0015f);
}

struct ArchSample {
    Vec3 p, along;
};

// The left half arch at the given height, sampled every half millimetre, with its direction
// away from the midline.
std::vector<ArchSample> half_arch(bool upper) {
    std::vector<Vec3> pts;
    for (engine::Vec2 q : kUpperArch) pts.push_back(upper ? v3(q.x, 0, q.y) : v3(q.x * 0.93f, 0, q.y + 0.0040f));
    std::vector<ArchSample> out;
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        Vec3 a = pts[i], b = pts[i + 1];
        int n = std::max(1, int(std::ceil((b - a).length() / 0.0005f)));
        for (int k = 0; k < n; ++k) {
            float t = float(k) / float(n);
            // Quadratic through the neighbours' midpoints keeps the direction smooth.
            Vec3 prev = i == 0 ? v3(-pts[1].x, 0, pts[1].z) : pts[i - 1];
            Vec3 m0 = (prev + a) * 0.5f, m1 = (a + b) * 0.5f;
            Vec3 p = m0 * ((1 - t) * (1 - t)) + a * (2 * t * (1 - t)) + m1 * (t * t);
            Vec3 d = (a - m0) * (2 * (1 - t)) + (m1 - a) * (2 * t);
            // The first stretch is mirrored across the midline; the arch starts on it.
            if (p.x >= 0) out.push_back({p, d.normalized()});
        }
    }
    return out;
}

ArchSample at_distance(const std::vector<ArchSample>& arch, float s) {
    float acc = 0;
    for (size_t i = 0; i + 1 < arch.size(); ++i) {
        float l = (arch[i + 1].p - arch[i].p).length();
        if (acc + l >= s) {
            float t = l > 0 ? (s - acc) / l : 0;
            return {Vec3::lerp(arch[i].p, arch[i + 1].p, t),
                    Vec3::lerp(arch[i].along, arch[i + 1].along, t).normalized()};
        }
        acc += l;
    }
    return arch.back();
}

// Height of the teeth's necks along the arch (upper: the gum line of the maxilla).
float neck_height(bool upper, float s) {
    float u = std::min(s / 0.063f, 1.0f);
    return upper ? 1.5555f : 1.5380f + 0.0022f * u;
}

ShapePtr row(bool upper) {
    const ToothSize* sizes = upper ? kUpper : kLower;
    std::vector<ArchSample> arch = half_arch(upper);
    std::vector<ShapePtr> left;
    float s = 0;
    for (int i = 0; i < 8; ++i) {
        const ToothSize& t = sizes[i];
        float mid = s + t.width * 0.5f;
        s += t.width;
        ArchSample a = at_distance(arch, mid);
        Vec3 occlusal = upper ? v3(0, -1, 0) : v3(0, 1, 0);
        Vec3 x = a.along;
        Vec3 z = Vec3::cross(x, occlusal).normalized();
        // The crown's z must face the lips: away from the inside of the arch.
        Vec3 lips = Vec3::cross(v3(0, 1, 0), x);
        if (Vec3::dot(z, lips) < 0) x = x * -1.0f, z = z * -1.0f;
        ToothSize shrunk = t;
        shrunk.width *= 0.93f;  // a narrow gap between neighbours
        Vec3 neck = v3(a.p.x, neck_height(upper, mid), a.p.z);
        left.push_back(placed(tooth(shrunk), neck, frame(x, occlusal, z)));
    }
    ShapePtr one = blend(left, 0);
    return blend({one, mirror_x(one)}, 0);
}

}  // namespace

ShapePtr upper_teeth() { return row(true); }
ShapePtr lower_teeth() { return row(false); }

std::vector<TubePoint> dental_arch(bool upper, float height, float half_height, float extra_depth, float beyond) {
    const ToothSize* sizes = upper ? kUpper : kLower;
    std::vector<ArchSample> arch = half_arch(upper);
    float total = 0;
    for (int i = 0; i < 8; ++i) total += sizes[i].width;
    const ArchSample end = at_distance(arch, total);
    std::vector<TubePoint> left;  // from the back to the midline
    const int n = 12;
    for (int k = n; k >= 0; --k) {
        float s = (total + beyond) * float(k) / float(n);
        Vec3 p = s > total ? end.p + end.along * (s - total) : at_distance(arch, s).p;
        float depth = 0.5f * sizes[std::min(7, int(float(k) / float(n) * 8.0f))].depth;
        left.push_back({v3(p.x, height, p.z), half_height, depth + extra_depth, v3(0, 1, 0)});
    }
    // Right half first, then on through the midline to the back of the left half.
    std::vector<TubePoint> full;
    for (const TubePoint& t : left) full.push_back({v3(-t.p.x, t.p.y, t.p.z), t.ra, t.rb, t.up});
    for (size_t i = left.size() - 1; i-- > 0;) full.push_back(left[i]);
    return full;
}

}  // namespace anatomy
