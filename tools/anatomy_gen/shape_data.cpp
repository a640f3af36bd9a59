/*
 * Turns a part's JSON description into a Recipe. recipe_from_data() first finds the shape to read,
 * the part's own or that of the part it mirrors, then has read_tubes() check and convert the
 * points, and last checks the mesh settings. `out` is written only once everything has passed, so
 * a failure leaves it as it was. The geometry itself is made later, when the recipe's build
 * function is called.
 */
#include "tools/anatomy_gen/shape_data.hpp"

#include <cmath>

namespace anatomy {

namespace {

// The type is tested first because get<double>() throws on a value that is not a number.
bool number(const nlohmann::json& v) { return v.is_number() && std::isfinite(v.get<double>()); }

bool vec3(const nlohmann::json& v, Vec3& out) {
    if (!v.is_array() || v.size() != 3 || !number(v[0]) || !number(v[1]) || !number(v[2])) return false;
    out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
    return true;
}

// Checks the description and returns the tubes it gives; an empty message means good.
std::string read_tubes(const nlohmann::json& shape, std::vector<std::vector<TubePoint>>& tubes) {
    if (!shape.contains("tubes") || !shape["tubes"].is_array() || shape["tubes"].empty())
        return "\"shape\" needs a non-empty \"tubes\" list";
    for (size_t t = 0; t < shape["tubes"].size(); ++t) {
        const auto& tube_json = shape["tubes"][t];
        std::string where = "\"shape\".tubes[" + std::to_string(t) + "]";
        if (!tube_json.is_object() || !tube_json.contains("points") || !tube_json["points"].is_array() ||
            tube_json["points"].size() < 2)
            return where + " needs two or more \"points\"";
        Vec3 up{0, 1, 0};
        // One direction serves the whole tube. A vector of almost no length is refused, since it
        // is normalised below.
        if (tube_json.contains("up") && (!vec3(tube_json["up"], up) || up.length() < 1e-6f))
            return where + ".up must be a direction [x, y, z]";
        std::vector<TubePoint> pts;
        for (const auto& p : tube_json["points"]) {
            if (!p.is_array() || (p.size() != 4 && p.size() != 5))
                return where + " points must be [x, y, z, r] or [x, y, z, ra, rb]";
            for (const auto& c : p)
                if (!number(c)) return where + " points must hold finite numbers";
            // With four numbers rb becomes -1, which tube() reads as "same as ra".
            TubePoint tp{{p[0].get<float>(), p[1].get<float>(), p[2].get<float>()},
                         p[3].get<float>(),
                         p.size() == 5 ? p[4].get<float>() : -1.0f,
                         up.normalized()};
            // The limits themselves are refused: a radius must be more than 0.0005 and less than
            // 0.2.
            if (!(tp.ra > 0.0005f && tp.ra < 0.2f) || (p.size() == 5 && !(tp.rb > 0.0005f && tp.rb < 0.2f)))
                return where + " radii must lie between 0.5 mm and 20 cm";
            if (std::fabs(tp.p.x) > 1 || tp.p.y < -0.1f || tp.p.y > 2.1f || std::fabs(tp.p.z) > 1)
                return where + " a point lies outside the body's space";
            pts.push_back(tp);
        }
        // Tubes that passed stay in the list even if a later one fails, so the caller must look at
        // the message before using them.
        tubes.push_back(std::move(pts));
    }
    return {};
}

}  // namespace

bool recipe_from_data(const PartEntry& part, const std::vector<PartEntry>& all, Recipe& out, std::string* error) {
    auto fail = [&](const std::string& msg) {
        if (error) *error = "part \"" + part.id + "\": " + msg;
        return false;
    };
    const nlohmann::json* shape = &part.shape;
    if (!shape->is_object()) return fail("\"shape\" must be an object");
    bool mirrored = false;
    if (shape->contains("mirror")) {
        const auto& m = (*shape)["mirror"];
        const PartEntry* source = nullptr;
        // The search runs to the end, so with duplicate ids the last one wins.
        if (m.is_string())
            for (const PartEntry& p : all)
                if (p.id == m.get<std::string>()) source = &p;
        // Mirroring goes one level deep; this also refuses a part that names itself.
        if (!source || !source->shape.is_object() || source->shape.contains("mirror"))
            return fail("\"shape\".mirror must name a part with tubes of its own");
        // From here on the settings come from the source too: blend, cell or triangles written
        // beside "mirror" are not read.
        shape = &source->shape;
        mirrored = true;
    }
    std::vector<std::vector<TubePoint>> tubes;
    std::string problem = read_tubes(*shape, tubes);
    if (!problem.empty()) return fail(problem);
    // A missing setting or one of the wrong type falls back to its default, while a number out of
    // range is an error: a cell of "fine" gives 0.0014, a cell of 0.05 fails. A negative triangle
    // count is not unsigned and so becomes 1200.
    float blend_k = shape->contains("blend") && number((*shape)["blend"]) ? (*shape)["blend"].get<float>() : 0.004f;
    float cell = shape->contains("cell") && number((*shape)["cell"]) ? (*shape)["cell"].get<float>() : 0.0014f;
    size_t triangles = shape->contains("triangles") && (*shape)["triangles"].is_number_unsigned()
                           ? (*shape)["triangles"].get<size_t>()
                           : 1200;
    if (!(cell >= 0.0004f && cell <= 0.01f)) return fail("\"shape\".cell must lie between 0.4 and 10 mm");
    if (triangles < 100 || triangles > 50000) return fail("\"shape\".triangles must lie between 100 and 50000");
    if (!(blend_k >= 0 && blend_k < 0.05f)) return fail("\"shape\".blend must lie between 0 and 5 cm");
    out.id = part.id;
    out.cell = cell;
    out.triangles = triangles;
    // Captures copies, because the local tubes are gone by the time the function is called.
    out.build = [tubes, blend_k, mirrored]() -> ShapePtr {
        std::vector<ShapePtr> parts;
        for (const auto& t : tubes) parts.push_back(tube(t, 0.003f));
        ShapePtr s = parts.size() == 1 ? parts[0] : blend(parts, blend_k);
        return mirrored ? mirror_x(s) : s;
    };
    return true;
}

}  // namespace anatomy
