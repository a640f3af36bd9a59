/*
 * Reads the JSON list of body parts, follows its includes and checks meshes. load_parts starts a
 * depth-first walk in which every call of load_parts_file adds to one shared list and two shared
 * sets, so an id or name used twice is caught across files too. The first problem ends the walk,
 * and the caller's list is replaced only after the walk has succeeded. Palette swatches come last,
 * since each depends on the total number of parts.
 */
#include "tools/anatomy_gen/parts.hpp"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "tools/anatomy_gen/mesher.hpp"

namespace anatomy {

namespace {

bool file_safe(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

}  // namespace

namespace {

// Appends as it goes, so a failure leaves parts half filled; load_parts passes a local list and
// drops it. depth is 0 for the first file, and error may be null.
bool load_parts_file(const std::string& path, int depth, std::vector<PartEntry>& parts, std::set<std::string>& ids,
                     std::set<std::string>& names, std::string* error) {
    auto fail = [&](const std::string& msg) {
        if (error) *error = path + ": " + msg;
        return false;
    };
    std::ifstream in(path);
    if (!in) return fail("cannot open");
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) {
        return fail(std::string("invalid JSON: ") + e.what());
    }
    if (!root.is_object() || !root.contains("parts") || !root["parts"].is_array()) return fail("no \"parts\" array");
    const auto& list = root["parts"];
    for (size_t i = 0; i < list.size(); ++i) {
        const auto& p = list[i];
        std::string where = "part " + std::to_string(i);
        if (!p.is_object()) return fail(where + " is not an object");
        if (p.contains("id") && p["id"].is_string()) where += " (" + p["id"].get<std::string>() + ")";
        PartEntry e;
        for (auto [key, field] : {std::pair{"id", &e.id},
                                  {"name", &e.name},
                                  {"parent", &e.parent},
                                  {"system", &e.system},
                                  {"mesh", &e.mesh},
                                  {"description", &e.description}}) {
            // contains() must come first: p is const, and operator[] on a const object does not
            // allow a missing key.
            if (!p.contains(key) || !p[key].is_string() || p[key].get<std::string>().empty())
                return fail(where + ": \"" + key + "\" must be a non-empty string");
            *field = p[key].get<std::string>();
        }
        if (!file_safe(e.id)) return fail(where + ": \"id\" may hold only a-z, 0-9 and _");
        if (!file_safe(e.system)) return fail(where + ": \"system\" may hold only a-z, 0-9 and _");
        // Five characters is the least that leaves a name before ".glb" ("a.glb"), and testing the
        // size first keeps size() - 4 from wrapping round.
        if (e.mesh.size() < 5 || e.mesh.substr(e.mesh.size() - 4) != ".glb" || e.mesh.find("..") != std::string::npos ||
            e.mesh[0] == '/')
            return fail(where + ": \"mesh\" must be a relative path to a .glb file");
        // A missing colour becomes null, which is no array, and so gets the same message as a
        // malformed one.
        const auto& c = p.contains("colour") ? p["colour"] : nlohmann::json();
        if (!c.is_array() || c.size() != 3) return fail(where + ": \"colour\" must be [r, g, b]");
        float rgb[3];
        for (size_t k = 0; k < 3; ++k) {
            if (!c[k].is_number() || c[k].get<double>() < 0 || c[k].get<double>() > 1)
                return fail(where + ": \"colour\" components must be numbers from 0 to 1");
            rgb[k] = c[k].get<float>();
        }
        e.colour = {rgb[0], rgb[1], rgb[2], 1};
        if (p.contains("shape")) e.shape = p["shape"];
        if (!ids.insert(e.id).second) return fail(where + ": \"id\" is used twice");
        if (!names.insert(e.name).second) return fail(where + ": \"name\" \"" + e.name + "\" is used twice");
        parts.push_back(std::move(e));
    }
    // Further files of the same body, relative to this one, read after its own parts.
    if (root.contains("include")) {
        const auto& inc = root["include"];
        if (!inc.is_array()) return fail("\"include\" must be a list of file names");
        // Also ends a ring of includes whose files hold no parts; with parts, the repeated id
        // stops it sooner.
        if (depth >= 8) return fail("\"include\" nests more than 8 files deep");
        for (const auto& f : inc) {
            if (!f.is_string() || f.get<std::string>().empty()) return fail("\"include\" must be a list of file names");
            std::string next = (std::filesystem::path(path).parent_path() / f.get<std::string>()).string();
            // The call that failed has already written the message with its own path, so it is
            // passed up unchanged.
            if (!load_parts_file(next, depth + 1, parts, ids, names, error)) return false;
        }
    }
    return true;
}

}  // namespace

// The half step lands in the middle of the swatch, away from its neighbours: index 1 of 4 gives
// 1.5 / 4 = 0.375. count must not be 0.
engine::Vec2 palette_uv(size_t index, size_t count) { return {(float(index) + 0.5f) / float(count), 0.5f}; }

bool load_parts(const std::string& path, std::vector<PartEntry>& out, std::string* error) {
    std::vector<PartEntry> parts;
    std::set<std::string> ids, names;
    if (!load_parts_file(path, 0, parts, ids, names, error)) return false;
    // A file with "palette": true colours its parts from one texture row, a swatch each.
    std::ifstream in(path);
    nlohmann::json root = nlohmann::json::parse(in, nullptr, false);
    // Only the first file's flag counts, and it covers the included parts as well, numbered in
    // reading order.
    if (root.is_object() && root.value("palette", false))
        for (size_t i = 0; i < parts.size(); ++i) parts[i].swatch = palette_uv(i, parts.size());
    out = std::move(parts);
    return true;
}

std::string check_part_mesh(const engine::Mesh& m) {
    if (m.positions.empty() || m.indices.empty()) return "the mesh is empty";
    if (m.indices.size() % 3) return "the index count is not a multiple of 3";
    // Indices are checked before is_closed gets the mesh.
    for (uint32_t i : m.indices)
        if (i >= m.positions.size()) return "an index is out of range";
    for (const engine::Vec3& p : m.positions)
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return "a position is not finite";
    if (m.normals.size() != m.positions.size()) return "the normals do not match the vertices";
    // Written as a negated "less than" so that a NaN length, for which every comparison is false,
    // is refused too.
    for (const engine::Vec3& n : m.normals)
        if (!(std::fabs(n.length() - 1.0f) < 1e-3f)) return "a normal is not of unit length";
    if (!is_closed(m)) return "the surface is not closed";
    return {};
}

}  // namespace anatomy
