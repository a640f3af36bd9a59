// The skull: the cranium with the face and the upper teeth' sockets, and the mandible.
#include <cmath>

#include "tools/anatomy_gen/builders.hpp"

namespace anatomy {

namespace {

// The brain case: a long ovoid, broadest across the parietal bones, its sides drawn in above
// the zygomatic arches and behind the orbits.
ShapePtr brain_case() {
    std::vector<ShapePtr> vault;
    vault.push_back(ellipsoid(v3(0, 1.662f, 0.008f), v3(0.069f, 0.078f, 0.096f)));
    vault.push_back(ellipsoid(v3(0, 1.673f, 0.028f), v3(0.0722f, 0.064f, 0.074f)));  // parietal breadth
    vault.push_back(ellipsoid(v3(0, 1.628f, 0.058f), v3(0.054f, 0.050f, 0.044f)));   // occiput
    vault.push_back(ellipsoid(v3(0, 1.661f, -0.040f), v3(0.060f, 0.062f, 0.050f)));  // forehead
    vault.push_back(ellipsoid(v3(0, 1.622f, 0.006f), v3(0.0605f, 0.034f, 0.060f)));  // temporal squamae
    vault.push_back(ellipsoid(v3(0, 1.600f, 0.016f), v3(0.050f, 0.020f, 0.056f)));   // cranial base
    ShapePtr s = blend(vault, 0.02f);
    for (float sx : {-1.0f, 1.0f})  // temporal fossae, where the chewing muscle lies
        s = subtract(s, ellipsoid(v3(sx * 0.076f, 1.627f, -0.036f), v3(0.019f, 0.033f, 0.040f)), 0.012f);
    return s;
}

// The facial skeleton in front of the brain case: brow, orbital margins, cheekbones, nasal
// bones, the maxillae and the tooth-bearing arch.
ShapePtr face() {
    std::vector<ShapePtr> p;
    p.push_back(ellipsoid(v3(0, 1.586f, -0.060f), v3(0.037f, 0.029f, 0.034f)));            // maxillae
    p.push_back(rounded_box(v3(0, 1.621f, -0.078f), v3(0.012f, 0.016f, 0.010f), 0.005f));  // between the orbits
    p.push_back(sphere(v3(0, 1.641f, -0.088f), 0.0085f));                                  // glabella
    p.push_back(tube({{v3(0, 1.636f, -0.0915f), 0.0048f, 0.0026f, v3(1, 0, 0)},
                      {v3(0, 1.620f, -0.0960f), 0.0065f, 0.0026f, v3(1, 0, -0.3f)},
                      {v3(0, 1.604f, -0.1010f), 0.0085f, 0.0024f, v3(1, 0, -0.5f)}},
                     0.002f));  // nasal bones
    for (float sx : {-1.0f, 1.0f}) {
        // Supraorbital margin, from the glabella over the orbit to the lateral rim.
        p.push_back(tube({{v3(sx * 0.010f, 1.638f, -0.0905f), 0.0052f},
                          {v3(sx * 0.024f, 1.6425f, -0.0880f), 0.0050f},
                          {v3(sx * 0.040f, 1.6405f, -0.0810f), 0.0046f},
                          {v3(sx * 0.0515f, 1.6325f, -0.0700f), 0.0042f}},
                         0.002f));
        // Lateral margin: the frontal process of the zygomatic bone down to the cheekbone.
        p.push_back(tube({{v3(sx * 0.0515f, 1.6325f, -0.0700f), 0.0040f, 0.0052f, v3(0, 0, 1)},
                          {v3(sx * 0.0530f, 1.6180f, -0.0690f), 0.0036f, 0.0048f, v3(0, 0, 1)},
                          {v3(sx * 0.0520f, 1.6040f, -0.0700f), 0.0050f, 0.0060f, v3(0, 0, 1)}},
                         0.002f));
        // Cheekbone: a thick plate facing forwards and outwards.
        Vec3 out = v3(sx * 0.75f, 0, -0.66f).normalized();
        p.push_back(ellipsoid(v3(sx * 0.0505f, 1.6010f, -0.0665f), v3(0.0120f, 0.0105f, 0.0058f),
                              frame(Vec3::cross(v3(0, 1, 0), out), v3(0, 1, 0), out)));
        // Infraorbital margin, from the cheekbone to the side of the nose.
        p.push_back(tube({{v3(sx * 0.0480f, 1.6040f, -0.0740f), 0.0036f},
                          {v3(sx * 0.0330f, 1.6015f, -0.0835f), 0.0034f},
                          {v3(sx * 0.0165f, 1.6060f, -0.0890f), 0.0034f},
                          {v3(sx * 0.0115f, 1.6200f, -0.0905f), 0.0036f},
                          {v3(sx * 0.0100f, 1.6360f, -0.0905f), 0.0040f}},
                         0.002f));
        // Body of the maxilla below the orbit, the canine ridge, and the tuberosity behind.
        p.push_back(ellipsoid(v3(sx * 0.027f, 1.586f, -0.070f), v3(0.013f, 0.014f, 0.008f)));
        p.push_back(capsule(v3(sx * 0.0160f, 1.584f, -0.089f), v3(sx * 0.0165f, 1.566f, -0.088f), 0.0022f, 0.0027f));
        p.push_back(ellipsoid(v3(sx * 0.032f, 1.567f, -0.031f), v3(0.006f, 0.008f, 0.007f)));
    }
    // The alveolar process holding the upper teeth, and the hard palate inside it.
    p.push_back(tube(dental_arch(true, 1.5612f, 0.0058f, 0.0008f, 0.004f), 0.003f));
    // Above it the arch's wall rises into the body of the maxilla, one face with it.
    p.push_back(tube(dental_arch(true, 1.5710f, 0.0095f, 0.0f, 0.0f), 0.003f));
    p.push_back(ellipsoid(v3(0, 1.5650f, -0.058f), v3(0.022f, 0.0045f, 0.030f)));
    ShapePtr s = blend(p, 0.004f);
    for (float sx : {-1.0f, 1.0f})  // canine fossa, the hollow of the cheek beside the nose
        s = subtract(s, ellipsoid(v3(sx * 0.027f, 1.5880f, -0.0855f), v3(0.0090f, 0.0090f, 0.0035f)), 0.005f);
    return s;
}

}  // namespace

ShapePtr cranium() {
    ShapePtr s = blend({brain_case(), face()}, 0.009f);
    for (float sx : {-1.0f, 1.0f}) {
        // The orbit: a socket opening forwards and a little outwards, narrowing towards the
        // back, its margin left as a crisp rim.
        Vec3 axis = v3(sx * 0.22f, 0.10f, -1.0f).normalized();
        Vec3 side = Vec3::cross(v3(0, 1, 0), axis).normalized();
        Quat q = frame(side, Vec3::cross(axis, side), axis);
        s = subtract(s, ellipsoid(v3(sx * 0.0305f, 1.6215f, -0.0735f), v3(0.0185f, 0.0168f, 0.033f), q), 0.0022f);
        // External ear canal and the socket of the jaw joint in front of it.
        s = subtract(s, capsule(v3(sx * 0.075f, 1.6015f, 0.013f), v3(sx * 0.054f, 1.6035f, 0.011f), 0.0044f), 0.0015f);
        s = subtract(s, ellipsoid(v3(sx * 0.050f, 1.5970f, 0.0075f), v3(0.0105f, 0.0052f, 0.0065f)), 0.002f);
    }
    // The pear-shaped nasal aperture, narrow between the nasal bones, widest near its floor.
    ShapePtr aperture = blend({ellipsoid(v3(0, 1.5830f, -0.086f), v3(0.0110f, 0.0130f, 0.028f)),
                               ellipsoid(v3(0, 1.5985f, -0.088f), v3(0.0060f, 0.0100f, 0.028f))},
                              0.005f);
    s = subtract(s, aperture, 0.002f);
    // The foramen magnum, opening the skull's base to the spinal canal.
    s = subtract(s, ellipsoid(v3(0, 1.590f, 0.0270f), v3(0.0140f, 0.026f, 0.0175f)), 0.002f);

    std::vector<ShapePtr> extra{s};
    for (float sx : {-1.0f, 1.0f}) {
        // Zygomatic arch, standing free over the temporal fossa, back to its root above the
        // jaw joint.
        extra.push_back(tube({{v3(sx * 0.0545f, 1.6005f, -0.0630f), 0.0078f, 0.0036f, v3(0, 1, 0)},
                              {v3(sx * 0.0625f, 1.5995f, -0.0480f), 0.0062f, 0.0028f, v3(0, 1, 0)},
                              {v3(sx * 0.0672f, 1.5995f, -0.0280f), 0.0052f, 0.0026f, v3(0, 1, 0)},
                              {v3(sx * 0.0665f, 1.6015f, -0.0080f), 0.0052f, 0.0027f, v3(0, 1, 0)},
                              {v3(sx * 0.0615f, 1.6045f, 0.0020f), 0.0062f, 0.0034f, v3(0, 1, 0)}},
                             0.002f));
        extra.push_back(capsule(v3(sx * 0.0545f, 1.5985f, 0.0240f), v3(sx * 0.0520f, 1.5805f, 0.0215f), 0.0088f,
                                0.0048f));  // mastoid
        extra.push_back(capsule(v3(sx * 0.0440f, 1.5940f, 0.0105f), v3(sx * 0.0400f, 1.5780f, 0.0045f), 0.0017f,
                                0.0008f));  // styloid
        extra.push_back(
            ellipsoid(v3(sx * 0.0145f, 1.5925f, 0.0150f), v3(0.0050f, 0.0040f, 0.0090f)));  // occipital condyle
    }
    extra.push_back(sphere(v3(0, 1.637f, 0.1000f), 0.0045f));  // occipital protuberance
    extra.push_back(capsule(v3(0, 1.5715f, -0.089f), v3(0, 1.5700f, -0.0985f), 0.0022f, 0.0009f));  // nasal spine
    return blend(extra, 0.0028f);
}

ShapePtr mandible() {
    std::vector<ShapePtr> p;
    // Body: a tall wall along the lower arch with a thick rounded lower border and the
    // alveolar part around the teeth's roots.
    const Vec3 mid[] = {v3(0, 1.5215f, -0.0845f),       v3(0.0160f, 1.5225f, -0.0790f), v3(0.0250f, 1.5245f, -0.0665f),
                        v3(0.0300f, 1.5265f, -0.0500f), v3(0.0345f, 1.5280f, -0.0320f), v3(0.0395f, 1.5290f, -0.0150f),
                        v3(0.0445f, 1.5290f, -0.0020f)};
    const Vec3 base[] = {v3(0, 1.5085f, -0.0840f),       v3(0.0160f, 1.5095f, -0.0785f), v3(0.0262f, 1.5110f, -0.0635f),
                         v3(0.0325f, 1.5130f, -0.0460f), v3(0.0375f, 1.5150f, -0.0280f), v3(0.0430f, 1.5180f, -0.0100f),
                         v3(0.0470f, 1.5210f, 0.0020f)};
    std::vector<TubePoint> wall, border;
    for (int k = 6; k >= -6; --k) {
        float sx = k < 0 ? -1.0f : 1.0f;
        const Vec3& m = mid[std::abs(k)];
        const Vec3& b = base[std::abs(k)];
        float t = float(std::abs(k)) / 6.0f;
        // The front leans back from the chin to the teeth.
        Vec3 up = v3(0, 1, 0.35f * (1 - t) * (1 - t)).normalized();
        wall.push_back({v3(sx * m.x, m.y, m.z), 0.0125f - 0.0015f * t, 0.0036f, up});
        border.push_back({v3(sx * b.x, b.y, b.z), 0.0058f - 0.0008f * t});
    }
    p.push_back(tube(wall, 0.003f));
    p.push_back(tube(border, 0.003f));
    p.push_back(tube(dental_arch(false, 1.5325f, 0.0060f, 0.0012f, 0.012f), 0.003f));
    // Chin: the mental protuberance and its tubercles.
    p.push_back(ellipsoid(v3(0, 1.5075f, -0.0880f), v3(0.0115f, 0.0075f, 0.0050f)));
    for (float sx : {-1.0f, 1.0f}) p.push_back(sphere(v3(sx * 0.0105f, 1.5055f, -0.0855f), 0.0038f));
    ShapePtr body = blend(p, 0.005f);
    for (float sx : {-1.0f, 1.0f})  // mental foramina, under the second premolars
        body = subtract(body, sphere(v3(sx * 0.0300f, 1.5205f, -0.0660f), 0.0019f), 0.0008f);

    // Ramus: a flat plate rising from the angle, with the coronoid process in front and the
    // condyle's neck behind, the mandibular notch between them.
    using engine::Vec2;
    const std::vector<Vec2> outline = {
        // (z, y)
        {0.0055f, 1.5225f},  {0.0095f, 1.5400f},  {0.0105f, 1.5650f},  {0.0085f, 1.5800f},
        {0.0030f, 1.5820f},  {-0.0020f, 1.5780f}, {-0.0090f, 1.5720f}, {-0.0160f, 1.5780f},
        {-0.0215f, 1.5880f}, {-0.0255f, 1.5850f}, {-0.0270f, 1.5700f}, {-0.0250f, 1.5500f},
        {-0.0235f, 1.5330f}, {-0.0180f, 1.5190f}, {-0.0060f, 1.5150f}, {0.0020f, 1.5160f}};
    ShapePtr plate_left = placed(inflate(prism_x(outline, -0.0005f, 0.0005f), 0.0016f), v3(0.0463f, 0, 0),
                                 Quat::angle_axis(12, {0, 1, 0}));
    std::vector<ShapePtr> ramus{plate_left};
    // Thickened borders: behind, from the angle up to the neck; in front, the temporal crest
    // from the body up to the coronoid's tip.
    ramus.push_back(round_tube({v3(0.0490f, 1.5200f, 0.0050f), v3(0.0490f, 1.5450f, 0.0095f),
                                v3(0.0490f, 1.5700f, 0.0085f), v3(0.0490f, 1.5800f, 0.0070f)},
                               {0.0030f, 0.0032f, 0.0034f, 0.0038f}));
    ramus.push_back(round_tube({v3(0.0410f, 1.5330f, -0.0230f), v3(0.0415f, 1.5550f, -0.0245f),
                                v3(0.0415f, 1.5750f, -0.0235f), v3(0.0420f, 1.5880f, -0.0210f)},
                               {0.0030f, 0.0024f, 0.0020f, 0.0015f}));
    ramus.push_back(capsule(v3(0.0490f, 1.5780f, 0.0070f), v3(0.0500f, 1.5885f, 0.0078f), 0.0044f, 0.0040f));  // neck
    ramus.push_back(ellipsoid(v3(0.0500f, 1.5910f, 0.0080f), v3(0.0095f, 0.0046f, 0.0052f)));  // condyle
    ramus.push_back(ellipsoid(v3(0.0485f, 1.5220f, 0.0030f), v3(0.0030f, 0.0070f, 0.0070f)));  // angle
    ShapePtr left = blend(ramus, 0.003f);
    return blend({body, left, mirror_x(left)}, 0.006f);
}

}  // namespace anatomy
