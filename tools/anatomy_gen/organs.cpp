// Organs of the head, neck, chest, abdomen and pelvis.
#include <cmath>

#include "tools/anatomy_gen/builders.hpp"

namespace anatomy {

namespace {

constexpr float kPi = engine::kPi;

// A narrow groove cut into the surface along a plane, `depth` deep: how lobes show. Its lips
// are rounded over `round`, and it is never narrower than that, so that the mesher's cells
// resolve it as one smooth furrow rather than a ragged crack.
ShapePtr groove(ShapePtr s, Vec3 point, Vec3 normal, float width, float depth, float round, ShapePtr limit = nullptr) {
    Vec3 n = normal.normalized();
    Box b = s->bounds();
    width = std::max(width, round);
    return field(
        [s, point, n, width, depth, round, limit](Vec3 p) {
            float d = s->eval(p);
            float g = -smin(-(std::fabs(Vec3::dot(p - point, n)) - width), d + depth, round);
            if (limit) g = std::max(g, limit->eval(p));
            return -smin(-d, g, round);
        },
        b);
}

// Uniform Catmull-Rom resampling of a path, `step` apart.
std::vector<Vec3> resample(const std::vector<Vec3>& pts, float step) {
    std::vector<Vec3> out;
    size_t n = pts.size();
    auto at = [&](long i) { return pts[size_t(std::clamp(i, 0L, long(n) - 1))]; };
    for (size_t i = 0; i + 1 < n; ++i) {
        Vec3 p0 = at(long(i) - 1), p1 = pts[i], p2 = pts[i + 1], p3 = at(long(i) + 2);
        int steps = std::max(1, int(std::ceil((p2 - p1).length() / step)));
        for (int s = 0; s < steps; ++s) {
            float t = float(s) / float(steps), t2 = t * t, t3 = t2 * t;
            out.push_back((p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
                           (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
                          0.5f);
        }
    }
    out.push_back(pts.back());
    return out;
}

float mix(float a, float b, float t) { return a + (b - a) * t; }

float gyroid(Vec3 p) {
    return std::sin(p.x) * std::cos(p.y) + std::sin(p.y) * std::cos(p.z) + std::sin(p.z) * std::cos(p.x);
}

}  // namespace

// ---- Nervous system ----

ShapePtr brain() {
    std::vector<ShapePtr> cerebrum;
    for (float sx : {-1.0f, 1.0f}) {
        cerebrum.push_back(ellipsoid(v3(sx * 0.030f, 1.674f, 0.012f), v3(0.034f, 0.049f, 0.081f)));
        cerebrum.push_back(ellipsoid(v3(sx * 0.032f, 1.664f, -0.032f), v3(0.026f, 0.034f, 0.042f)));  // frontal lobe
        cerebrum.push_back(ellipsoid(v3(sx * 0.040f, 1.633f, -0.004f), v3(0.017f, 0.019f, 0.034f)));  // temporal lobe
        cerebrum.push_back(ellipsoid(v3(sx * 0.030f, 1.655f, 0.058f), v3(0.028f, 0.038f, 0.032f)));   // occipital lobe
    }
    ShapePtr c = blend(cerebrum, 0.012f);
    // The longitudinal fissure between the hemispheres.
    c = subtract(c,
                 field([](Vec3 p) { return std::max(std::fabs(p.x) - 0.0012f, 1.655f - p.y); },
                       Box{v3(-0.002f, 1.64f, -0.1f), v3(0.002f, 1.75f, 0.11f)}),
                 0.002f);
    // Folded cortex: narrow sulci along the zero set of a gyroid.
    const float freq = 2 * kPi / 0.024f, amp = 0.0022f;
    c = displace(
        c,
        [freq, amp](Vec3 p) {
            float g = std::fabs(gyroid(p * freq)) / 0.55f;
            float t = std::max(0.0f, 1.0f - g);
            return amp * t * t;
        },
        amp, amp * freq * 2.5f * 2.0f / 0.55f);
    // Cerebellum with its fine parallel folia, and the brainstem.
    std::vector<ShapePtr> hind;
    for (float sx : {-1.0f, 1.0f})
        hind.push_back(ellipsoid(v3(sx * 0.022f, 1.6165f, 0.054f), v3(0.025f, 0.019f, 0.025f)));
    ShapePtr cb = blend(hind, 0.01f);
    const float ffreq = 2 * kPi / 0.0045f, famp = 0.0007f;
    cb = displace(
        cb, [ffreq, famp](Vec3 p) { return famp * std::fabs(std::sin((p.y + 0.4f * p.z) * ffreq)); }, famp,
        famp * ffreq * 1.1f);
    ShapePtr stem =
        round_tube({v3(0, 1.640f, 0.008f), v3(0, 1.612f, 0.018f), v3(0, 1.588f, 0.024f)}, {0.0135f, 0.0115f, 0.0095f});
    return blend({c, cb, stem}, 0.006f);
}

ShapePtr spinal_cord() {
    std::vector<TubePoint> pts;
    pts.push_back({v3(0, 1.592f, 0.024f), 0.0072f, 0.0058f, v3(1, 0, 0)});
    for (const Level& l : spine_levels()) {
        Vec3 c = canal_centre(l.name);
        float ra = 0.0048f, rb = 0.0040f;
        if (l.name[0] == 'C') ra = 0.0068f, rb = 0.0046f;                    // cervical enlargement
        if (l.name == "T11" || l.name == "T12") ra = 0.0055f, rb = 0.0045f;  // lumbar enlargement
        if (l.name == "L1") ra = 0.0030f, rb = 0.0028f;                      // conus medullaris
        if (l.name == "L2") ra = rb = 0.0010f;
        pts.push_back({c, ra, rb, v3(1, 0, 0)});
        if (l.name == "L2") break;
    }
    return tube(pts, 0.003f);
}

// ---- Heart and great vessels ----

ShapePtr heart() {
    const Vec3 base = v3(0.0f, 1.298f, -0.022f), apex = v3(0.068f, 1.215f, -0.072f);
    Vec3 axis = (apex - base).normalized();
    Vec3 side = Vec3::cross(axis, v3(0, 0, 1)).normalized();
    Vec3 front = Vec3::cross(side, axis);
    Quat q = frame(side, axis, front);
    std::vector<ShapePtr> p;
    p.push_back(ellipsoid(Vec3::lerp(base, apex, 0.45f), v3(0.041f, 0.056f, 0.034f), q));  // ventricles
    p.push_back(capsule(Vec3::lerp(base, apex, 0.30f), Vec3::lerp(base, apex, 0.93f), 0.034f, 0.011f));
    p.push_back(ellipsoid(v3(-0.004f, 1.262f, -0.058f), v3(0.032f, 0.030f, 0.021f)));  // right ventricle
    p.push_back(ellipsoid(v3(-0.036f, 1.285f, -0.029f), v3(0.021f, 0.026f, 0.022f)));  // right atrium
    p.push_back(ellipsoid(v3(-0.026f, 1.306f, -0.050f), v3(0.012f, 0.008f, 0.010f)));  // right auricle
    p.push_back(ellipsoid(v3(0.012f, 1.300f, 0.002f), v3(0.030f, 0.018f, 0.019f)));    // left atrium
    p.push_back(ellipsoid(v3(0.039f, 1.299f, -0.038f), v3(0.012f, 0.008f, 0.010f)));   // left auricle
    // The great vessels' roots, kept inside the vessels that continue them so that their
    // surfaces never run alongside one another.
    p.push_back(capsule(v3(0.002f, 1.290f, -0.035f), v3(-0.001f, 1.318f, -0.0345f), 0.0106f));  // ascending aorta
    p.push_back(capsule(v3(0.017f, 1.288f, -0.058f), v3(0.020f, 1.335f, -0.039f), 0.0118f));    // pulmonary trunk
    p.push_back(capsule(v3(0.020f, 1.335f, -0.036f), v3(0.046f, 1.334f, -0.010f), 0.0078f));    // left pulmonary artery
    p.push_back(capsule(v3(0.016f, 1.331f, -0.030f), v3(-0.034f, 1.327f, -0.006f), 0.0078f));  // right pulmonary artery
    p.push_back(capsule(v3(-0.029f, 1.290f, -0.022f), v3(-0.0235f, 1.345f, -0.020f), 0.0068f));  // superior vena cava
    p.push_back(capsule(v3(-0.030f, 1.258f, -0.006f), v3(-0.028f, 1.226f, 0.000f), 0.0108f));    // inferior vena cava
    for (Vec3 e : {v3(0.046f, 1.311f, 0.012f), v3(0.046f, 1.290f, 0.013f), v3(-0.020f, 1.311f, 0.014f),
                   v3(-0.020f, 1.290f, 0.014f)})
        p.push_back(capsule(v3(0.012f, 1.300f, 0.004f), e, 0.0055f));  // pulmonary veins
    ShapePtr s = blend(p, 0.008f);
    // Grooves between the chambers on the front surface.
    s = subtract(s,
                 round_tube({v3(0.014f, 1.300f, -0.074f), v3(0.034f, 1.268f, -0.086f), v3(0.062f, 1.228f, -0.083f)},
                            {0.0024f, 0.0026f, 0.0022f}),
                 0.002f);
    s = subtract(s,
                 round_tube({v3(-0.030f, 1.305f, -0.055f), v3(-0.020f, 1.262f, -0.068f), v3(0.008f, 1.228f, -0.060f)},
                            {0.0022f, 0.0024f, 0.002f}),
                 0.002f);
    return s;
}

// The aorta from its root to its division, with the coeliac trunk. The arch's branches and the
// renal and common iliac arteries are parts of their own (content/parts/male_vessels.json) that
// start inside it.
ShapePtr aorta() {
    std::vector<ShapePtr> p;
    p.push_back(round_tube(
        {v3(0.002f, 1.292f, -0.035f), v3(-0.004f, 1.335f, -0.034f), v3(-0.002f, 1.366f, -0.024f),
         v3(0.008f, 1.379f, -0.002f), v3(0.020f, 1.369f, 0.022f), v3(0.025f, 1.342f, 0.034f),
         v3(0.023f, 1.280f, 0.035f), v3(0.016f, 1.200f, 0.030f), v3(0.011f, 1.150f, 0.016f),
         v3(0.008f, 1.100f, -0.004f), v3(0.005f, 1.050f, -0.012f), v3(0.002f, 1.020f, -0.012f)},
        {0.0146f, 0.0130f, 0.0122f, 0.0118f, 0.0112f, 0.0108f, 0.0102f, 0.0098f, 0.0094f, 0.0090f, 0.0085f, 0.0082f}));
    p.push_back(round_tube({v3(0.004f, 1.140f, 0.010f), v3(0.006f, 1.145f, -0.010f), v3(0.008f, 1.138f, -0.028f)},
                           {0.0038f, 0.0036f, 0.0032f}));  // coeliac trunk
    return blend(p, 0.003f);
}

// ---- Respiratory system ----

ShapePtr larynx() {
    std::vector<ShapePtr> p;
    for (float sx : {-1.0f, 1.0f}) {
        Vec3 top = v3(0, 1.516f, -0.047f), bottom = v3(0, 1.492f, -0.043f);
        Vec3 back_top = v3(sx * 0.021f, 1.519f, -0.025f), back_bottom = v3(sx * 0.019f, 1.489f, -0.027f);
        p.push_back(plate(top, bottom, back_top, 0.0016f));
        p.push_back(plate(bottom, back_bottom, back_top, 0.0016f));
        p.push_back(capsule(back_top, back_top + v3(0, 0.013f, 0.003f), 0.0018f, 0.0014f));      // superior horn
        p.push_back(capsule(back_bottom, back_bottom + v3(-sx * 0.002f, -0.008f, 0), 0.0017f));  // inferior horn
    }
    ShapePtr thyroid = subtract(blend(p, 0.001f), sphere(v3(0, 1.522f, -0.048f), 0.0048f), 0.001f);
    std::vector<TubePoint> ring;
    for (int k = 0; k <= 24; ++k) {
        float a = 2 * kPi * float(k) / 24.0f;
        ring.push_back({v3(0.0115f * std::sin(a), 1.478f + 0.004f * (1 + std::cos(a)), -0.030f - 0.0115f * std::cos(a)),
                        0.0026f, 0.0022f, v3(0, 1, 0)});
    }
    ShapePtr cricoid =
        blend({tube(ring, 0.002f), ellipsoid(v3(0, 1.485f, -0.0195f), v3(0.009f, 0.010f, 0.0028f))}, 0.002f);
    ShapePtr epiglottis =
        ellipsoid(v3(0, 1.526f, -0.034f), v3(0.0085f, 0.014f, 0.0018f), Quat::angle_axis(-15, {1, 0, 0}));
    return blend({thyroid, cricoid, epiglottis}, 0.0015f);
}

ShapePtr trachea() {
    ShapePtr pipe = round_tube(
        {v3(0, 1.474f, -0.029f), v3(0, 1.420f, -0.018f), v3(0.001f, 1.370f, -0.006f), v3(0.003f, 1.334f, 0.004f)},
        {0.0088f, 0.0092f, 0.0095f, 0.0095f});
    // Cartilage rings.
    const float period = 0.0042f, amp = 0.0007f;
    pipe = displace(
        pipe, [period, amp](Vec3 p) { return -amp * (0.5f + 0.5f * std::cos(2 * kPi * p.y / period)); }, amp,
        amp * kPi / period * 2.0f);
    std::vector<ShapePtr> p{pipe};
    p.push_back(round_tube({v3(0.001f, 1.337f, 0.003f), v3(-0.026f, 1.313f, 0.008f), v3(-0.044f, 1.297f, 0.010f)},
                           {0.0072f, 0.0068f, 0.0058f}));  // right main bronchus, shorter and steeper
    p.push_back(round_tube({v3(0.005f, 1.337f, 0.003f), v3(0.032f, 1.318f, 0.012f), v3(0.052f, 1.296f, 0.016f)},
                           {0.0066f, 0.0062f, 0.0054f}));  // left main bronchus
    return blend(p, 0.003f);
}

ShapePtr lung(bool left) {
    float sx = left ? 1.0f : -1.0f;
    std::vector<ShapePtr> p;
    p.push_back(ellipsoid(v3(sx * 0.052f, 1.400f, 0.008f), v3(0.034f, 0.068f, 0.050f)));   // upper part, to the apex
    p.push_back(ellipsoid(v3(sx * 0.074f, 1.250f, -0.002f), v3(0.060f, 0.118f, 0.088f)));  // main body
    p.push_back(ellipsoid(v3(sx * 0.070f, 1.215f, 0.040f), v3(0.050f, 0.100f, 0.046f)));   // back, deepest part
    p.push_back(ellipsoid(v3(sx * 0.084f, 1.205f, -0.004f), v3(0.052f, 0.065f, 0.084f)));  // broad base
    ShapePtr s = blend(p, 0.04f);
    // Keep within the ribs.
    s = intersect(s, ellipsoid(v3(0, 1.225f, 0.002f), v3(0.127f, 0.255f, 0.090f)), 0.012f);
    float dome = left ? 1.168f : 1.180f;
    s = subtract(s, sphere(v3(sx * 0.075f, dome - 0.135f, -0.012f), 0.135f), 0.02f);              // diaphragm
    s = subtract(s, ellipsoid(v3(0.003f, 1.330f, -0.025f), v3(0.026f, 0.160f, 0.070f)), 0.015f);  // mediastinum
    s = subtract(s, capsule(v3(0, 1.48f, 0.045f), v3(0, 1.13f, 0.040f), 0.030f), 0.012f);         // spine
    s = subtract(s, ellipsoid(v3(0.030f, 1.252f, -0.046f), v3(0.064f, 0.056f, 0.052f)), 0.012f);  // heart
    if (left) {
        s = subtract(s, ellipsoid(v3(0.058f, 1.235f, -0.085f), v3(0.026f, 0.030f, 0.030f)), 0.01f);  // cardiac notch
        s = subtract(s, capsule(v3(0.020f, 1.37f, 0.030f), v3(0.024f, 1.15f, 0.036f), 0.0135f),
                     0.006f);  // aortic groove
    }
    // Fissures between the lobes.
    Vec3 oblique_n = v3(0, 0.15f, -0.21f);
    Vec3 oblique_p = v3(0, 1.30f, 0.0f);
    s = groove(s, oblique_p, oblique_n, 0.0012f, 0.018f, 0.0035f);
    if (!left) {
        ShapePtr front_part = half_space(oblique_p, oblique_n * -1.0f);
        s = groove(s, v3(0, 1.322f, 0), v3(0, 1, 0.12f), 0.0012f, 0.014f, 0.0035f, front_part);
    }
    return s;
}

// ---- Digestive system ----

ShapePtr oesophagus() {
    return tube({{v3(0, 1.480f, -0.010f), 0.0075f, 0.0060f, v3(1, 0, 0)},
                 {v3(0.002f, 1.420f, 0.003f), 0.0078f, 0.0058f, v3(1, 0, 0)},
                 {v3(0.008f, 1.330f, 0.018f), 0.0078f, 0.0060f, v3(1, 0, 0)},
                 {v3(0.012f, 1.250f, 0.020f), 0.0080f, 0.0062f, v3(1, 0, 0)},
                 {v3(0.020f, 1.190f, 0.010f), 0.0082f, 0.0068f, v3(1, 0, 0)},
                 {v3(0.029f, 1.150f, 0.002f), 0.0090f, 0.0080f, v3(1, 0, 0)}},
                0.003f);
}

ShapePtr stomach() {
    std::vector<ShapePtr> p;
    p.push_back(round_tube({v3(0.029f, 1.152f, 0.002f), v3(0.055f, 1.140f, 0.010f), v3(0.082f, 1.100f, -0.008f),
                            v3(0.080f, 1.066f, -0.034f), v3(0.055f, 1.048f, -0.054f), v3(0.025f, 1.055f, -0.058f),
                            v3(-0.004f, 1.068f, -0.052f)},
                           {0.012f, 0.030f, 0.038f, 0.034f, 0.026f, 0.020f, 0.012f}, 0.003f));
    p.push_back(sphere(v3(0.062f, 1.140f, 0.016f), 0.030f));     // fundus
    p.push_back(sphere(v3(-0.006f, 1.068f, -0.052f), 0.0135f));  // pylorus
    return blend(p, 0.012f);
}

ShapePtr liver() {
    std::vector<ShapePtr> p;
    p.push_back(ellipsoid(v3(-0.060f, 1.124f, -0.004f), v3(0.086f, 0.058f, 0.076f)));  // right lobe
    p.push_back(ellipsoid(v3(0.028f, 1.150f, -0.046f), v3(0.064f, 0.030f, 0.044f),
                          Quat::angle_axis(-10, {0, 0, 1})));  // left lobe
    p.push_back(ellipsoid(v3(-0.012f, 1.140f, -0.030f), v3(0.05f, 0.045f, 0.05f)));
    ShapePtr s = blend(p, 0.03f);
    // The underside slopes up towards the left and the front edge is thin.
    s = intersect(s, half_space(v3(0, 1.095f, -0.03f), v3(0.30f, -1.0f, -0.55f)), 0.008f);
    s = subtract(s, capsule(v3(0, 1.20f, 0.045f), v3(0, 1.02f, 0.035f), 0.032f), 0.012f);        // spine and aorta
    s = subtract(s, ellipsoid(v3(0.055f, 1.095f, 0.020f), v3(0.040f, 0.040f, 0.040f)), 0.015f);  // stomach bed
    s = subtract(s, ellipsoid(v3(-0.072f, 1.052f, 0.045f), v3(0.032f, 0.040f, 0.022f)), 0.01f);  // right kidney
    // Falciform groove between the two lobes.
    s = groove(s, v3(-0.008f, 1.15f, -0.06f), v3(1, 0, 0.15f), 0.0015f, 0.005f, 0.0030f);
    return s;
}

ShapePtr gallbladder() {
    return round_tube({v3(-0.056f, 1.066f, -0.074f), v3(-0.049f, 1.082f, -0.060f), v3(-0.040f, 1.098f, -0.046f),
                       v3(-0.032f, 1.104f, -0.036f)},
                      {0.0125f, 0.0115f, 0.0075f, 0.0042f}, 0.003f);
}

ShapePtr pancreas() {
    ShapePtr s =
        blend({round_tube({v3(-0.032f, 1.050f, -0.012f), v3(-0.012f, 1.070f, -0.016f), v3(0.015f, 1.082f, -0.010f),
                           v3(0.045f, 1.092f, 0.008f), v3(0.072f, 1.104f, 0.030f), v3(0.088f, 1.112f, 0.044f)},
                          {0.016f, 0.0115f, 0.0105f, 0.0098f, 0.0085f, 0.0065f}, 0.003f),
               ellipsoid(v3(-0.030f, 1.040f, -0.010f), v3(0.014f, 0.016f, 0.012f))},
              0.008f);
    const float f = 2 * kPi / 0.011f, amp = 0.0009f;
    return displace(
        s, [f, amp](Vec3 p) { return amp * std::sin(p.x * f) * std::sin(p.y * f * 1.1f) * std::sin(p.z * f * 0.9f); },
        amp, amp * f * 1.8f);
}

ShapePtr spleen() {
    Quat q = Quat::angle_axis(28, {0, 0, 1}) * Quat::angle_axis(-25, {0, 1, 0});
    ShapePtr s = ellipsoid(v3(0.100f, 1.128f, 0.058f), v3(0.020f, 0.052f, 0.032f), q);
    return subtract(s, sphere(v3(0.072f, 1.126f, 0.040f), 0.022f), 0.012f);  // hilum, facing the stomach
}

ShapePtr small_intestine() {
    std::vector<ShapePtr> parts;
    const Vec3 core_c = v3(0.005f, 0.985f, -0.036f), core_r = v3(0.060f, 0.050f, 0.030f);
    parts.push_back(ellipsoid(core_c, core_r));
    // Duodenum: the C-shaped loop from the pylorus around the head of the pancreas.
    std::vector<Vec3> path = {v3(-0.006f, 1.068f, -0.050f), v3(-0.030f, 1.066f, -0.034f), v3(-0.044f, 1.046f, -0.020f),
                              v3(-0.040f, 1.024f, -0.012f), v3(-0.016f, 1.016f, -0.008f), v3(0.014f, 1.022f, -0.012f),
                              v3(0.032f, 1.034f, -0.024f)};
    // Jejunum and ileum: rows of coils across the front of the abdomen, ending at the caecum.
    const int rows = 5;
    for (int k = 0; k < rows; ++k) {
        float y0 = 1.027f - 0.021f * float(k);
        float fy = (y0 - core_c.y) / (core_r.y + 0.01f);
        float hw = 0.064f * std::sqrt(std::max(0.15f, 1 - fy * fy));
        bool to_right = k % 2 == 0;  // towards -x
        const int n = 10;
        for (int i = 0; i <= n; ++i) {
            float t = float(i) / float(n);
            float x = to_right ? mix(hw, -hw, t) : mix(-hw, hw, t);
            float y = y0 + 0.0055f * std::sin(x * 2 * kPi / 0.045f + float(k));
            float u = 1 - (x / core_r.x) * (x / core_r.x) - ((y - core_c.y) / core_r.y) * ((y - core_c.y) / core_r.y);
            float z = core_c.z - core_r.z * std::sqrt(std::max(u, 0.0f)) + 0.002f +
                      0.004f * std::cos(x * 2 * kPi / 0.03f + 2.0f * float(k));
            path.push_back(v3(x, y, z));
        }
    }
    path.push_back(v3(-0.062f, 0.944f, -0.040f));
    path.push_back(v3(-0.076f, 0.950f, -0.032f));  // ileocaecal junction
    std::vector<Vec3> fine = resample(path, 0.004f);
    std::vector<float> radii(fine.size(), 0.0112f);
    for (size_t i = 0; i < fine.size(); ++i) {
        float t = float(i) / float(fine.size() - 1);
        if (t < 0.08f) radii[i] = 0.0125f;  // duodenum
        radii[i] *= 1.0f - 0.12f * t;       // the ileum is narrower than the jejunum
    }
    // Where neighbouring loops press together the fillet is wide enough for the mesher's
    // cells to follow it as a smooth fold.
    parts.push_back(round_tube(fine, radii, 0.004f, 0.007f));
    return blend(parts, 0.008f);
}

ShapePtr large_intestine() {
    std::vector<Vec3> path = {v3(-0.078f, 0.930f, -0.028f), v3(-0.090f, 0.955f, -0.018f), v3(-0.096f, 1.000f, -0.004f),
                              v3(-0.096f, 1.050f, -0.006f), v3(-0.086f, 1.074f, -0.030f), v3(-0.058f, 1.058f, -0.070f),
                              v3(-0.020f, 1.040f, -0.080f), v3(0.020f, 1.042f, -0.080f),  v3(0.060f, 1.068f, -0.068f),
                              v3(0.094f, 1.104f, -0.030f),  v3(0.108f, 1.094f, 0.000f),   v3(0.110f, 1.040f, 0.014f),
                              v3(0.106f, 0.985f, 0.012f),   v3(0.096f, 0.948f, -0.004f),  v3(0.070f, 0.930f, -0.030f),
                              v3(0.035f, 0.935f, -0.038f),  v3(0.012f, 0.922f, -0.010f),  v3(0.004f, 0.905f, 0.030f),
                              v3(0.000f, 0.882f, 0.046f),   v3(0.000f, 0.862f, 0.042f),   v3(0.000f, 0.850f, 0.034f)};
    const float base[] = {0.034f, 0.030f, 0.028f, 0.027f, 0.026f, 0.025f, 0.024f, 0.024f, 0.024f, 0.024f, 0.023f,
                          0.021f, 0.020f, 0.019f, 0.018f, 0.017f, 0.016f, 0.017f, 0.021f, 0.017f, 0.010f};
    // Resample so that the radius can swell and narrow in the pouches of the colon.
    std::vector<Vec3> fine = resample(path, 0.0065f);
    std::vector<TubePoint> pts;
    float s = 0;
    size_t seg = 0;
    for (size_t i = 0; i < fine.size(); ++i) {
        if (i > 0) s += (fine[i] - fine[i - 1]).length();
        float t = float(i) / float(fine.size() - 1) * float(std::size(base) - 1);
        seg = std::min(size_t(t), std::size(base) - 2);
        float f = t - float(seg);
        float r = base[seg] + (base[seg + 1] - base[seg]) * f;
        r *= 0.72f;
        bool rectum = t > 17.5f;
        float pouch = rectum ? 1.0f : (i % 3 == 0 ? 0.84f : 1.0f);
        pts.push_back({fine[i], r * pouch});
    }
    std::vector<ShapePtr> parts{tube(pts, 0.004f)};
    parts.push_back(sphere(v3(-0.080f, 0.934f, -0.028f), 0.0158f));  // caecum
    parts.push_back(
        round_tube({v3(-0.074f, 0.925f, -0.030f), v3(-0.066f, 0.905f, -0.034f), v3(-0.054f, 0.895f, -0.030f)},
                   {0.0042f, 0.0038f, 0.0034f}));  // appendix
    return blend(parts, 0.005f);
}

// ---- Urinary system ----

ShapePtr kidney(bool left) {
    float sx = left ? 1.0f : -1.0f;
    Vec3 c = v3(sx * 0.070f, left ? 1.068f : 1.048f, 0.056f);
    Quat q = Quat::angle_axis(sx * -30, {0, 1, 0}) * Quat::angle_axis(sx * 12, {0, 0, 1});
    // Built upright around its centre, the outer border towards +x: a bean whose poles lean
    // towards the midline, broadest across, flattened from front to back.
    std::vector<TubePoint> line;
    const float v[] = {-0.046f, -0.030f, -0.012f, 0.0f, 0.012f, 0.030f, 0.046f};
    const float width[] = {0.0180f, 0.0235f, 0.0255f, 0.0255f, 0.0255f, 0.0240f, 0.0190f};
    const float thick[] = {0.0110f, 0.0138f, 0.0148f, 0.0150f, 0.0148f, 0.0140f, 0.0118f};
    for (int k = 0; k < 7; ++k) {
        float t = v[k] / 0.052f;
        line.push_back({v3(0.0075f * (1 - t * t), v[k], 0), width[k], thick[k], v3(1, 0, 0)});
    }
    ShapePtr bean = tube(line, 0.003f);
    // The hilum: a deep slit in the inner border where the vessels and the pelvis enter.
    bean = subtract(bean, ellipsoid(v3(-0.0225f, -0.002f, 0), v3(0.0120f, 0.0150f, 0.0078f)), 0.004f);
    // The renal pelvis filling the hilum and funnelling down into the ureter.
    ShapePtr pelvis = blend({ellipsoid(v3(-0.0150f, -0.004f, 0.001f), v3(0.0090f, 0.0085f, 0.0056f)),
                             capsule(v3(-0.0180f, -0.008f, 0.001f), v3(-0.0300f, -0.0175f, 0.002f), 0.0052f, 0.0030f)},
                            0.004f);
    ShapePtr local = blend({bean, pelvis}, 0.003f);
    return placed(left ? local : mirror_x(local), c, q);
}

ShapePtr ureter(bool left) {
    float sx = left ? 1.0f : -1.0f;
    float dy = left ? 0.0f : -0.020f;
    return round_tube(
        {v3(sx * 0.0480f, 1.0465f + dy, 0.0435f), v3(sx * 0.047f, 1.015f, 0.046f), v3(sx * 0.050f, 0.960f, 0.043f),
         v3(sx * 0.057f, 0.925f, 0.030f), v3(sx * 0.046f, 0.898f, 0.006f), v3(sx * 0.018f, 0.889f, -0.012f)},
        {0.0026f, 0.0022f, 0.0022f, 0.0023f, 0.0022f, 0.0021f}, 0.003f);
}

ShapePtr bladder() {
    ShapePtr s = blend({ellipsoid(v3(0, 0.900f, -0.028f), v3(0.038f, 0.029f, 0.032f)),
                        capsule(v3(0, 0.882f, -0.030f), v3(0, 0.866f, -0.034f), 0.0085f, 0.0055f)},
                       0.008f);
    return intersect(s, half_space(v3(0, 0.918f, -0.03f), v3(0, 1, -0.25f)), 0.01f);  // flattened top
}

}  // namespace anatomy
