/*
 * Turns a folder of anatomy mesh files into a scene folder: one GLB per part, a parts list, and
 * the scene and interface files that a Python script is run to write. The command line fills one
 * options struct, which then drives the whole import. Meshes are first read, turned to the atlas's
 * axes and simplified while their common bounds grow, and only then shifted and written, because
 * the shift depends on every accepted part. Output gathers in a temporary sibling folder that is
 * renamed into place at the end, so a failed read or generator run leaves an earlier result as it
 * was.
 */
#include "tools/import/importer.hpp"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/io/gltf.hpp"
#include "tools/import/mesh_import.hpp"
#include "tools/import/name_list.hpp"
#include "tools/import/system_map.hpp"

// POSIX leaves this declaration to the program; the spawned generator inherits the environment
// through it.
extern char** environ;

namespace import {

namespace fs = std::filesystem;

namespace {

// Spelled in lower case because extensions are lowered before the lookup, so "SKULL.STL" matches
// too.
const std::set<std::string> kMeshExtensions = {".stl", ".obj", ".ply", ".off", ".dae", ".3ds", ".fbx"};

// The lambda takes unsigned char because std::tolower is undefined for negative values, which
// bytes above 127 become where char is signed.
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// A part id from a file's stem: lower case, [a-z0-9_] only.
std::string part_id(const std::string& stem) {
    // Each other byte becomes one underscore, so "Rib 1-L" gives "rib_1_l". Different stems can
    // meet in one id, as "a-b" and "a b" do; run_import keeps the first that can be read.
    std::string id;
    for (unsigned char c : lower(stem)) id += std::isalnum(c) ? char(c) : '_';
    return id;
}

// Picks the first .txt or .tsv file, in path order, whose first line starts with an id column
// followed by a tab. Sorting makes the choice independent of the order in which the folder is
// listed. An empty result means that no list was found.
std::string find_name_list(const std::string& dir) {
    std::vector<fs::path> candidates;
    for (const auto& e : fs::directory_iterator(dir)) {
        std::string ext = lower(e.path().extension().string());
        if (e.is_regular_file() && (ext == ".txt" || ext == ".tsv")) candidates.push_back(e.path());
    }
    std::sort(candidates.begin(), candidates.end());
    for (const auto& p : candidates) {
        std::ifstream in(p);
        std::string first;
        std::getline(in, first);
        // A UTF-8 byte order mark would otherwise hide the header from the test below.
        if (first.rfind("\xEF\xBB\xBF", 0) == 0) first = first.substr(3);
        if (first.rfind("\"id\"\t", 0) == 0 || first.rfind("id\t", 0) == 0) return p.string();
    }
    return "";
}

// Data set axes to the atlas's (y up, the body facing -z, its left at +x). Both mappings
// mirror, so the triangles are turned to keep their outside out.
engine::Vec3 to_atlas(const engine::Vec3& p, char up, float scale) {
    // With y up only z changes sign; with any other value y and z trade places, so (10, 20, 30) at
    // scale 0.001 becomes (0.01, 0.03, 0.02).
    if (up == 'y') return {p.x * scale, p.y * scale, -p.z * scale};
    return {p.x * scale, p.z * scale, p.y * scale};
}

// Runs the script on the given output folder and waits for it to end. Arguments go straight to the
// process without a shell, so spaces in paths need no quoting.
bool run_generator(const ImportOptions& o, const fs::path& out, std::string* error) {
    std::vector<std::string> args = {
        "python3",  o.scene_generator,         "--parts",      (out / "parts.json").string(),
        "--meshes", (out / "meshes").string(), "--out",        (out / "scene.json").string(),
        "--ui",     (out / "ui").string(),     "--model-name", o.model_name};
    // These pointers refer into the strings of args, which must stay unchanged until the spawn;
    // the list has to end in a null pointer.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawnp returns an error number rather than -1, hence the comparison with zero.
    if (posix_spawnp(&pid, "python3", nullptr, nullptr, argv.data(), environ) != 0) {
        if (error) *error = "cannot start python3 to write the scene";
        return false;
    }
    int status = 0;
    // The exit code means something only after a normal exit, so a child ended by a signal counts
    // as failed before its code is looked at.
    if (waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        if (error) *error = "the scene generator failed (see above)";
        return false;
    }
    return true;
}

nlohmann::json colour_json(const engine::Color& c) { return {c.r, c.g, c.b}; }

}  // namespace

bool run_import(const ImportOptions& o, std::ostream& progress, std::string* error) {
    auto fail = [&](const std::string& msg) {
        if (error) *error = msg;
        return false;
    };
    std::error_code ec;
    if (!fs::is_directory(o.input_dir, ec)) return fail(o.input_dir + ": not a folder");
    if (o.out_dir.empty()) return fail("no output folder given (--out)");
    // Written as a negated range so that NaN, which fails every comparison, is refused as well.
    if (!(o.metres_per_unit > 0 && o.metres_per_unit < 1e6f)) return fail("the unit must be a positive number");
    if (!(o.detail > 0 && o.detail <= 1)) return fail("the detail must lie in (0, 1]");

    SystemMap systems;
    std::string err;
    if (!read_system_map(o.system_map, systems, &err)) return fail(err);
    std::map<std::string, std::string> names;
    std::string names_path = o.names.empty() ? find_name_list(o.input_dir) : o.names;
    if (names_path.empty())
        progress << "no name list found in " << o.input_dir << ": the parts keep their identifiers as names\n";
    else if (!read_name_list(names_path, names, &err))
        return fail(err);

    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(o.input_dir, ec))
        if (e.is_regular_file() && kMeshExtensions.count(lower(e.path().extension().string())))
            files.push_back(e.path());
    // The order decides which of two files with the same id wins and which keeps a shared name, so
    // sorting makes runs repeatable.
    std::sort(files.begin(), files.end());
    if (files.empty()) return fail(o.input_dir + ": no mesh files (.stl, .obj, ...)");

