// Vertebral column and thoracic cage.
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "tools/anatomy_gen/builders.hpp"

namespace anatomy {

namespace {

// Builds the central bones of the body as blended solids: the vertebrae, left ribs, sternum,
// costal cartilages, sacrum, coccyx and hyoid. One table of body centres drives the column, and
// each centre gets a local frame in which its vertebra is modelled before being placed. The ribs
// start from the same frames and vertebral proportions, so moving a level moves its vertebra, its
// rib and the cartilage that continues the rib. The sternum, sacrum, coccyx and hyoid are instead
// written directly in body coordinates and must be adjusted by hand to match. Throughout, +x is
// left, +y is up and +z is backwards.
constexpr float kPi = engine::kPi;

// Does not clamp t; the callers here keep it between 0 and 1.
float mix(float a, float b, float t) { return a + (b - a) * t; }

// Body centres along the column (y, z); the curves are the neck's and the lower back's
// forward bend and the chest's backward one.
struct SpineRow {
    const char* name;
    float y, z;
};
// The order matters as much as the values: an index below 7 is treated as cervical, below 19 as
// thoracic and the rest as lumbar, and rib n looks up row 6 + n. Inserting or moving a row shifts
// all of these.
constexpr SpineRow kSpine[] = {
    {"C1", 1.580f, 0.012f},  {"C2", 1.560f, 0.008f},  {"C3", 1.541f, 0.003f},  {"C4", 1.524f, 0.001f},
    {"C5", 1.507f, 0.002f},  {"C6", 1.490f, 0.006f},  {"C7", 1.472f, 0.012f},  {"T1", 1.452f, 0.020f},
    {"T2", 1.430f, 0.028f},  {"T3", 1.407f, 0.035f},  {"T4", 1.384f, 0.041f},  {"T5", 1.360f, 0.045f},
    {"T6", 1.336f, 0.048f},  {"T7", 1.311f, 0.049f},  {"T8", 1.286f, 0.049f},  {"T9", 1.261f, 0.047f},
    {"T10", 1.236f, 0.044f}, {"T11", 1.210f, 0.039f}, {"T12", 1.183f, 0.033f}, {"L1", 1.152f, 0.025f},
    {"L2", 1.117f, 0.017f},  {"L3", 1.080f, 0.011f},  {"L4", 1.043f, 0.010f},  {"L5", 1.006f, 0.016f},
};

// Tilts each level along the line between its two neighbours, so the vertebrae follow the curves
// of the column without storing any angles.
std::vector<Level> make_levels() {
    std::vector<Level> out;
    size_t n = std::size(kSpine);
    for (size_t i = 0; i < n; ++i) {
        Vec3 above =
            i == 0 ? v3(0, kSpine[0].y + 0.02f, kSpine[0].z + 0.004f) : v3(0, kSpine[i - 1].y, kSpine[i - 1].z);
        // Below L5 there is no row, so a point near the top of the sacrum is used; sacrum()
        // centres its base at y 0.970, z 0.030. Move the two together or L5 will tilt away from
        // it.
        Vec3 below = i + 1 == n ? v3(0, 0.975f, 0.030f) : v3(0, kSpine[i + 1].y, kSpine[i + 1].z);
        Vec3 up = (above - below).normalized();
        // A quarter turn of `up` within the midline plane. As `up` has unit length and no x part,
        // this is also a unit vector at right angles to it.
        Vec3 back{0, -up.z, up.y};
        out.push_back({kSpine[i].name, v3(0, kSpine[i].y, kSpine[i].z), up, back});
    }
    return out;
}

// Vertebral proportions, interpolated along each region.
struct VertebraShape {
    float bw, bd, bh;             // body half width, depth, height
    float canal_w, canal_d;       // vertebral foramen half width and depth
    float ped, lam;               // pedicle radius, lamina thickness
    float sp_len, sp_drop, sp_r;  // spinous process
    float tp_len, tp_back, tp_r;  // transverse process
};

// Takes the index into kSpine. The braces below fill the fields by position, so their order must
// match the struct's.
VertebraShape vertebra_shape(size_t i) {
    VertebraShape s{};
    if (i < 7) {  // cervical
        // The first three levels share t = 0 and C7 reaches 1; taking the maximum first keeps the
        // unsigned subtraction from wrapping for C1 and C2.
        float t = float(std::max<size_t>(i, 2) - 2) / 4.0f;
        s = {mix(0.0085f, 0.0115f, t),
             mix(0.0075f, 0.0085f, t),
             mix(0.0055f, 0.0062f, t),
             0.0105f,
             0.0072f,
             0.0028f,
             0.0024f,
             mix(0.013f, 0.017f, t),
             mix(0.3f, 0.45f, t),
             0.0028f,
             mix(0.024f, 0.030f, t),
             -0.001f,
             0.0034f};
        if (i == 6) s.sp_len = 0.027f, s.sp_r = 0.0036f, s.tp_len = 0.036f;  // C7, the prominent one
    } else if (i < 19) {                                                     // thoracic
        float t = float(i - 7) / 11.0f;
        // A tent that is 0 at both ends of the region and peaks in the middle. T6 has t = 5/11 and
        // mid = 0.91, which raises its sp_drop to about 1.05, against 0.55 at T1.
        float mid = 1.0f - std::fabs(t - 0.5f) * 2.0f;
        s = {mix(0.012f, 0.019f, t),
             mix(0.0095f, 0.0155f, t),
             mix(0.0078f, 0.0115f, t),
             0.0082f,
             0.0078f,
             mix(0.0042f, 0.0052f, t),
             mix(0.0036f, 0.0042f, t),
             mix(0.028f, 0.026f, t) + 0.006f * mid,
             mix(0.55f, 0.45f, t) + 0.6f * mid,
             mix(0.0040f, 0.0050f, t),
             mix(0.033f, 0.024f, t),
             mix(0.016f, 0.011f, t),
             mix(0.0058f, 0.0045f, t)};
    } else {  // lumbar
        // L1 to L5 give t = 0 to 1 in quarters, so L3 has mid = 1 and the longest transverse
        // process, 0.044.
        float t = float(i - 19) / 4.0f;
        float mid = 1.0f - std::fabs(t - 0.5f) * 2.0f;
        s = {mix(0.021f, 0.025f, t),
             mix(0.0155f, 0.0175f, t),
             mix(0.0118f, 0.0125f, t),
             0.0105f,
             0.0085f,
             0.0062f,
             0.0050f,
             0.027f,
             0.12f,
             0.0045f,
             0.036f + 0.008f * mid,
             0.008f,
             0.0048f};
    }
    return s;
}

// Modelled in the level's local frame, like typical_vertebra(), with the ring centred at z =
// 0.0095. canal_centre() repeats that number for C1.
ShapePtr atlas_ring() {
    std::vector<ShapePtr> parts;
    // Anterior arch, lateral masses, posterior arch: a ring around the dens and the cord.
    std::vector<TubePoint> ring;
    const int n = 24;
    // Runs to k = n inclusive, so the last point falls on the first and the tube closes.
    for (int k = 0; k <= n; ++k) {
        float a = 2 * kPi * float(k) / float(n);
        float x = 0.0165f * std::sin(a), z = 0.0095f - 0.0195f * std::cos(a);
        // With steps of 15 degrees this picks the points within 45 degrees of the front, which get
        // a slightly lower and thicker section than the rest of the ring.
        bool front = std::cos(a) > 0.6f;
        ring.push_back({v3(x, 0, z), front ? 0.0036f : 0.0042f, front ? 0.0028f : 0.0026f, v3(0, 1, 0)});
    }
    parts.push_back(tube(ring, 0.002f));
    for (float sx : {-1.0f, 1.0f}) {
        parts.push_back(ellipsoid(v3(sx * 0.0135f, 0, 0.004f), v3(0.0065f, 0.0068f, 0.0095f)));
        parts.push_back(capsule(v3(sx * 0.016f, 0, 0.004f), v3(sx * 0.036f, -0.001f, 0.006f), 0.0045f, 0.004f));
    }
    parts.push_back(ellipsoid(v3(0, 0, -0.0105f), v3(0.004f, 0.0045f, 0.0025f)));  // anterior tubercle
    parts.push_back(ellipsoid(v3(0, 0, 0.030f), v3(0.0045f, 0.004f, 0.003f)));     // posterior tubercle
    ShapePtr s = blend(parts, 0.003f);
    for (float sx : {-1.0f, 1.0f})  // transverse foramina
        s = subtract(s, capsule(v3(sx * 0.027f, -0.01f, 0.005f), v3(sx * 0.027f, 0.01f, 0.005f), 0.0024f), 0.001f);
    // Hollow of the upper articular facets where the skull rests.
    for (float sx : {-1.0f, 1.0f}) s = subtract(s, sphere(v3(sx * 0.0135f, 0.0105f, 0.004f), 0.0065f), 0.001f);
    return s;
}

ShapePtr typical_vertebra(size_t i) {
    VertebraShape s = vertebra_shape(i);
    bool cervical = i < 7, lumbar = i >= 19;
    std::vector<ShapePtr> parts;
    // The edge rounding follows the height until it reaches a cap: C3 gets 0.3 * 0.0055 = 0.00165,
    // while the lumbar bodies stop at 0.0028.
    ShapePtr body = disc(v3(0, 0, 0), s.bw, s.bd, s.bh, std::min(0.3f * s.bh, 0.0028f));
    // Hollows the back of the body where it faces the canal. The cutter spans 0.8 to 1.7 times bd,
    // so it removes the rear fifth of the depth in the middle and leaves the sides full.
    body = subtract(body, disc(v3(0, 0, s.bd * 1.25f), s.bw * 0.42f, s.bd * 0.45f, s.bh * 2, 0.001f), 0.003f);
    parts.push_back(body);
    // The factor 0.9 draws the canal slightly towards the body. canal_centre() uses the same
    // formula, so change both or whatever is placed by it will miss the opening.
    float zc = s.bd + s.canal_d * 0.9f;  // centre of the vertebral foramen
    for (float sx : {-1.0f, 1.0f}) {
        // The pedicle starts inside the body. In narrow cervical bodies the body width sets the
        // limit (C3: 0.0055), in wide lumbar ones the canal does (L5: 0.00945), which keeps the
        // pedicle beside the canal.
        Vec3 p0 = v3(sx * std::min(0.65f * s.bw, s.canal_w * 0.9f), 0.0f, s.bd * 0.55f);
        Vec3 p1 = v3(sx * s.canal_w * 1.0f, -0.0005f, s.bd + s.canal_d * 0.75f);
        Vec3 s0 = v3(0, -0.001f, zc + s.canal_d + s.lam * 0.5f);
        parts.push_back(capsule(p0, p1, s.ped));
        // Each lamina runs from the pedicle's rear end to the midline point s0, where left and
        // right meet and the spinous process begins.
        parts.push_back(tube({{p1, s.lam * 2.0f, s.lam, v3(0, 1, 0)}, {s0, s.lam * 2.2f, s.lam, v3(0, 1, 0)}}, 0.002f));
        // Articular processes above and below.
        parts.push_back(ellipsoid(p1 + v3(sx * 0.001f, s.bh * 0.95f, -0.0005f), v3(0.0032f, 0.0045f, 0.003f)));
        parts.push_back(ellipsoid(p1 + v3(0, -s.bh * 0.95f, 0.003f), v3(0.003f, 0.0045f, 0.003f)));
        // Transverse process.
        Vec3 tip = cervical ? v3(sx * s.tp_len, -0.001f, s.bd * 0.35f) : v3(sx * s.tp_len, -0.0015f, s.bd + s.tp_back);
        Vec3 root = cervical ? v3(sx * s.bw * 0.85f, 0, s.bd * 0.1f) : p1;
        parts.push_back(capsule(root, tip, s.tp_r * 1.1f, s.tp_r * (lumbar ? 0.7f : 0.95f)));
        // A second bar from the pedicle to the same tip. With the bar from the body it frames the
        // place where the transverse foramen is cut below.
        if (cervical) parts.push_back(capsule(p1, tip, s.tp_r * 0.8f, s.tp_r * 0.8f));
    }
    // Spinous process from the meeting of the laminae, backwards and down.
    Vec3 s0 = v3(0, -0.001f, zc + s.canal_d + s.lam * 0.5f);
    // sp_drop is a slope, not a distance: 0.12 in the lumbar region points about 7 degrees down,
    // 1.05 at T6 about 46. Normalizing keeps sp_len the true length of the process.
    Vec3 dir = v3(0, -s.sp_drop, 1).normalized();
    Vec3 tip = s0 + dir * s.sp_len;
    if (lumbar) {
        // The larger radius lies along y, giving a tall, thin blade instead of the rounder spine
        // of the other regions.
        parts.push_back(tube({{s0, 0.0075f, 0.0032f, v3(0, 1, 0)}, {tip, 0.0085f, 0.0035f, v3(0, 1, 0)}}, 0.002f));
    } else {
        parts.push_back(
            tube({{s0, s.sp_r * 1.6f, s.sp_r, v3(0, 1, 0)}, {tip, s.sp_r * 1.1f, s.sp_r * 0.9f, v3(0, 1, 0)}}, 0.002f));
    }
    // C7 is index 6 and keeps a single tip.
    if (cervical && i < 6)  // split tip of the neck's spines
        for (float sx : {-1.0f, 1.0f}) parts.push_back(sphere(tip + v3(sx * 0.0028f, -0.0005f, 0), s.sp_r * 1.05f));
    if (i == 1)  // C2: the dens rises into the ring of C1
        parts.push_back(capsule(v3(0, s.bh, -0.0008f), v3(0, s.bh + 0.0135f, -0.0015f), 0.0052f, 0.0042f));
    // The holes are cut after this step, because the fillets and the bars meeting here would
    // otherwise intrude on them.
    ShapePtr shape = blend(parts, 0.0022f);
    // Keep the vertebral foramen open.
    shape = subtract(shape, disc(v3(0, 0, zc), s.canal_w * 0.78f, s.canal_d * 0.8f, 0.03f, 0.001f), 0.0015f);
    if (cervical)
        for (float sx : {-1.0f, 1.0f})  // transverse foramina
            shape = subtract(shape,
                             capsule(v3(sx * (s.bw + 0.0045f), -0.01f, s.bd * 0.25f),
                                     v3(sx * (s.bw + 0.0045f), 0.01f, s.bd * 0.25f), 0.0022f),
                             0.0008f);
    return shape;
}

// ---- Ribs ----

struct RibRow {
    float a;       // greatest half width of the rib's curve
    float drop;    // how far the front end lies below the head
    float xa, za;  // front end
};
constexpr RibRow kRibs[12] = {
    {0.058f, 0.038f, 0.040f, -0.058f}, {0.085f, 0.050f, 0.052f, -0.075f}, {0.104f, 0.062f, 0.062f, -0.085f},
    {0.117f, 0.074f, 0.068f, -0.090f}, {0.126f, 0.086f, 0.074f, -0.092f}, {0.132f, 0.098f, 0.080f, -0.090f},
    {0.136f, 0.110f, 0.086f, -0.085f}, {0.138f, 0.122f, 0.094f, -0.075f}, {0.138f, 0.132f, 0.102f, -0.062f},
    {0.135f, 0.140f, 0.110f, -0.045f}, {0.127f, 0.110f, 0.122f, -0.005f}, {0.104f, 0.080f, 0.100f, 0.035f},
};

// Turns local left, up and back offsets into body coordinates. `up` and `back` lie in the midline
// plane, so the cross product is +x and a local x passes through unchanged.
Vec3 level_point(const Level& l, Vec3 local) {
    Vec3 x = Vec3::cross(l.up, l.back);
    return l.centre + x * local.x + l.up * local.y + l.back * local.z;
}

// The rib's course from head to front end, with the cross-section at each point.
std::vector<TubePoint> rib_path(int n) {
    // n must be 1 to 12; nothing checks it here. Rib 1 uses row 7 of the spine, T1, and rib 12
    // uses row 18, T12.
    const RibRow& r = kRibs[n - 1];
    const Level& lv = spine_levels()[size_t(6 + n)];
    VertebraShape vs = vertebra_shape(size_t(6 + n));
    float yh = lv.centre.y + 0.006f;
    Vec3 head = level_point(lv, v3(vs.bw + 0.0025f, 0.005f, vs.bd * 0.45f));
    // Built from the same tp_len and tp_back as the vertebra's transverse process, so the rib
    // keeps resting near its tip when the proportions change.
    Vec3 tubercle = level_point(lv, v3(vs.tp_len * 0.92f, 0.002f, vs.bd + vs.tp_back - 0.001f));
    Vec3 angle = tubercle + v3(0.018f + 0.0015f * float(n), -0.006f, 0.006f);
    std::vector<TubePoint> pts;
    pts.push_back({head, 0.0045f, 0.0042f, v3(0, 1, 0)});
    pts.push_back({(head + tubercle) * 0.5f + v3(0, 0.001f, 0), 0.0038f, 0.0032f, v3(0, 1, 0)});
    pts.push_back({tubercle, 0.0052f, 0.0038f, v3(0, 1, 0)});

    float a = r.a;
    // The rest of the rib is an elliptical arc in plan, with t = 0 at the back and pi at the
    // front. The limit keeps the start on the rear part of the arc; it takes effect for rib 1,
    // where 0.0499 is cut to 0.0464.
    float xb = std::min(angle.x, a * 0.8f);
    float tb = std::asin(xb / a);
    // Subtracting from pi picks the solution on the front half of the ellipse. Rib 5, for
    // instance, runs from about 25 to 144 degrees.
    float tf = kPi - std::asin(std::min(r.xa / a, 0.999f));
    float zb = angle.z;
    // Solves for the depth b and centre cz so that the arc passes through zb at tb and r.za at tf.
    // The two limits above keep the cosines apart, so the divisor stays positive.
    float b = (zb - r.za) / (std::cos(tb) - std::cos(tf));
    float cz = zb - b * std::cos(tb);
    bool floating = n >= 11;
    const int steps = 14;
    for (int k = 0; k <= steps; ++k) {
        float s = float(k) / float(steps);
        float t = mix(tb, tf, s);
        // Falls gently at first and more steeply towards the front: halfway along, s * (0.55 +
        // 0.45 * s) is 0.39. At s = 1 the terms add up to yh - r.drop, and the sine adds a sag
        // that vanishes at both ends.
        float y = yh - 0.006f - (r.drop - 0.006f) * (s * (0.55f + 0.45f * s)) - 0.005f * std::sin(kPi * s);
        Vec3 p{a * std::sin(t), y, cz + b * std::cos(t)};
        // The outward normal of the ellipse, which differs from the direction to its centre
        // wherever a and b differ.
        Vec3 radial = v3(std::sin(t) / a, 0, std::cos(t) / b).normalized();
        // The first rib lies almost flat, its broad faces up and down; the others stand up
        // along the chest wall.
        float upright = n == 1 ? 0.0f : (n == 2 ? 0.55f : 1.0f);
        Vec3 up = (radial * (1 - upright) + v3(0, 1, 0) * upright).normalized();
        // Ribs 11 and 12 thin out to a free tip; the others widen slightly towards their
        // cartilage.
        float ra = floating ? mix(0.0062f, 0.0028f, s * s) : mix(0.0062f, 0.0072f, s);
        float rb = floating ? mix(0.0026f, 0.0018f, s) : 0.0026f;
        if (n == 1) ra = mix(0.0068f, 0.0078f, s), rb = 0.0026f;
        if (n == 12) ra *= 0.85f;
        pts.push_back({p, ra, rb, up});
    }
    // Ordered from head to front end. rib_left() takes the first point as the head, and
    // costal_cartilages() reads the last two for the rib's end and direction.
    return pts;
}

}  // namespace

const std::vector<Level>& spine_levels() {
    // Built on the first call and kept until the program ends, so references to the levels remain
    // valid.
    static const std::vector<Level> levels = make_levels();
    return levels;
}

// Names must match the table exactly, such as "T4"; anything else throws.
const Level& spine_level(const std::string& name) {
    for (const Level& l : spine_levels())
        if (l.name == name) return l;
    throw std::invalid_argument("no vertebra " + name);
}

// Returns the middle of the canal in body coordinates, repeating the offsets used by atlas_ring()
// and typical_vertebra() instead of measuring the finished shape.
Vec3 canal_centre(const std::string& name) {
    const std::vector<Level>& levels = spine_levels();
    for (size_t i = 0; i < levels.size(); ++i) {
        if (levels[i].name != name) continue;
        if (i == 0) return level_point(levels[i], v3(0, 0, 0.0095f));
        VertebraShape s = vertebra_shape(i);
        return level_point(levels[i], v3(0, 0, s.bd + s.canal_d * 0.9f));
    }
    throw std::invalid_argument("no vertebra " + name);
}

ShapePtr vertebra(const std::string& name) {
    const std::vector<Level>& levels = spine_levels();
    size_t i = 0;
    while (i < levels.size() && levels[i].name != name) ++i;
    if (i == levels.size()) throw std::invalid_argument("no vertebra " + name);
    const Level& l = levels[i];
    ShapePtr local = i == 0 ? atlas_ring() : typical_vertebra(i);
    // The bone was modelled around the origin; this turns its axes to left, up and back of the
    // level and moves it to the body centre.
    return placed(local, l.centre, frame(Vec3::cross(l.up, l.back), l.up, l.back));
}

ShapePtr rib_left(int n) {
    std::vector<TubePoint> pts = rib_path(n);
    std::vector<ShapePtr> parts{tube(pts, 0.003f)};
    // Relies on the head being the first point of the path.
    parts.push_back(ellipsoid(pts[0].p, v3(0.0048f, 0.0052f, 0.0045f)));  // head
    return blend(parts, 0.002f);
}

ShapePtr sternum() {
    // The sternum leans forward as it descends, 0.16 per unit of height. costal_cartilages() has
    // its own copy of this line, and the two must agree for the cartilages to meet the bone.
    auto z_at = [](float y) { return -0.073f - (1.435f - y) * 0.16f; };
    struct Row {
        float y, half_width, half_thickness;
    };
    const Row rows[] = {{1.430f, 0.026f, 0.0058f},  {1.415f, 0.027f, 0.0062f},  {1.398f, 0.021f, 0.0058f},
                        {1.386f, 0.0145f, 0.0052f}, {1.350f, 0.0150f, 0.0055f}, {1.300f, 0.0170f, 0.0055f},
                        {1.265f, 0.0150f, 0.0052f}, {1.246f, 0.0110f, 0.0048f}, {1.236f, 0.0065f, 0.0032f},
                        {1.218f, 0.0040f, 0.0022f}};
    std::vector<TubePoint> pts;
    // With `up` along x the first radius is the half width and the second the front-to-back half
    // thickness.
    for (const Row& r : rows) pts.push_back({v3(0, r.y, z_at(r.y)), r.half_width, r.half_thickness, v3(1, 0, 0)});
    ShapePtr s = tube(pts, 0.003f);
    // The ball's lowest point is at 1.4395 - 0.0085 = 1.431, just above the first row, so only the
    // upper edge is hollowed.
    s = subtract(s, sphere(v3(0, 1.4395f, z_at(1.4395f)), 0.0085f), 0.002f);  // jugular notch
    return s;
}

ShapePtr costal_cartilages() {
    auto z_st = [](float y) { return -0.073f - (1.435f - y) * 0.16f; };
    auto bezier = [](Vec3 a, Vec3 b, Vec3 c, Vec3 d, float t) {
        float u = 1 - t;
        return a * (u * u * u) + b * (3 * u * u * t) + c * (3 * u * t * t) + d * (t * t * t);
    };
    const float sternal_y[7] = {1.420f, 1.386f, 1.352f, 1.320f, 1.292f, 1.268f, 1.250f};
    std::vector<ShapePtr> left;
    // Indexed by rib number, so slot 0 stays empty. Ribs must be handled in ascending order,
    // because 8 to 10 read the path of the one before.
    std::vector<std::vector<Vec3>> paths(11);
    for (int n = 1; n <= 10; ++n) {
        std::vector<TubePoint> rib = rib_path(n);
        Vec3 e = rib.back().p;
        Vec3 d = (rib.back().p - rib[rib.size() - 2].p).normalized();
        // Starts 4 mm back inside the rib so that the two overlap, and leaves along the rib's own
        // direction so there is no kink.
        Vec3 p0 = e - d * 0.004f, p1, p2, p3;
        if (n <= 7) {
            // Ends a little inside the sternum's edge: for rib 2, 0.0135 against a half width of
            // 0.0145 at the same height.
            float half = n == 1 ? 0.021f : 0.0135f;
            p3 = v3(half, sternal_y[n - 1], z_st(sternal_y[n - 1]) + 0.0005f);
            float len = (p3 - p0).length();
            p1 = p0 + d * (0.45f * len);
            p2 = p3 + v3(0.35f * len, 0, 0.06f * len);  // meets the sternum from the side
        } else {
            // Ribs 8 to 10 reach up to the cartilage above, building the costal margin.
            const std::vector<Vec3>& above = paths[size_t(n - 1)];
            // A path has 11 points, so 11 * 5 / 8 gives index 6, the point 0.6 along the curve
            // parameter of the cartilage above.
            p3 = above[above.size() * 5 / 8];
            float len = (p3 - p0).length();
            p1 = p0 + d * (0.35f * len);
            // Points 4 and 8 of the upper path give its local direction. Placing p2 back along it
            // makes this cartilage merge in the direction the upper one is running.
            p2 = p3 + (above[above.size() * 5 / 8 - 2] - above[above.size() * 5 / 8 + 2]).normalized() * (0.3f * len);
        }
        std::vector<Vec3> path;
        // The number of steps is tied to the indices above: a much shorter path would put the +2
        // and -2 neighbours out of range.
        for (int k = 0; k <= 10; ++k) path.push_back(bezier(p0, p1, p2, p3, float(k) / 10.0f));
        paths[size_t(n)] = path;
        std::vector<TubePoint> pts;
        float ra = n == 1 ? 0.0075f : 0.0058f, rb = 0.0034f;
        for (size_t k = 0; k < path.size(); ++k) {
            float t = float(k) / float(path.size() - 1);
            // For rib 1 this is a horizontal direction across the cartilage, so it lies flat like
            // the rib it continues.
            Vec3 up = n == 1 ? Vec3::cross(d, v3(0, 1, 0)).normalized() : v3(0, 1, 0);
            float taper = n >= 8 ? 1.0f - 0.3f * t : 1.0f - 0.1f * t;
            pts.push_back({path[k], ra * taper, rb, up});
        }
        left.push_back(tube(pts, 0.003f));
    }
    ShapePtr one = blend(left, 0.002f);
    // Only the left side is computed; the right is its mirror image, joined without a fillet.
    return blend({one, mirror_x(one)}, 0);
}

ShapePtr sacrum() {
    std::vector<ShapePtr> parts;
    // A curved wedge, concave in front, narrowing from the base to the apex.
    struct Row {
        float y, z, half_width, half_thickness;
    };
    const Row rows[] = {{0.978f, 0.030f, 0.024f, 0.012f},  {0.962f, 0.038f, 0.047f, 0.015f},
                        {0.935f, 0.050f, 0.042f, 0.013f},  {0.905f, 0.061f, 0.031f, 0.010f},
                        {0.882f, 0.067f, 0.020f, 0.0075f}, {0.868f, 0.069f, 0.011f, 0.0055f}};
    std::vector<TubePoint> pts;
    for (const Row& r : rows) pts.push_back({v3(0, r.y, r.z), r.half_width, r.half_thickness, v3(1, 0, 0)});
    parts.push_back(tube(pts, 0.003f));
    // The base that faces L5, tilted so that its upper surface looks up and forwards.
    parts.push_back(disc(v3(0, 0.970f, 0.030f), 0.024f, 0.0165f, 0.009f, 0.003f, align_y(v3(0, 1, -0.35f))));
    for (float sx : {-1.0f, 1.0f}) {
        parts.push_back(ellipsoid(v3(sx * 0.034f, 0.968f, 0.040f), v3(0.02f, 0.011f, 0.016f)));   // ala
        parts.push_back(ellipsoid(v3(sx * 0.046f, 0.948f, 0.052f), v3(0.008f, 0.02f, 0.012f)));   // auricular surface
        parts.push_back(ellipsoid(v3(sx * 0.011f, 0.982f, 0.052f), v3(0.004f, 0.005f, 0.004f)));  // superior facet
    }
    parts.push_back(tube({{v3(0, 0.955f, 0.060f), 0.0025f}, {v3(0, 0.90f, 0.072f), 0.0022f}}, 0.003f));  // median crest
    ShapePtr s = blend(parts, 0.004f);
    // Sacral canal and the four pairs of front foramina.
    s = subtract(s,
                 tube({{v3(0, 0.99f, 0.046f), 0.0065f, 0.004f, v3(1, 0, 0)},
                       {v3(0, 0.94f, 0.058f), 0.005f, 0.003f, v3(1, 0, 0)}}),
                 0.001f);
    const float fy[4] = {0.952f, 0.930f, 0.908f, 0.889f};
    for (int k = 0; k < 4; ++k)
        for (float sx : {-1.0f, 1.0f}) {
            float y = fy[k];
            float z = 0.038f + (0.978f - y) * 0.28f;
            s = subtract(s,
                         sphere(v3(sx * (0.0155f - 0.0015f * float(k)), y, z - 0.008f), 0.0038f - 0.0003f * float(k)),
                         0.0015f);
        }
    return s;
}

ShapePtr coccyx() {
    std::vector<ShapePtr> parts;
    const Vec3 c[4] = {v3(0, 0.861f, 0.0695f), v3(0, 0.853f, 0.0675f), v3(0, 0.8465f, 0.064f), v3(0, 0.841f, 0.060f)};
    const float w[4] = {0.0095f, 0.0065f, 0.0048f, 0.0034f};
    // The first two centres are 8 mm apart in height but their half heights add up to only 7.6 mm,
    // so the join rests on the blend below.
    for (int k = 0; k < 4; ++k) parts.push_back(ellipsoid(c[k], v3(w[k], 0.0038f, w[k] * 0.55f)));
    return blend(parts, 0.0025f);
}

ShapePtr hyoid() {
    // A horseshoe open to the back, listed from the right tip through the front to the left. Both
    // sides are written out, so a change to one needs the same change to the other.
    std::vector<TubePoint> pts = {{v3(-0.021f, 1.523f, -0.008f), 0.0016f},
                                  {v3(-0.017f, 1.519f, -0.022f), 0.0019f},
                                  {v3(-0.009f, 1.515f, -0.033f), 0.0024f, 0.0032f, v3(0, 1, 0)},
                                  {v3(0, 1.514f, -0.036f), 0.0026f, 0.0036f, v3(0, 1, 0)},
                                  {v3(0.009f, 1.515f, -0.033f), 0.0024f, 0.0032f, v3(0, 1, 0)},
                                  {v3(0.017f, 1.519f, -0.022f), 0.0019f},
                                  {v3(0.021f, 1.523f, -0.008f), 0.0016f}};
    std::vector<ShapePtr> parts{tube(pts, 0.002f)};
    // Small knobs, wider than the 0.0016 tube ends they sit on; their centres repeat the first and
    // last points above.
    for (float sx : {-1.0f, 1.0f}) parts.push_back(sphere(v3(sx * 0.021f, 1.523f, -0.008f), 0.0022f));
    return blend(parts, 0.0015f);
}

}  // namespace anatomy
