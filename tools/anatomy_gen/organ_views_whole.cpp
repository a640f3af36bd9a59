// The whole organs of the organ views: the brain (single-colour hemispheres and its lobes for
// the multi-colour model), the heart and the eye.
#include <cmath>

#include "tools/anatomy_gen/organ_views.hpp"

namespace anatomy::views {

namespace {

// Describes anatomical models as distance fields and appends a recipe for each to the caller's
// list. Parts are modelled in metres around a common origin, so shapes of one organ fit together
// without further placement, and the scaling helper of that organ enlarges them as the last step.
// Overlaps are settled between parts by cutting one shape with another, by splitting one solid
// into cells, or by nesting layers at stepped depths. A recipe holds an id, a function, a cell
// size and a triangle count; geometry is built only when that function is called.
constexpr float kPi = engine::kPi;

// ---- Brain: real size, centred; +x is the left side, front is -z. Enlarged 6.5 times.
constexpr float kBrainScale = 6.5f;

float gyroid(Vec3 p) {
    return std::sin(p.x) * std::cos(p.y) + std::sin(p.y) * std::cos(p.z) + std::sin(p.z) * std::cos(p.x);
}

// Positive displacement pushes the surface inwards, so grooves form where the gyroid is near zero.
// With amp 0.0022 the groove is 2.2 mm deep at zero, a quarter of that (0.55 mm) at 0.275, and
// gone from 0.55 on.
ShapePtr folded(ShapePtr s, float wavelength, float amp) {
    const float freq = 2 * kPi / wavelength;
    // The last two arguments bound the displacement and its slope. The slope of amp * t * t is at
    // most 2 * amp / 0.55 times the gyroid's gradient, and that gradient is no longer than
    // sqrt(6), about 2.45, which 2.5 covers. Raise the bound if the profile gets steeper.
    return displace(
        s,
        [freq, amp](Vec3 p) {
            float t = std::max(0.0f, 1.0f - std::fabs(gyroid(p * freq)) / 0.55f);
            return amp * t * t;
        },
        amp, amp * freq * 2.5f * 2.0f / 0.55f);
}

// One hemisphere, side +1 (left) or -1 (right), without its folds.
ShapePtr hemisphere_smooth(float sx) {
    // The 12 mm blend melts the four ellipsoids into one mass, so the lobes have no edges here.
    // Mirroring is done by multiplying x with sx, which must therefore be exactly +1 or -1.
    ShapePtr c = blend(
        {
            ellipsoid(v3(sx * 0.030f, 0.020f, 0.000f), v3(0.034f, 0.049f, 0.081f)),
            ellipsoid(v3(sx * 0.032f, 0.004f, -0.044f), v3(0.026f, 0.036f, 0.042f)),   // frontal
            ellipsoid(v3(sx * 0.043f, -0.024f, -0.018f), v3(0.019f, 0.020f, 0.038f)),  // temporal
            ellipsoid(v3(sx * 0.030f, 0.001f, 0.046f), v3(0.028f, 0.038f, 0.032f)),    // occipital
        },
        0.012f);
    // The longitudinal fissure: each hemisphere keeps its own side of the midline.
    return intersect(c, half_space(v3(sx * 0.0015f, 0, 0), v3(-sx, 0, 0)));
}

// Folding comes after the midline cut, so the flat inner face gets grooves too. As folds only go
// inwards, the 3 mm between the hemispheres (1.5 mm on either side) is never narrowed.
ShapePtr hemisphere(float sx) { return folded(hemisphere_smooth(sx), 0.024f, 0.0022f); }

// The lobes split a hemisphere by the nearest of four seeds.
ShapePtr lobe(float sx, size_t k) {
    // The order of the seeds is fixed by the name table in add_whole_organs: front, top, low at
    // the side, back.
    std::vector<Vec3> seeds = {v3(sx * 0.032f, 0.020f, -0.050f), v3(sx * 0.030f, 0.045f, 0.020f),
                               v3(sx * 0.048f, -0.030f, -0.005f), v3(sx * 0.028f, 0.005f, 0.070f)};
    // Cutting the already folded hemisphere, rather than folding separate lobes, lets grooves run
    // on from one lobe to the next and keeps the outer surface equal to the single-colour one.
    return intersect(hemisphere(sx), cell(seeds, k, 0.0012f));
}

// Each half stops 1 mm short of the midline. The ridges are parallel planes tilted by 0.4 in z;
// because of the absolute value they repeat every 2.25 mm of y + 0.4 z, half the 4.5 mm
// wavelength.
ShapePtr cerebellum(float sx) {
    ShapePtr h = ellipsoid(v3(sx * 0.022f, -0.0425f, 0.042f), v3(0.025f, 0.019f, 0.025f));
    h = intersect(h, half_space(v3(sx * 0.001f, 0, 0), v3(-sx, 0, 0)));
    // The factor 1.1 in the slope bound covers the length of the direction (1, 0.4), which is
    // about 1.077. Change it together with the tilt.
    const float ffreq = 2 * kPi / 0.0045f, famp = 0.0007f;
    return displace(
        h, [ffreq, famp](Vec3 p) { return famp * std::fabs(std::sin((p.y + 0.4f * p.z) * ffreq)); }, famp,
        famp * ffreq * 1.1f);
}

ShapePtr brainstem() {
    return round_tube({v3(0, -0.008f, -0.004f), v3(0, -0.040f, 0.010f), v3(0, -0.070f, 0.016f)},
                      {0.0135f, 0.0115f, 0.0095f});
}

ShapePtr corpus_callosum() {
    std::vector<TubePoint> pts;
    for (int i = 0; i <= 8; ++i) {
        // The angle runs from 18 to 162 degrees, giving an arch open below: z goes from about
        // -0.034 to 0.034 and y peaks at 0.026. The tube is wider than the fissure, so it reaches
        // into both hemispheres.
        float a = kPi * (0.1f + 0.8f * float(i) / 8.0f);
        pts.push_back({v3(0, 0.004f + 0.022f * std::sin(a), -0.036f * std::cos(a)), 0.006f, 0.0045f, v3(0, 1, 0)});
    }
    return tube(pts);
}

// Cell sizes in the recipes are in enlarged units: 0.0065 here is 1 mm of real brain. Changing the
// scale alone also changes how finely the folds are sampled.
ShapePtr brain_part(ShapePtr s) { return scaled(s, kBrainScale); }

// ---- Heart: real size, centred; enlarged 8 times. Front is -z, the apex points to +x.
constexpr float kHeartScale = 8.0f;

// The "full" chambers overlap on purpose. They are trimmed against each other only in the recipes,
// while the coronaries use them untrimmed.
ShapePtr left_ventricle_full() {
    return ellipsoid(v3(0.014f, -0.022f, 0.006f), v3(0.032f, 0.052f, 0.033f), Quat::angle_axis(38, {0, 0, 1}));
}
ShapePtr right_ventricle_full() {
    return ellipsoid(v3(-0.008f, -0.018f, -0.016f), v3(0.036f, 0.044f, 0.026f), Quat::angle_axis(48, {0, 0, 1}));
}
ShapePtr right_atrium_full() { return ellipsoid(v3(-0.036f, 0.020f, 0.002f), v3(0.024f, 0.028f, 0.024f)); }
ShapePtr left_atrium_full() { return ellipsoid(v3(0.006f, 0.026f, 0.028f), v3(0.032f, 0.020f, 0.020f)); }

ShapePtr heart_part(ShapePtr s) { return scaled(s, kHeartScale); }

// Only one shape of an overlapping pair should be cut. The other keeps its full form and the cut
// one stays `gap` away from it; cutting both would leave their whole overlap empty.
ShapePtr gap_from(ShapePtr s, std::vector<ShapePtr> others, float gap = 0.0012f) {
    for (auto& o : others) s = subtract(s, inflate(o, gap));
    return s;
}

ShapePtr aortic_arch() {
    return round_tube({v3(0.004f, 0.020f, 0.004f), v3(0.000f, 0.060f, 0.000f), v3(0.006f, 0.084f, 0.012f),
                       v3(0.022f, 0.082f, 0.030f), v3(0.030f, 0.050f, 0.040f), v3(0.032f, -0.030f, 0.042f)},
                      {0.014f, 0.014f, 0.013f, 0.012f, 0.011f, 0.011f});
}
ShapePtr pulmonary_trunk() {
    ShapePtr trunk =
        round_tube({v3(-0.010f, 0.014f, -0.030f), v3(-0.002f, 0.048f, -0.022f), v3(0.010f, 0.064f, -0.006f)},
                   {0.013f, 0.013f, 0.012f});
    // Both branches start at the trunk's last point, so moving the fork means changing that point
    // in all three paths.
    ShapePtr left = round_tube({v3(0.010f, 0.064f, -0.006f), v3(0.040f, 0.066f, 0.012f), v3(0.056f, 0.060f, 0.024f)},
                               {0.009f, 0.008f});
    ShapePtr right = round_tube({v3(0.010f, 0.064f, -0.006f), v3(-0.010f, 0.060f, 0.020f), v3(-0.040f, 0.058f, 0.030f)},
                                {0.009f, 0.008f});
    return blend({trunk, left, right}, 0.004f);
}
ShapePtr superior_vena_cava() {
    return round_tube({v3(-0.040f, 0.030f, 0.004f), v3(-0.040f, 0.070f, 0.004f), v3(-0.038f, 0.100f, 0.006f)},
                      {0.011f});
}
ShapePtr inferior_vena_cava() {
    return round_tube({v3(-0.034f, 0.000f, 0.012f), v3(-0.032f, -0.040f, 0.016f), v3(-0.030f, -0.070f, 0.018f)},
                      {0.012f});
}
ShapePtr pulmonary_veins() {
    std::vector<ShapePtr> v;
    for (float sx : {-1.0f, 1.0f})
        for (float dy : {-0.008f, 0.010f}) {
            // The veins start 26 mm to either side of the left atrium's centre at x = 0.006,
            // within its 32 mm half-width, so x0 is 0.032 or -0.020. The factor 1.4 below spreads
            // each pair apart as it runs outwards.
            float x0 = 0.006f + sx * 0.026f;
            v.push_back(
                round_tube({v3(x0, 0.026f + dy, 0.034f), v3(x0 + sx * 0.022f, 0.028f + dy * 1.4f, 0.046f)}, {0.005f}));
        }
    return blend(v, 0.0f);
}
// A vessel that runs over a surface: the path's points are pulled onto the surface.
ShapePtr surface_vessel(ShapePtr surface, std::vector<Vec3> pts, float r) {
    for (Vec3& p : pts) {
        for (int i = 0; i < 6; ++i) {
            // Each step moves the point along the gradient until the field reads 0.3 r, leaving
            // the vessel mostly sunk in the surface. For r = 0.0028 the target is 0.00084, so a
            // point reading 0.005 moves about 4.2 mm inwards if the slope is one. Blended
            // ellipsoids need not have that slope, hence the repeats. Only the given points are
            // pulled; a long stretch between two of them can still leave the surface.
            Vec3 g = gradient(*surface, p, 1e-4f);
            p = p - g * (surface->eval(p) - r * 0.3f);
        }
    }
    return round_tube(pts, {r});
}
// Serves only as a guide for the coronaries. If a chamber moves, their paths follow by themselves,
// as long as the starting points remain near the surface.
ShapePtr heart_surface() {
    return blend({left_ventricle_full(), right_ventricle_full(), right_atrium_full(), left_atrium_full()}, 0.004f);
}
ShapePtr right_coronary() {
    return surface_vessel(heart_surface(),
                          {v3(-0.004f, 0.020f, -0.022f), v3(-0.028f, 0.006f, -0.030f), v3(-0.042f, -0.010f, -0.018f),
                           v3(-0.040f, -0.030f, 0.004f), v3(-0.024f, -0.044f, 0.024f)},
                          0.0028f);
}
ShapePtr left_coronary() {
    return surface_vessel(heart_surface(),
                          {v3(0.004f, 0.020f, -0.018f), v3(0.006f, 0.000f, -0.036f), v3(0.016f, -0.030f, -0.036f),
                           v3(0.030f, -0.058f, -0.024f), v3(0.040f, -0.070f, -0.006f)},
                          0.0026f);
}
// Cuts a 3 mm slice through the middle of a sphere. The normal must have unit length, since it
// also scales the 1.5 mm offsets.
ShapePtr valve(Vec3 c, Vec3 normal, float r) {
    return intersect(sphere(c, r),
                     intersect(half_space(c + normal * 0.0015f, normal), half_space(c - normal * 0.0015f, -normal)));
}

// ---- Eye: real size (24 mm), centred; enlarged 22 times. It looks along -z, to the camera.
constexpr float kEyeScale = 22.0f;
// The wall layers follow this radius, but the cornea, iris, lens and muscles have fixed positions
// and must be adjusted by hand if it changes.
constexpr float kGlobe = 0.012f;

ShapePtr globe() { return sphere(v3(0, 0, 0), kGlobe); }
// The upper inner quarter of the globe is cut away: from above and the side the layers show.
ShapePtr eye_open(ShapePtr s) {
    // The field is negative only where x and y are both positive: (0.005, 0.003) gives -0.003 and
    // is removed, (0.005, -0.003) gives 0.003 and stays. As z plays no part, the cut runs the
    // whole depth of the eye.
    return subtract(s, field([](Vec3 p) { return std::max(-p.x, -p.y); }, Box{v3(-1, -1, -1), v3(1, 1, 1)}));
}
ShapePtr cornea_dome() {
    return intersect(shell(sphere(v3(0, 0, -0.0055f), 0.0078f), 0.00045f), half_space(v3(0, 0, -0.0095f), v3(0, 0, 1)));
}
ShapePtr rectus(Vec3 insertion, Vec3 origin) { return capsule(insertion, origin, 0.0016f, 0.0011f); }
ShapePtr eye_part(ShapePtr s) { return scaled(s, kEyeScale); }

}  // namespace

void add_whole_organs(std::vector<Recipe>& c) {
    auto add = [&](std::string id, std::function<ShapePtr()> build, float cell, size_t tris) {
        c.push_back({std::move(id), std::move(build), cell, tris});
    };
    // Brain
    add(
        "ov_brain_left_hemisphere", [] { return brain_part(hemisphere(1)); }, 0.0065f, 16000);
    add(
        "ov_brain_right_hemisphere", [] { return brain_part(hemisphere(-1)); }, 0.0065f, 16000);
    // Indexed by the same k as the seeds in lobe(): k = 2 picks the low side seed and the name
    // "temporal". Reordering one list alone would mislabel the parts.
    const char* lobes[] = {"frontal", "parietal", "temporal", "occipital"};
    for (size_t k = 0; k < 4; ++k) {
        // k is captured by value because the function may run after the loop has ended.
        add(
            std::string("ov_brain_left_") + lobes[k] + "_lobe", [k] { return brain_part(lobe(1, k)); }, 0.0065f, 5000);
        add(
            std::string("ov_brain_right_") + lobes[k] + "_lobe", [k] { return brain_part(lobe(-1, k)); }, 0.0065f,
            5000);
    }
    add(
        "ov_brain_left_cerebellum", [] { return brain_part(cerebellum(1)); }, 0.005f, 5000);
    add(
        "ov_brain_right_cerebellum", [] { return brain_part(cerebellum(-1)); }, 0.005f, 5000);
    add(
        "ov_brainstem", [] { return brain_part(brainstem()); }, 0.006f, 1500);
    add(
        "ov_corpus_callosum", [] { return brain_part(corpus_callosum()); }, 0.005f, 1500);

    // Heart
    add(
        "ov_heart_left_ventricle",
        [] {
            // The cutters are the full neighbours, not their trimmed versions. The right atrium is
            // the one chamber left uncut, and the others give way to it or to each other.
            return heart_part(gap_from(left_ventricle_full(), {right_ventricle_full(), left_atrium_full()}));
        },
        0.006f, 3000);
    add(
        "ov_heart_right_ventricle", [] { return heart_part(gap_from(right_ventricle_full(), {right_atrium_full()})); },
        0.006f, 3000);
    add(
        "ov_heart_right_atrium", [] { return heart_part(right_atrium_full()); }, 0.006f, 2000);
    add(
        "ov_heart_left_atrium", [] { return heart_part(gap_from(left_atrium_full(), {right_atrium_full()})); }, 0.006f,
        2000);
    add(
        "ov_heart_aortic_arch", [] { return heart_part(aortic_arch()); }, 0.006f, 2500);
    add(
        "ov_heart_pulmonary_trunk", [] { return heart_part(pulmonary_trunk()); }, 0.006f, 2500);
    add(
        "ov_heart_superior_vena_cava", [] { return heart_part(superior_vena_cava()); }, 0.006f, 1000);
    add(
        "ov_heart_inferior_vena_cava", [] { return heart_part(inferior_vena_cava()); }, 0.006f, 1000);
    add(
        "ov_heart_pulmonary_veins", [] { return heart_part(pulmonary_veins()); }, 0.005f, 1500);
    add(
        "ov_heart_right_coronary", [] { return heart_part(right_coronary()); }, 0.004f, 1200);
    add(
        "ov_heart_left_coronary", [] { return heart_part(left_coronary()); }, 0.004f, 1200);
    add(
        "ov_heart_tricuspid_valve",
        [] { return heart_part(valve(v3(-0.022f, 0.010f, -0.010f), v3(0.5f, 0.8f, 0).normalized(), 0.010f)); }, 0.004f,
        600);
    add(
        "ov_heart_mitral_valve",
        [] { return heart_part(valve(v3(0.010f, 0.014f, 0.016f), v3(-0.3f, 0.9f, 0.2f).normalized(), 0.009f)); },
        0.004f, 600);
    // At 9.5 mm the disc fits inside the first stretch of the aortic arch, whose radius is 14 mm.
    add(
        "ov_heart_aortic_valve", [] { return heart_part(valve(v3(0.004f, 0.022f, 0.004f), v3(0, 1, 0), 0.0095f)); },
        0.004f, 600);
    add(
        "ov_heart_pulmonary_valve",
        [] { return heart_part(valve(v3(-0.008f, 0.020f, -0.028f), v3(0.2f, 1, 0.2f).normalized(), 0.009f)); }, 0.004f,
        600);

    // Eye
    add(
        "ov_eye_sclera",
        [] { return eye_part(eye_open(subtract(layer(globe(), 0, 0.0008f), sphere(v3(0, 0, -0.012f), 0.0062f)))); },
        0.004f, 4000);
    // Depths below the globe's surface are stepped so that the walls never touch: sclera 0 to 0.8
    // mm, choroid 0.9 to 1.4, retina 1.5 to 1.9, vitreous body from 2.2. The front openings widen
    // inwards too, with cutting spheres of 6.2, 6.6 and 7.5 mm.
    add(
        "ov_eye_choroid",
        [] {
            return eye_part(eye_open(subtract(layer(globe(), 0.0009f, 0.0014f), sphere(v3(0, 0, -0.012f), 0.0066f))));
        },
        0.0035f, 4000);
    add(
        "ov_eye_retina",
        [] {
            return eye_part(eye_open(subtract(layer(globe(), 0.0015f, 0.0019f), sphere(v3(0, 0, -0.012f), 0.0075f))));
        },
        0.0035f, 4000);
    // The scooped hollow reaches back to z = -0.0023 while the lens ends at -0.0041, which leaves
    // 1.8 mm between them.
    add(
        "ov_eye_vitreous_body",
        [] { return eye_part(eye_open(subtract(inflate(globe(), -0.0022f), sphere(v3(0, 0, -0.0085f), 0.0062f)))); },
        0.004f, 3000);
    add(
        "ov_eye_cornea", [] { return eye_part(eye_open(cornea_dome())); }, 0.003f, 2000);
    add(
        "ov_eye_iris",
        [] {
            // The quarter turn about x makes the disc face along z. The capsule then bores the
            // hole, and its 1.9 mm radius has to match the pupil's disc.
            ShapePtr ring =
                disc(v3(0, 0, -0.0082f), 0.0058f, 0.0058f, 0.0004f, 0.0002f, Quat::angle_axis(90, {1, 0, 0}));
            return eye_part(eye_open(subtract(ring, capsule(v3(0, 0, -0.01f), v3(0, 0, -0.006f), 0.0019f))));
        },
        0.003f, 2000);
    // Not passed through eye_open, so the pupil stays a full disc where the iris around it is cut
    // away.
    add(
        "ov_eye_pupil",
        [] {
            return eye_part(
                disc(v3(0, 0, -0.0079f), 0.0019f, 0.0019f, 0.0002f, 0.0001f, Quat::angle_axis(90, {1, 0, 0})));
        },
        0.0025f, 400);
    add(
        "ov_eye_lens", [] { return eye_part(eye_open(ellipsoid(v3(0, 0, -0.0060f), v3(0.0045f, 0.0045f, 0.0019f)))); },
        0.003f, 1500);
    add(
        "ov_eye_ciliary_body",
        [] {
            // The hole of 5.7 mm clears the lens, whose radius is 4.5 mm, by 1.2 mm all round.
            ShapePtr ring =
                subtract(disc(v3(0, 0, -0.0072f), 0.0072f, 0.0072f, 0.0011f, 0.0005f, Quat::angle_axis(90, {1, 0, 0})),
                         capsule(v3(0, 0, -0.01f), v3(0, 0, -0.004f), 0.0057f));
            return eye_part(eye_open(ring));
        },
        0.003f, 2000);
    add(
        "ov_eye_optic_nerve",
        [] {
            // Starts 10 mm from the centre, inside the 12 mm globe, so no gap shows where the
            // nerve leaves the wall.
            return eye_part(
                round_tube({v3(0.001f, 0, 0.010f), v3(0.002f, 0, 0.020f), v3(0.004f, 0.001f, 0.030f)}, {0.0018f}));
        },
        0.003f, 1200);
    struct Muscle {
        const char* id;
        Vec3 ins;
        Vec3 orig;
    };
    // The four rear ends ring the point x = 0.002, on the side towards which the optic nerve also
    // bends.
    const Muscle muscles[] = {
        {"ov_eye_superior_rectus", v3(0, 0.0115f, -0.004f), v3(0.002f, 0.006f, 0.034f)},
        {"ov_eye_inferior_rectus", v3(0, -0.0115f, -0.004f), v3(0.002f, -0.006f, 0.034f)},
        {"ov_eye_medial_rectus", v3(0.0115f, 0, -0.004f), v3(0.007f, 0, 0.034f)},
        {"ov_eye_lateral_rectus", v3(-0.0115f, 0, -0.004f), v3(-0.003f, 0, 0.034f)},
    };
    for (const Muscle& m : muscles) {
        // Copied out so that the function owns its values; the muscles array is gone once this
        // function returns.
        Vec3 ins = m.ins, orig = m.orig;
        // The factor 1.06 lifts the front end from about 12.2 to 12.9 mm from the centre. With its
        // 1.6 mm radius the muscle still sinks some 0.7 mm into the globe and so looks attached.
        add(
            m.id, [ins, orig] { return eye_part(rectus(ins * 1.06f, orig)); }, 0.004f, 1500);
    }
    add(
        "ov_eye_superior_oblique",
        [] {
            // The path runs forward to z = -0.010 and then doubles back to 0.030, so the order of
            // the points matters.
            return eye_part(round_tube({v3(-0.004f, 0.0136f, 0.002f), v3(0.006f, 0.0142f, -0.002f),
                                        v3(0.011f, 0.0145f, -0.010f), v3(0.010f, 0.012f, 0.030f)},
                                       {0.0012f, 0.0013f, 0.0011f, 0.0010f}));
        },
        0.003f, 1200);
    add(
        "ov_eye_inferior_oblique",
        [] {
            return eye_part(round_tube(
                {v3(-0.007f, -0.0115f, 0.006f), v3(-0.002f, -0.0142f, -0.002f), v3(0.008f, -0.0138f, -0.010f)},
                {0.0013f}));
        },
        0.003f, 1200);
}

}  // namespace anatomy::views