    struct Part {
        std::string id, stem, name, system;
        engine::Mesh mesh;
    };
    std::vector<Part> parts;
    std::set<std::string> ids, used_names;
    // Starts inside out, so the first vertex sets both corners.
    engine::Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    size_t index = 0;
    for (const fs::path& f : files) {
        ++index;
        Part p;
        p.stem = f.stem().string();
        p.id = part_id(p.stem);
        if (!ids.insert(p.id).second) {
            progress << "skipped " << f.string() << ": another file already gives part " << p.id << "\n";
            continue;
        }
        if (!read_mesh_file(f.string(), p.mesh, &err)) {
            progress << "skipped " << f.string() << ": " << err << std::endl;
            // Frees the id for a later file: if "rib.obj" cannot be read, "rib.stl" may still
            // supply the part.
            ids.erase(p.id);
            continue;
        }
        auto named = names.find(p.stem);
        p.name = named != names.end() ? display_name(named->second) : p.stem;
        // When two parts share a display name, the later one gets its stem added, as in "Rib
        // (fj12)".
        if (!used_names.insert(p.name).second) {
            p.name += " (" + p.stem + ")";
            used_names.insert(p.name);
        }
        p.system = systems.system_of(p.stem, p.name);
        for (engine::Vec3& v : p.mesh.positions) {
            v = to_atlas(v, o.up, o.metres_per_unit);
            lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
            hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
        }
        // Swapping two corners reverses the winding, (0, 1, 2) to (0, 2, 1), which makes up for
        // the mirroring in to_atlas. Adding 2 to t, rather than subtracting from the unsigned
        // size, keeps an empty index list from wrapping round.
        for (size_t t = 0; t + 2 < p.mesh.indices.size(); t += 3)
            std::swap(p.mesh.indices[t + 1], p.mesh.indices[t + 2]);
        simplify_for_atlas(p.mesh, o.detail);
        progress << "[" << index << "/" << files.size() << "] " << p.stem << "  " << p.name << "  (" << p.system << ", "
                 << p.mesh.triangle_count() << " triangles)" << std::endl;
        parts.push_back(std::move(p));
    }
    // Past this point at least one part exists.
    if (parts.empty()) return fail(o.input_dir + ": none of the mesh files could be read");

    // The body stands on y = 0, centred on the vertical axis.
    const engine::Vec3 shift{-(lo.x + hi.x) / 2, -lo.y, -(lo.z + hi.z) / 2};
    // Made absolute so that even a bare name like "body" has a parent folder. The temporary folder
    // sits beside the target, for example "body.partial-42" for process 42, because a rename
    // cannot cross file systems.
    const fs::path out = fs::absolute(o.out_dir);
    const fs::path partial = out.parent_path() / (out.filename().string() + ".partial-" + std::to_string(getpid()));
    fs::remove_all(partial, ec);
    fs::create_directories(partial / "meshes", ec);
    if (ec) return fail((partial / "meshes").string() + ": " + ec.message());
    auto abandon = [&](const std::string& msg) {
        fs::remove_all(partial, ec);
        return fail(msg);
    };

