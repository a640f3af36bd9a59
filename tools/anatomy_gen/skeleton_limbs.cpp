// Shoulder and pelvic girdles and the long bones of the limbs, left side (x > 0).
#include <cmath>

#include "tools/anatomy_gen/builders.hpp"

namespace anatomy {

namespace {

// Joint centres shared by neighbouring bones.
constexpr Vec3 kHumeralHead = v3(0.172f, 1.410f, 0.020f);
constexpr float kHumeralHeadRadius = 0.0235f;
constexpr Vec3 kTrochlea = v3(0.2065f, 1.100f, 0.020f);
constexpr Vec3 kCapitulum = v3(0.229f, 1.101f, 0.014f);
constexpr Vec3 kUlnaHead = v3(0.237f, 0.866f, 0.019f);
constexpr Vec3 kFemoralHead = v3(0.088f, 0.915f, 0.002f);
constexpr float kFemoralHeadRadius = 0.024f;

}  // namespace

// ---- Shoulder girdle and arm ----

ShapePtr clavicle_left() {
    std::vector<TubePoint> pts = {
        {v3(0.027f, 1.439f, -0.071f), 0.0095f, 0.0085f, v3(0, 1, 0)},
        {v3(0.045f, 1.444f, -0.074f), 0.0075f, 0.0068f, v3(0, 1, 0)},
        {v3(0.080f, 1.450f, -0.071f), 0.0064f, 0.0060f, v3(0, 1, 0)},
        {v3(0.120f, 1.456f, -0.056f), 0.0066f, 0.0058f, v3(0, 0, 1)},
        {v3(0.152f, 1.461f, -0.034f), 0.0085f, 0.0052f, v3(0, 0, 1)},
        {v3(0.176f, 1.459f, -0.010f), 0.0095f, 0.0050f, v3(0, 0, 1)},
    };
    return tube(pts, 0.003f);
}

ShapePtr scapula_left() {
    const Vec3 sup = v3(0.064f, 1.442f, 0.086f), inf = v3(0.082f, 1.280f, 0.092f), lat = v3(0.139f, 1.403f, 0.038f);
    const Vec3 mid = v3(0.100f, 1.360f, 0.083f);
    const Vec3 spine_root = v3(0.067f, 1.405f, 0.095f);
    Vec3 normal = Vec3::cross(inf - sup, lat - sup).normalized();  // points backwards
    std::vector<ShapePtr> parts;
    parts.push_back(plate(sup, mid, lat, 0.0018f));
    parts.push_back(plate(mid, inf, lat, 0.0018f));
    parts.push_back(plate(sup, inf, mid, 0.0018f));
    parts.push_back(round_tube({sup, spine_root, v3(0.073f, 1.34f, 0.096f), inf}, {0.0026f, 0.003f, 0.003f, 0.0038f}));
    parts.push_back(
        round_tube({lat + v3(-0.004f, -0.012f, 0.004f), v3(0.114f, 1.34f, 0.070f), inf}, {0.0055f, 0.0045f, 0.0038f}));
    parts.push_back(
        round_tube({sup, v3(0.096f, 1.436f, 0.072f), v3(0.124f, 1.424f, 0.052f)}, {0.0026f, 0.0024f, 0.0032f}));
    // Spine of the scapula, standing off the back of the blade, running up to the acromion.
    std::vector<TubePoint> spine;
    const Vec3 sp[] = {spine_root, v3(0.100f, 1.414f, 0.089f), v3(0.136f, 1.428f, 0.075f), v3(0.163f, 1.443f, 0.056f)};
    const float ra[] = {0.0045f, 0.0085f, 0.0095f, 0.0080f};
    for (int k = 0; k < 4; ++k) spine.push_back({sp[k] + normal * (ra[k] * 0.75f), ra[k], 0.0032f, normal});
    spine.push_back({v3(0.180f, 1.452f, 0.032f), 0.0050f, 0.0105f, v3(0, 1, 0)});
    spine.push_back({v3(0.189f, 1.453f, 0.008f), 0.0045f, 0.0095f, v3(0, 1, 0)});
    parts.push_back(tube(spine, 0.003f));
    // Coracoid process, hooking forwards.
    parts.push_back(round_tube({v3(0.127f, 1.428f, 0.046f), v3(0.135f, 1.447f, 0.021f), v3(0.149f, 1.441f, -0.008f)},
                               {0.0058f, 0.0052f, 0.0044f}));
    // Glenoid: a shallow cup for the humeral head.
    Vec3 gn = v3(0.86f, 0.05f, -0.50f).normalized();
    Vec3 gc = kHumeralHead - gn * (kHumeralHeadRadius + 0.004f);
    parts.push_back(ellipsoid(gc, v3(0.0062f, 0.0185f, 0.0135f), frame(gn, v3(0, 1, 0), Vec3::cross(gn, v3(0, 1, 0)))));
    parts.push_back(capsule(gc - gn * 0.004f, lat, 0.0085f, 0.006f));  // neck
    ShapePtr s = blend(parts, 0.004f);
    return subtract(s, sphere(kHumeralHead, kHumeralHeadRadius + 0.0015f), 0.002f);
}

ShapePtr humerus_left() {
    std::vector<ShapePtr> parts;
    parts.push_back(sphere(kHumeralHead, kHumeralHeadRadius));
    parts.push_back(ellipsoid(v3(0.1925f, 1.417f, 0.013f), v3(0.012f, 0.017f, 0.0145f)));  // greater tubercle
    parts.push_back(ellipsoid(v3(0.181f, 1.404f, -0.005f), v3(0.0065f, 0.009f, 0.006f)));  // lesser tubercle
    parts.push_back(round_tube({v3(0.184f, 1.398f, 0.016f), v3(0.189f, 1.350f, 0.016f), v3(0.197f, 1.260f, 0.018f),
                                v3(0.205f, 1.180f, 0.020f), v3(0.210f, 1.140f, 0.022f)},
                               {0.0165f, 0.0125f, 0.0113f, 0.0113f, 0.0128f}));
    parts.push_back(ellipsoid(v3(0.2035f, 1.300f, 0.014f), v3(0.0048f, 0.022f, 0.0058f)));  // deltoid tuberosity
    parts.push_back(ellipsoid(v3(0.2135f, 1.124f, 0.023f), v3(0.0255f, 0.021f, 0.0088f)));  // distal flare
    parts.push_back(ellipsoid(v3(0.186f, 1.112f, 0.027f), v3(0.0095f, 0.0078f, 0.0068f)));  // medial epicondyle
    parts.push_back(ellipsoid(v3(0.2425f, 1.114f, 0.024f), v3(0.0058f, 0.0078f, 0.006f)));  // lateral epicondyle
    parts.push_back(capsule(kTrochlea - v3(0.0095f, 0, 0), kTrochlea + v3(0.0095f, 0, 0), 0.0108f, 0.0098f));
    parts.push_back(sphere(kCapitulum, 0.0095f));
    ShapePtr s = blend(parts, 0.006f);
    s = subtract(s, ellipsoid(v3(0.2085f, 1.124f, 0.035f), v3(0.0095f, 0.011f, 0.0055f)), 0.003f);  // olecranon fossa
    s = subtract(s, ellipsoid(v3(0.2085f, 1.119f, 0.009f), v3(0.007f, 0.007f, 0.003f)), 0.002f);    // coronoid fossa
    // Groove around the trochlea, where the ulna's ridge runs.
    s = subtract(s,
                 field(
                     [](Vec3 p) {
                         Vec3 q = p - kTrochlea;
                         float ring = std::sqrt(q.y * q.y + q.z * q.z) - 0.0112f;
                         return std::sqrt(ring * ring + q.x * q.x) - 0.0024f;
                     },
                     Box{kTrochlea - v3(0.004f, 0.015f, 0.015f), kTrochlea + v3(0.004f, 0.015f, 0.015f)}),
                 0.0015f);
    return s;
}

ShapePtr ulna_left() {
    std::vector<ShapePtr> parts;
    parts.push_back(ellipsoid(v3(0.2065f, 1.093f, 0.031f), v3(0.0105f, 0.022f, 0.0115f)));   // proximal block
    parts.push_back(ellipsoid(v3(0.2065f, 1.113f, 0.038f), v3(0.0095f, 0.011f, 0.0085f)));   // olecranon
    parts.push_back(ellipsoid(v3(0.2065f, 1.086f, 0.009f), v3(0.0078f, 0.0052f, 0.0078f)));  // coronoid process
    parts.push_back(round_tube({v3(0.2075f, 1.076f, 0.027f), v3(0.214f, 1.020f, 0.024f), v3(0.224f, 0.950f, 0.021f),
                                v3(0.233f, 0.882f, 0.019f), kUlnaHead},
                               {0.0085f, 0.0074f, 0.0064f, 0.0054f, 0.0068f}));
    parts.push_back(
        capsule(kUlnaHead + v3(0.001f, 0, 0.004f), kUlnaHead + v3(0.0015f, -0.012f, 0.0055f), 0.0028f, 0.002f));
    ShapePtr s = blend(parts, 0.004f);
    s = subtract(s, sphere(kTrochlea, 0.0118f), 0.0015f);                  // trochlear notch
    s = subtract(s, sphere(v3(0.229f, 1.084f, 0.015f), 0.0108f), 0.001f);  // radial notch
    return s;
}

ShapePtr radius_left() {
    std::vector<ShapePtr> parts;
    Vec3 head = v3(0.229f, 1.0845f, 0.015f);
    Vec3 axis = (v3(0.266f, 0.876f, 0.011f) - head).normalized();
    parts.push_back(disc(head, 0.0105f, 0.0105f, 0.0048f, 0.0022f, align_y(axis)));
    parts.push_back(round_tube({head + axis * 0.004f, v3(0.2285f, 1.058f, 0.0125f), v3(0.235f, 1.000f, 0.013f),
                                v3(0.248f, 0.950f, 0.012f), v3(0.260f, 0.900f, 0.011f), v3(0.266f, 0.878f, 0.011f)},
                               {0.0064f, 0.0072f, 0.0068f, 0.0072f, 0.0088f, 0.0105f}));
    parts.push_back(ellipsoid(v3(0.2245f, 1.058f, 0.0095f), v3(0.0048f, 0.0085f, 0.0048f)));  // radial tuberosity
    parts.push_back(ellipsoid(v3(0.267f, 0.868f, 0.0125f), v3(0.0158f, 0.0088f, 0.0105f)));   // distal end
    parts.push_back(capsule(v3(0.277f, 0.867f, 0.0115f), v3(0.2825f, 0.8535f, 0.011f), 0.0052f, 0.003f));  // styloid
    parts.push_back(ellipsoid(v3(0.266f, 0.873f, 0.022f), v3(0.003f, 0.005f, 0.002f)));  // dorsal tubercle
    ShapePtr s = blend(parts, 0.004f);
    s = subtract(s, sphere(kCapitulum, 0.0102f), 0.001f);  // dish for the capitulum
    s = subtract(s, sphere(kUlnaHead, 0.0075f), 0.001f);   // ulnar notch
    return s;
}

// ---- Pelvic girdle and leg ----

ShapePtr hip_bone_left() {
    using engine::Vec2;
    std::vector<ShapePtr> parts;
    // Iliac wing: the lower part of a thin bowl (its inside is the iliac fossa), trimmed to the
    // outline of the wing seen from the side.
    const Vec3 ec = v3(0, 1.045f, -0.030f), er = v3(0.142f, 0.150f, 0.108f);
    auto crest = [](float z) { return 1.045f - 0.052f * ((z + 0.008f) / 0.07f) * ((z + 0.008f) / 0.07f); };
    std::vector<Vec2> outline;  // (z, y)
    for (int k = 0; k <= 16; ++k) {
        float z = -0.078f + 0.150f * float(k) / 16.0f;
        outline.push_back({z, crest(z)});
    }
    for (Vec2 q :
         {Vec2{0.074f, 0.972f}, Vec2{0.066f, 0.955f}, Vec2{0.050f, 0.935f}, Vec2{0.030f, 0.915f}, Vec2{0.0f, 0.905f},
          Vec2{-0.035f, 0.912f}, Vec2{-0.052f, 0.932f}, Vec2{-0.062f, 0.955f}, Vec2{-0.070f, 0.976f}})
        outline.push_back(q);
    ShapePtr bowl = shell(ellipsoid(ec, er), 0.0034f);
    // The outline is taken along rays from the bowl's centre, so the wing's edges are cut
    // across its thickness, square to its faces, instead of slicing it at a slant.
    ShapePtr profile = prism_x(outline, -1.0f, 1.0f);
    ShapePtr trim = field(
        [profile, ec, er](Vec3 p) {
            Vec3 d = p - ec;
            float len = Vec3{d.x / er.x, d.y / er.y, d.z / er.z}.length();
            if (len < 1e-6f) return 1.0f;
            Vec3 q = ec + d * (1.0f / len);
            return std::max(profile->eval({0, q.y, q.z}), 0.03f - p.x);
        },
        bowl->bounds());
    parts.push_back(intersect(bowl, trim, 0.004f));
    // Thick rim along the crest, with the spines at its ends.
    std::vector<Vec3> rim;
    for (int k = 0; k <= 16; ++k) {
        float z = -0.078f + 0.150f * float(k) / 16.0f;
        float y = crest(z);
        float u = 1 - ((y - ec.y) / er.y) * ((y - ec.y) / er.y) - ((z - ec.z) / er.z) * ((z - ec.z) / er.z);
        rim.push_back(v3(er.x * std::sqrt(std::max(u, 0.0f)), y - 0.0015f, z));
    }
    std::vector<float> rim_r(rim.size(), 0.0052f);
    rim_r[3] = rim_r[4] = 0.0062f;  // iliac tubercle
    parts.push_back(round_tube(rim, rim_r, 0.003f));
    parts.push_back(sphere(rim.front() + v3(0, -0.002f, 0), 0.0062f));  // anterior superior spine
    parts.push_back(sphere(v3(0.102f, 0.954f, -0.058f), 0.0058f));      // anterior inferior spine
    parts.push_back(round_tube({rim.front(), v3(0.110f, 0.976f, -0.068f), v3(0.102f, 0.954f, -0.058f)},
                               {0.0055f, 0.005f, 0.0058f}));
    parts.push_back(ellipsoid(v3(0.050f, 0.968f, 0.058f), v3(0.013f, 0.032f, 0.019f),
                              Quat::angle_axis(12, {1, 0, 0})));       // auricular part
    parts.push_back(sphere(rim.back() + v3(0, -0.004f, 0), 0.0075f));  // posterior superior spine
    parts.push_back(
        round_tube({rim.back(), v3(0.056f, 0.955f, 0.066f), v3(0.066f, 0.935f, 0.056f), v3(0.078f, 0.917f, 0.040f)},
                   {0.008f, 0.008f, 0.008f, 0.010f}));  // posterior border down to the sciatic notch
    // Body of the ilium above the acetabulum, joining the wing to the socket.
    parts.push_back(ellipsoid(v3(0.080f, 0.930f, 0.004f), v3(0.020f, 0.030f, 0.042f)));
    // Acetabulum: a thick cup around the femoral head, open outwards, forwards and down.
    Vec3 n = v3(0.70f, -0.50f, -0.42f).normalized();
    parts.push_back(
        intersect(sphere(kFemoralHead - n * 0.005f, 0.0345f), half_space(kFemoralHead + n * 0.006f, n), 0.010f));
    // Pubis: superior ramus to the body at the symphysis, inferior ramus down to the ischium.
    parts.push_back(tube({{v3(0.074f, 0.904f, -0.028f), 0.013f, 0.010f, v3(0, 1, 0.3f)},
                          {v3(0.050f, 0.897f, -0.050f), 0.0105f, 0.0075f, v3(0, 1, 0.5f)},
                          {v3(0.024f, 0.888f, -0.062f), 0.011f, 0.008f, v3(0, 1, 0.4f)}},
                         0.003f));
    // Body of the pubis: its flat inner face meets the other side's at the symphysis, across
    // a thin disc of cartilage.
    {
        const Vec3 c = v3(0.0117f, 0.873f, -0.059f), half = v3(0.0102f, 0.0185f, 0.0095f);
        const Quat tilt = Quat::angle_axis(-12, {1, 0, 0});
        parts.push_back(
            intersect(rounded_box(c, half, 0.0032f, tilt), ellipsoid(c + v3(0.003f, 0, 0), half * 1.3f, tilt), 0.004f));
    }
    parts.push_back(sphere(v3(0.022f, 0.888f, -0.068f), 0.0045f));  // pubic tubercle
    parts.push_back(tube({{v3(0.012f, 0.858f, -0.053f), 0.0115f, 0.0065f, v3(0, 0, 1)},
                          {v3(0.027f, 0.843f, -0.037f), 0.0105f, 0.006f, v3(0, 0, 1)},
                          {v3(0.043f, 0.834f, -0.013f), 0.0105f, 0.0065f, v3(0, 0, 1)},
                          {v3(0.055f, 0.832f, 0.010f), 0.0125f, 0.0085f, v3(0, 0, 1)}},
                         0.003f));
    // Ischium: body behind and below the socket, down to the tuberosity, with its spine.
    parts.push_back(round_tube({v3(0.084f, 0.900f, 0.018f), v3(0.075f, 0.870f, 0.024f), v3(0.066f, 0.845f, 0.026f)},
                               {0.0160f, 0.0145f, 0.0135f}));
    parts.push_back(
        ellipsoid(v3(0.063f, 0.838f, 0.026f), v3(0.0125f, 0.018f, 0.016f), Quat::angle_axis(20, {1, 0, 0})));
    parts.push_back(capsule(v3(0.072f, 0.890f, 0.038f), v3(0.058f, 0.887f, 0.051f), 0.0055f, 0.0022f));
    ShapePtr s = blend(parts, 0.007f);
    // Socket for the femoral head and its notch below; the obturator foramen; the sciatic notch.
    s = subtract(s, sphere(kFemoralHead, kFemoralHeadRadius + 0.0018f), 0.002f);
    s = subtract(s, sphere(kFemoralHead + v3(-0.006f, -0.029f, -0.008f), 0.0095f), 0.002f);
    Vec3 on = v3(0.62f, -0.25f, -0.74f).normalized();
    Vec3 oc = v3(0.050f, 0.861f, -0.028f);
    Vec3 oup = v3(0.2f, 1.0f, -0.3f);
    Vec3 ou = (oup - on * Vec3::dot(oup, on)).normalized();
    s = subtract(s, ellipsoid(oc, v3(0.0115f, 0.0165f, 0.04f), frame(Vec3::cross(ou, on), ou, on)), 0.004f);
    s = subtract(s, sphere(v3(0.074f, 0.918f, 0.066f), 0.0185f), 0.004f);
    // The symphyseal face stays just short of the midline, clear of the other side's.
    return intersect(s, half_space(v3(0.0014f, 0, 0), v3(-1, 0, 0)), 0.0012f);
}

ShapePtr femur_left() {
    std::vector<ShapePtr> parts;
    parts.push_back(sphere(kFemoralHead, kFemoralHeadRadius));
    parts.push_back(
        round_tube({kFemoralHead, v3(0.108f, 0.902f, 0.006f), v3(0.126f, 0.888f, 0.009f)}, {0.0165f, 0.0155f, 0.018f}));
    parts.push_back(ellipsoid(v3(0.1375f, 0.896f, 0.013f), v3(0.0135f, 0.024f, 0.019f)));  // greater trochanter
    parts.push_back(ellipsoid(v3(0.111f, 0.851f, 0.021f), v3(0.0075f, 0.0095f, 0.008f)));  // lesser trochanter
    parts.push_back(
        capsule(v3(0.136f, 0.892f, 0.024f), v3(0.114f, 0.852f, 0.024f), 0.0055f));  // intertrochanteric crest
    parts.push_back(round_tube({v3(0.132f, 0.885f, 0.010f), v3(0.124f, 0.800f, 0.002f), v3(0.111f, 0.700f, -0.004f),
                                v3(0.100f, 0.600f, -0.001f), v3(0.093f, 0.545f, 0.004f)},
                               {0.0175f, 0.0148f, 0.0138f, 0.0145f, 0.019f}));
    parts.push_back(round_tube({v3(0.121f, 0.820f, 0.018f), v3(0.108f, 0.690f, 0.012f), v3(0.098f, 0.585f, 0.014f)},
                               {0.0045f, 0.0055f, 0.0045f}));  // linea aspera
    // Distal end: two condyles behind, the patellar surface in front.
    parts.push_back(ellipsoid(v3(0.0895f, 0.522f, 0.004f), v3(0.034f, 0.026f, 0.020f)));
    parts.push_back(ellipsoid(v3(0.068f, 0.501f, 0.010f), v3(0.0135f, 0.0215f, 0.0275f)));  // medial condyle
    parts.push_back(ellipsoid(v3(0.1105f, 0.502f, 0.008f), v3(0.0135f, 0.021f, 0.026f)));   // lateral condyle
    parts.push_back(ellipsoid(v3(0.0895f, 0.515f, -0.013f), v3(0.028f, 0.022f, 0.013f)));   // patellar surface
    parts.push_back(ellipsoid(v3(0.0555f, 0.516f, 0.008f), v3(0.006f, 0.011f, 0.010f)));    // medial epicondyle
    parts.push_back(ellipsoid(v3(0.1245f, 0.516f, 0.006f), v3(0.005f, 0.010f, 0.009f)));    // lateral epicondyle
    ShapePtr s = blend(parts, 0.007f);
    s = subtract(s, capsule(v3(0.0895f, 0.493f, 0.036f), v3(0.0895f, 0.502f, 0.002f), 0.0085f), 0.003f);    // notch
    s = subtract(s, capsule(v3(0.0895f, 0.535f, -0.034f), v3(0.0895f, 0.500f, -0.028f), 0.0068f), 0.004f);  // groove
    return s;
}

ShapePtr patella_left() {
    return blend({ellipsoid(v3(0.0895f, 0.517f, -0.0325f), v3(0.0215f, 0.0215f, 0.0095f)),
                  ellipsoid(v3(0.0895f, 0.498f, -0.0305f), v3(0.011f, 0.011f, 0.007f))},
                 0.008f);
}

ShapePtr tibia_left() {
    std::vector<ShapePtr> parts;
    parts.push_back(ellipsoid(v3(0.069f, 0.466f, 0.009f), v3(0.020f, 0.0145f, 0.022f)));  // medial condyle
    parts.push_back(ellipsoid(v3(0.110f, 0.466f, 0.006f), v3(0.019f, 0.0145f, 0.020f)));  // lateral condyle
    parts.push_back(ellipsoid(v3(0.0905f, 0.459f, 0.004f), v3(0.024f, 0.018f, 0.020f)));
    parts.push_back(ellipsoid(v3(0.092f, 0.428f, -0.017f), v3(0.0095f, 0.014f, 0.0068f)));  // tuberosity
    parts.push_back(ellipsoid(v3(0.0905f, 0.477f, 0.007f), v3(0.004f, 0.004f, 0.004f)));    // intercondylar eminence
    parts.push_back(round_tube({v3(0.092f, 0.440f, 0.006f), v3(0.094f, 0.360f, 0.003f), v3(0.096f, 0.250f, 0.004f),
                                v3(0.098f, 0.140f, 0.003f), v3(0.0975f, 0.100f, 0.002f)},
                               {0.019f, 0.0128f, 0.0108f, 0.0112f, 0.0155f}));
    parts.push_back(round_tube({v3(0.093f, 0.420f, -0.011f), v3(0.096f, 0.250f, -0.0075f), v3(0.098f, 0.150f, -0.006f)},
                               {0.0045f, 0.0038f, 0.0032f}));                              // anterior border
    parts.push_back(ellipsoid(v3(0.097f, 0.090f, 0.003f), v3(0.0185f, 0.012f, 0.0175f)));  // distal end
    parts.push_back(
        capsule(v3(0.0805f, 0.090f, 0.004f), v3(0.0795f, 0.068f, 0.006f), 0.0068f, 0.0052f));  // medial malleolus
    parts.push_back(sphere(v3(0.1185f, 0.445f, 0.016f), 0.0065f));                             // facet for the fibula
    ShapePtr s = blend(parts, 0.007f);
    // Shallow plateaus under the femoral condyles, and the notch for the talus below.
    s = subtract(s, ellipsoid(v3(0.068f, 0.5015f, 0.010f), v3(0.0135f, 0.0215f, 0.0275f)), 0.003f);
    s = subtract(s, ellipsoid(v3(0.1105f, 0.5025f, 0.008f), v3(0.0135f, 0.021f, 0.026f)), 0.003f);
    return s;
}

ShapePtr fibula_left() {
    std::vector<ShapePtr> parts;
    parts.push_back(ellipsoid(v3(0.1285f, 0.438f, 0.018f), v3(0.0105f, 0.012f, 0.0105f)));  // head
    parts.push_back(round_tube({v3(0.1285f, 0.430f, 0.018f), v3(0.126f, 0.300f, 0.0145f), v3(0.1215f, 0.170f, 0.011f),
                                v3(0.1225f, 0.090f, 0.011f)},
                               {0.0065f, 0.0062f, 0.0058f, 0.0072f}));
    parts.push_back(ellipsoid(v3(0.1225f, 0.072f, 0.012f), v3(0.0068f, 0.0185f, 0.0095f)));  // lateral malleolus
    return blend(parts, 0.005f);
}

}  // namespace anatomy
