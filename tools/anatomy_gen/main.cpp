// anatomy_gen: writes the body's meshes as glTF binaries, one per part listed in the parts file.
//
//   anatomy_gen --parts content/parts/male.json --content <build>/content [--body male|female]
//               [--only id,id] [--threads N] [--verbose]
//
// --body picks the proportions the shapes are moved into (male, the shapes as drawn, by default).
// Each part's "mesh" path is taken relative to the --content folder. Stale .glb files left in
// those folders by removed parts are deleted (unless --only is given).
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/io/gltf.hpp"
#include "tools/anatomy_gen/body.hpp"
#include "tools/anatomy_gen/lods.hpp"
#include "tools/anatomy_gen/parts.hpp"
#include "tools/anatomy_gen/proportions.hpp"
#include "tools/anatomy_gen/shape_data.hpp"

namespace fs = std::filesystem;

namespace {

// Exit code 2 marks a bad command line; failures in the parts file or while building return 1.
int usage() {
    std::fprintf(stderr,
                 "usage: anatomy_gen --parts FILE --content DIR [--body male|female] [--only id,id,...] [--threads N] "
                 "[--verbose]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string parts_path, content_dir, only, body = "male";
    // hardware_concurrency may return 0 when the count is unknown, so at least one thread is
    // forced.
    unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    bool verbose = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument and steps past it. A missing value comes back empty, which sends
        // --parts and --content to the usage text below and turns --threads into 1, as atoi yields
        // 0.
        auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : std::string(); };
        if (a == "--parts")
            parts_path = value();
        else if (a == "--content")
            content_dir = value();
        else if (a == "--only")
            only = value();
        else if (a == "--body")
            body = value();
        else if (a == "--threads")
            threads = unsigned(std::max(1, std::atoi(value().c_str())));
        else if (a == "--verbose")
            verbose = true;
        else
            return usage();
    }
    if (parts_path.empty() || content_dir.empty()) return usage();
    const anatomy::Proportions* proportions = anatomy::proportions_of(body);
    if (!proportions) {
        std::fprintf(stderr, "anatomy_gen: no body \"%s\" (male or female)\n", body.c_str());
        return 2;
    }

    std::vector<anatomy::PartEntry> parts;
    std::string error;
    if (!anatomy::load_parts(parts_path, parts, &error)) {
        std::fprintf(stderr, "anatomy_gen: %s\n", error.c_str());
        return 1;
    }
    const std::vector<anatomy::PartEntry> all_parts = parts;  // mirrors may name parts --only leaves out
    if (!only.empty()) {
        std::set<std::string> wanted;
        // For "a,b" s starts at 0, then 2, and ends the loop at 4. The <= lets a trailing comma
        // add an empty id, which is harmless unless a part has one.
        for (size_t s = 0; s <= only.size();) {
            size_t e = only.find(',', s);
            if (e == std::string::npos) e = only.size();
            wanted.insert(only.substr(s, e - s));
            s = e + 1;
        }
        std::erase_if(parts, [&](const anatomy::PartEntry& p) { return !wanted.count(p.id); });
    }
    // Every part's recipe, those --only leaves out among them: a part may be kept clear of any.
    std::map<std::string, anatomy::Recipe> every;
    for (const anatomy::PartEntry& p : all_parts) {
        anatomy::Recipe made;
        // A shape given in the parts file wins over a built-in recipe of the same id. The full
        // list is passed so that it can refer to parts that --only dropped.
        if (!p.shape.is_null()) {
            if (!anatomy::recipe_from_data(p, all_parts, made, &error)) {
                std::fprintf(stderr, "anatomy_gen: %s: %s\n", parts_path.c_str(), error.c_str());
                return 1;
            }
        } else if (const anatomy::Recipe* known = anatomy::find_recipe(p.id)) {
            made = *known;
        } else {
            std::fprintf(stderr, "anatomy_gen: %s: no shape is known for part \"%s\"\n", parts_path.c_str(),
                         p.id.c_str());
            return 1;
        }
        // emplace keeps the first recipe if an id occurs twice.
        every.emplace(p.id, std::move(made));
    }
    // Looks among the listed parts first and then in the built-in recipes, so a part can be kept
    // clear of a shape the parts file does not list. The map is no longer changed from here on, so
    // the pointers handed out stay valid.
    auto find = [&](const std::string& id) -> const anatomy::Recipe* {
        auto it = every.find(id);
        return it == every.end() ? anatomy::find_recipe(id) : &it->second;
    };
    std::vector<anatomy::Recipe> kept;
    // recipes keeps pointers into this vector, so it must not reallocate; one push per part stays
    // within the reserve.
    kept.reserve(parts.size());
    std::vector<const anatomy::Recipe*> recipes;
    for (const anatomy::PartEntry& p : parts) {
        try {
            // find cannot return null here, since each remaining part was entered in the map
            // above. The throw comes from a clear_of id that matches nothing.
            kept.push_back(anatomy::keep_clear(*find(p.id), find));
        } catch (const std::exception& e) {
            std::fprintf(stderr, "anatomy_gen: %s: %s\n", parts_path.c_str(), e.what());
            return 1;
        }
        recipes.push_back(&kept.back());
    }