    nlohmann::json list = nlohmann::json::array();
    for (Part& p : parts) {
        // One shift for all parts keeps them in place relative to each other. If x runs from 0.1
        // to 0.5, the shift is -0.3 and the body spans -0.2 to 0.2. The bounds must be recomputed
        // afterwards, since the positions have moved.
        for (engine::Vec3& v : p.mesh.positions) v = v + shift;
        p.mesh.recompute_bounds();
        p.mesh.name = p.id;
        if (!engine::write_glb((partial / "meshes" / (p.id + ".glb")).string(), {p.mesh}, &err)) return abandon(err);
        // The name from system_of must be a key here; at throws otherwise.
        const SystemInfo& s = systems.systems.at(p.system);
        list.push_back({{"id", p.id},
                        {"name", p.name},
                        {"parent", s.parent},
                        {"system", p.system},
                        {"colour", colour_json(s.colour)},
                        {"mesh", "meshes/" + p.id + ".glb"},
                        {"description", p.name + ", from an imported anatomy data set (" + p.stem +
                                            "). Keep the data set's licence with it when you share it."}});
    }
    {
        // The enclosing block closes the file before the generator opens it.
        std::ofstream f(partial / "parts.json");
        f << nlohmann::json{{"parts", list}}.dump(1) << "\n";
        if (!f) return abandon((partial / "parts.json").string() + ": cannot write");
    }
    if (!run_generator(o, partial, &err)) return abandon(err);

    // Into place: the old folder moves aside until the new one is there.
    const fs::path old = out.parent_path() / (out.filename().string() + ".old-" + std::to_string(getpid()));
    bool had_old = fs::exists(out, ec);
    if (had_old) fs::rename(out, old, ec);
    if (ec) return abandon(out.string() + ": cannot replace: " + ec.message());
    fs::rename(partial, out, ec);
    if (ec) {
        if (had_old) fs::rename(old, out, ec);
        return abandon(out.string() + ": cannot write: " + ec.message());
    }
    // The earlier result is deleted only once the new folder stands in its place.
    if (had_old) fs::remove_all(old, ec);
    progress << parts.size() << " parts written to " << out.string() << "; open it with: fabrica --scene "
             << (out / "scene.json").string() << "\n";
    return true;
}

// Parsing starts at index 0, so argv must begin with the first argument after the subcommand.
// Returns 2 for wrong usage, 1 for a failed import and 0 on success.
int import_main(int argc, char** argv) {
    ImportOptions o;
    auto usage = [] {
        std::fprintf(stderr,
                     "usage: fabrica import DIR --out OUT [--names FILE] [--unit mm|cm|m] [--up z|y] [--detail F]\n"
                     "                         [--name MODEL]\n");
        return 2;
    };
    for (int i = 0; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the following argument as the option's value and moves i past it, so the loop does
        // not read it again as an option.
        auto value = [&](std::string& v) {
            if (i + 1 >= argc) return false;
            v = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--out") {
            if (!value(o.out_dir)) return usage();
        } else if (a == "--names") {
            if (!value(o.names)) return usage();
        } else if (a == "--name") {
            if (!value(o.model_name)) return usage();
        } else if (a == "--unit") {
            if (!value(v)) return usage();
            if (v == "mm")
                o.metres_per_unit = 0.001f;
            else if (v == "cm")
                o.metres_per_unit = 0.01f;
            else if (v == "m")
                o.metres_per_unit = 1;
            else
                return usage();
        } else if (a == "--up") {
            if (!value(v) || (v != "z" && v != "y")) return usage();
            o.up = v[0];
        } else if (a == "--detail") {
            if (!value(v)) return usage();
            // Text that is not a number gives 0, which the range check in run_import refuses.
            o.detail = std::strtof(v.c_str(), nullptr);
        } else if (!a.empty() && a[0] != '-' && o.input_dir.empty()) {
            // Only one input folder is accepted; a second plain argument falls through to the
            // usage message.
            o.input_dir = a;
        } else {
            return usage();
        }
    }
    if (o.input_dir.empty() || o.out_dir.empty()) return usage();
    std::string error;
    if (!run_import(o, std::cout, &error)) {
        std::fprintf(stderr, "fabrica import: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

}  // namespace import
