/*
 * Lists the recipes for the reproductive organs of both bodies and holds the geometry behind them.
 * Each organ is a small function that places smooth solids at fixed points in one shared frame,
 * where y is height, the left side has x above 0 and the front lies towards negative z.
 * Neighbouring organs are separate shapes that meet only because their coordinates agree, so
 * moving one may mean moving the next. reproductive_recipes stores the functions without calling
 * them; the shapes are made when a recipe's build is called.
 */
#include "tools/anatomy_gen/reproductive.hpp"

#include "tools/anatomy_gen/builders.hpp"

namespace anatomy {

namespace {

// Mirror of a left-side builder (x > 0) for the right side.
template <class F>
ShapePtr right_of(F left) {
    // Mirroring the finished shape reflects its tilts as well as its position, so no angle needs
    // its sign changed by hand.
    return mirror_x(left());
}

// ---- Male ----

ShapePtr testis_left() {
    return ellipsoid(v3(0.021f, 0.792f, -0.052f), v3(0.0125f, 0.021f, 0.0135f), Quat::angle_axis(-12, {1, 0, 0}));
}

// The head sits level with the top of the testis: 0.792 + 0.021 = 0.813.
ShapePtr epididymis_left() {
    // A comma along the back of the testis: head on top, tail below.
    ShapePtr s = round_tube({v3(0.022f, 0.813f, -0.046f), v3(0.025f, 0.805f, -0.037f), v3(0.026f, 0.790f, -0.035f),
                             v3(0.024f, 0.775f, -0.040f)},
                            {0.0062f, 0.0048f, 0.0040f, 0.0045f}, 0.002f);
    return s;
}

// Starts a millimetre above the last point of the epididymis and ends close to the inner tip of
// the seminal vesicle; keep both ends in step with those shapes.
ShapePtr ductus_deferens_left() {
    // From the tail of the epididymis up the spermatic cord, through the groin into the pelvis,
    // over the ureter and down behind the bladder to the seminal vesicle.
    return round_tube({v3(0.024f, 0.776f, -0.040f), v3(0.029f, 0.800f, -0.030f), v3(0.030f, 0.832f, -0.058f),
                       v3(0.042f, 0.862f, -0.066f), v3(0.062f, 0.890f, -0.060f), v3(0.060f, 0.905f, -0.030f),
                       v3(0.042f, 0.902f, -0.002f), v3(0.020f, 0.884f, 0.002f), v3(0.007f, 0.868f, -0.010f)},
                      {0.0022f}, 0.002f);
}

ShapePtr seminal_vesicle_left() {
    // The sphere lies near the outer end of the spindle and fills it out to a blunt tip.
    return blend({spindle(v3(0.009f, 0.869f, -0.006f), v3(0.034f, 0.893f, 0.004f), 0.0065f, 0.0045f),
                  sphere(v3(0.031f, 0.890f, 0.003f), 0.0055f)},
                 0.004f);
}

ShapePtr prostate() {
    ShapePtr s = ellipsoid(v3(0, 0.857f, -0.031f), v3(0.019f, 0.0145f, 0.0155f), Quat::angle_axis(15, {1, 0, 0}));
    return subtract(s, ellipsoid(v3(0, 0.872f, -0.022f), v3(0.010f, 0.006f, 0.008f)),
                    0.003f);  // notch for the vesicles
}

ShapePtr penis() {
    // Hanging in front of the scrotum: the root under the pubic arch, the shaft, the glans.
    std::vector<TubePoint> shaft{{v3(0, 0.846f, -0.060f), 0.0115f, 0.0095f, v3(1, 0, 0)},
                                 {v3(0, 0.838f, -0.076f), 0.0145f, 0.0130f, v3(1, 0, 0)},
                                 {v3(0, 0.812f, -0.087f), 0.0150f, 0.0135f, v3(1, 0, 0)},
                                 {v3(0, 0.782f, -0.088f), 0.0145f, 0.0130f, v3(1, 0, 0)}};
    ShapePtr s = tube(shaft, 0.002f);
    // Reaches up to about 0.770 + 0.016 = 0.786, past the shaft's last point at 0.782, so the two
    // overlap and blend into one solid.
    ShapePtr glans = ellipsoid(v3(0, 0.770f, -0.087f), v3(0.0155f, 0.016f, 0.0150f));
    return blend({s, glans}, 0.004f);
}

// Runs through the prostate and along the shaft to just inside the tip of the glans. Neither of
// those solids is hollowed out for it, so the shapes overlap.
ShapePtr urethra_male() {
    return round_tube({v3(0, 0.871f, -0.033f), v3(0, 0.855f, -0.034f), v3(0, 0.843f, -0.044f), v3(0, 0.838f, -0.064f),
                       v3(0, 0.825f, -0.084f), v3(0, 0.790f, -0.089f), v3(0, 0.757f, -0.087f)},
                      {0.0030f, 0.0028f, 0.0025f, 0.0030f}, 0.002f);
}

// ---- Female ----

ShapePtr uterus() {
    // Tipped forward over the bladder: the fundus on top, the body, the cervix below and back.
    Quat tilt = Quat::angle_axis(-50, {1, 0, 0});
    ShapePtr body = ellipsoid(v3(0, 0.933f, 0.002f), v3(0.025f, 0.031f, 0.0165f), tilt);
    ShapePtr fundus = ellipsoid(v3(0, 0.947f, -0.012f), v3(0.027f, 0.016f, 0.015f), tilt);
    ShapePtr cervix = capsule(v3(0, 0.914f, 0.016f), v3(0, 0.896f, 0.022f), 0.011f, 0.0105f);
    ShapePtr s = blend({body, fundus, cervix}, 0.01f);
    // Cut after the blend, because the fundus overlaps this space and would fill it again. The
    // cavity is smaller than the body in every direction (0.018 against 0.031 along its length),
    // so it stays an enclosed pocket and does not break the outer surface.
    return subtract(s, ellipsoid(v3(0, 0.936f, 0.000f), v3(0.012f, 0.018f, 0.004f), tilt), 0.003f);  // the cavity
}

ShapePtr vagina() {
    // Begins at 0.898, just above the lower end of the cervix at 0.896, so that the two overlap.
    std::vector<TubePoint> pts{{v3(0, 0.898f, 0.024f), 0.0135f, 0.0105f, v3(1, 0, 0)},
                               {v3(0, 0.876f, 0.010f), 0.0135f, 0.0065f, v3(1, 0, 0)},
                               {v3(0, 0.854f, -0.008f), 0.0125f, 0.0060f, v3(1, 0, 0)},
                               {v3(0, 0.836f, -0.024f), 0.0100f, 0.0055f, v3(1, 0, 0)}};
    return tube(pts, 0.002f);
}

ShapePtr ovary_left() {
    return ellipsoid(v3(0.056f, 0.938f, 0.014f), v3(0.0085f, 0.0155f, 0.0095f), Quat::angle_axis(25, {0, 0, 1}));
}

ShapePtr uterine_tube_left() {
    // The first point lies inside the fundus, which leaves no gap at the uterus. The trailing
    // underscore keeps the name apart from the tube() builder.
    ShapePtr tube_ = round_tube({v3(0.020f, 0.952f, -0.010f), v3(0.038f, 0.960f, -0.006f), v3(0.056f, 0.958f, 0.002f),
                                 v3(0.068f, 0.948f, 0.012f), v3(0.066f, 0.938f, 0.024f)},
                                {0.0028f, 0.0032f, 0.0040f, 0.0048f}, 0.002f);
    ShapePtr fimbriae = ellipsoid(v3(0.063f, 0.934f, 0.027f), v3(0.0075f, 0.0060f, 0.0065f));
    return blend({tube_, fimbriae}, 0.003f);
}

ShapePtr urethra_female() {
    return round_tube({v3(0, 0.871f, -0.034f), v3(0, 0.856f, -0.038f), v3(0, 0.842f, -0.042f), v3(0, 0.832f, -0.044f)},
                      {0.0032f, 0.0030f, 0.0028f}, 0.002f);
}

ShapePtr breast_left() {
    // On the chest wall over the fourth rib, the nipple a little below the middle.
    ShapePtr mound =
        ellipsoid(v3(0.092f, 1.272f, -0.094f), v3(0.064f, 0.060f, 0.050f), Quat::angle_axis(-14, {0, 1, 0}));
    // Trimmed before the nipple is added, so the plane cuts the mound alone.
    mound = intersect(mound, half_space(v3(0, 0, -0.090f), v3(0.22f, 0, 1)), 0.006f);
    // Starts inside the mound and ends just beyond its front, which gives the blend a buried base
    // to join.
    ShapePtr nipple = capsule(v3(0.099f, 1.265f, -0.138f), v3(0.100f, 1.264f, -0.146f), 0.0055f, 0.0045f);
    return blend({mound, nipple}, 0.005f);
}

}  // namespace

std::vector<Recipe> reproductive_recipes() {
    std::vector<Recipe> c;
    auto add = [&](std::string id, std::function<ShapePtr()> build, float cell, size_t tris) {
        c.push_back({std::move(id), std::move(build), cell, tris});
    };
    // Turns one left-side builder into two recipes with the same cell and triangle count: "ovary"
    // gives "ovary_left" and "ovary_right". The lambda copies the function pointer, as the recipe
    // outlives this call.
    auto pair = [&](const std::string& name, ShapePtr (*left)(), float cell, size_t tris) {
        add(name + "_left", left, cell, tris);
        add(
            name + "_right", [left] { return right_of(left); }, cell, tris);
    };
    // Finer shapes get a smaller cell: 0.0006 for the ductus, whose radius is 0.0022, but 0.0014
    // for the breast, about 0.06 across its half width.
    pair("testis", testis_left, 0.0008f, 1500);
    pair("epididymis", epididymis_left, 0.0006f, 1000);
    pair("ductus_deferens", ductus_deferens_left, 0.0006f, 1200);
    pair("seminal_vesicle", seminal_vesicle_left, 0.0006f, 900);
    add("prostate", prostate, 0.0008f, 1500);
    add("penis", penis, 0.0009f, 3000);
    // Both bodies have a urethra and share this one list, so the ids carry the body's name to stay
    // unique.
    add("urethra_male", urethra_male, 0.0006f, 1400);
    add("uterus", uterus, 0.0008f, 3000);
    add("vagina", vagina, 0.0008f, 1800);
    pair("ovary", ovary_left, 0.0006f, 900);
    pair("uterine_tube", uterine_tube_left, 0.0006f, 1400);
    add("urethra_female", urethra_female, 0.0006f, 700);
    pair("breast", breast_left, 0.0014f, 4000);
    return c;
}

}  // namespace anatomy