    // Largest first, so that no big part is left to run alone at the end.
    std::vector<size_t> order(parts.size());
    // Indices are sorted rather than the recipes, so parts[i] and recipes[i] keep naming the same
    // part. Budgets of 1500, 32000 and 6000 give the order 1, 2, 0.
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(),
              [&](size_t a, size_t b) { return recipes[a]->triangles > recipes[b]->triangles; });

    auto start = std::chrono::steady_clock::now();
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    std::atomic<size_t> total_triangles{0};
    std::mutex log;
    auto worker = [&] {
        // The atomic increment gives each thread a different k. After a failure no new part is
        // started, but those under way run to their end.
        for (size_t k; (k = next++) < order.size() && !failed;) {
            size_t i = order[k];
            auto t0 = std::chrono::steady_clock::now();
            engine::Mesh mesh;
            std::string problem;
            try {
                // Several threads call build functions at once, possibly the same one for a shared
                // neighbour, so builders must not write to unguarded shared state.
                mesh = anatomy::generate(*recipes[i]);
                // Warping comes before the levels of detail, whose errors and edge lengths are
                // measured on the positions and would otherwise describe the unwarped body.
                anatomy::warp_mesh(mesh, *proportions);
                problem = anatomy::check_part_mesh(mesh);
                // One copy per vertex, so that the stream matches the positions in length and is
                // reordered along with them.
                if (parts[i].swatch) mesh.uvs.assign(mesh.positions.size(), *parts[i].swatch);
                if (problem.empty()) anatomy::add_levels_of_detail(mesh);
            } catch (const std::exception& e) {
                // An exception leaving a thread's function would end the whole program, so it
                // becomes this part's problem text.
                problem = e.what();
            }
            fs::path out = fs::path(content_dir) / parts[i].mesh;
            std::string write_error;
            if (problem.empty()) {
                std::error_code ec;
                fs::create_directories(out.parent_path(), ec);
                // Written beside the target and then renamed over it, so a failed write leaves the
                // earlier mesh in place.
                fs::path tmp = out;
                tmp += ".tmp";
                if (!engine::write_glb(tmp.string(), {mesh}, &write_error))
                    problem = write_error;
                else
                    fs::rename(tmp, out, ec);
                // Catches a failed rename. After a failed write it can also hold the error from
                // creating the folder, which then replaces the write error as the likelier cause.
                if (ec) problem = out.string() + ": " + ec.message();
            }
            double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            // Locked only for reporting, so the meshing itself runs in parallel.
            std::lock_guard<std::mutex> lock(log);
            if (!problem.empty()) {
                std::fprintf(stderr, "anatomy_gen: %s: %s\n", parts[i].id.c_str(), problem.c_str());
                failed = true;
                continue;
            }
            total_triangles += mesh.triangle_count();
            if (verbose) std::printf("%-22s %6zu triangles %6.0f ms\n", parts[i].id.c_str(), mesh.triangle_count(), ms);
        }
    };
    std::vector<std::thread> pool;
    // No more threads than parts. They use main's locals by reference, so all are joined before
    // anything else happens.
    for (unsigned t = 0; t < std::min<size_t>(threads, order.size()); ++t) pool.emplace_back(worker);
    for (std::thread& t : pool) t.join();
    if (failed) return 1;

    // With --only the list is cut short, and the meshes of the parts left out would look stale. A
    // failed run has already returned and deletes nothing.
    if (only.empty()) {
        std::set<fs::path> written, folders;
        for (const anatomy::PartEntry& p : parts) {
            fs::path out = fs::path(content_dir) / p.mesh;
            written.insert(out);
            folders.insert(out.parent_path());
        }
        for (const fs::path& folder : folders) {
            std::error_code ec;
            // The paths in written are built from the same folder prefix the iterator uses, so
            // they compare equal. Subfolders are not entered, and files with other extensions are
            // left alone.
            for (const auto& entry : fs::directory_iterator(folder, ec))
                if (entry.path().extension() == ".glb" && !written.count(entry.path())) fs::remove(entry.path(), ec);
        }
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("anatomy_gen: %zu parts, %zu triangles, %.1f s on %u threads\n", parts.size(), total_triangles.load(),
                seconds, threads);
    return 0;
}
