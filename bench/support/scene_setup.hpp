// What the start-up benchmarks share: where the program and its content are, the body and the
// selection-demo scenes, a context that loads scenes as the program does, and memory figures.
#pragma once

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "atlas/kinds.hpp"
#include "engine/context.hpp"
#include "engine/registry.hpp"

namespace bench {

// The build folder: the one above the benchmark programs' own.
inline std::string build_folder() {
    char buf[4096];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return {};
    buf[n] = 0;
    return std::filesystem::path(buf).parent_path().parent_path().string();
}

inline const std::string kBodyScene = FABRICA_SOURCE_DIR "/content/scenes/male.json";
inline const std::string kDemoScene = FABRICA_SOURCE_DIR "/content/scenes/selection-demo.json";

// Every component kind, and the content folders as the program looks in them: `first` (when
// given), the source tree's, the build's (meshes, fonts).
struct SceneContext {
    engine::Registry registry;
    engine::Context ctx;
    explicit SceneContext(const std::string& first = {}) {
        engine::register_engine_kinds(registry);
        atlas::register_kinds(registry);
        ctx.registry = &registry;
        if (!first.empty()) ctx.content_roots.push_back(first);
        ctx.content_roots.push_back(FABRICA_SOURCE_DIR "/content");
        ctx.content_roots.push_back(build_folder() + "/content");
    }
    SceneContext(const SceneContext&) = delete;
    SceneContext& operator=(const SceneContext&) = delete;
};

// Resident memory now, in MiB.
inline double resident_mib() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

// The most the process has had resident, in MiB.
inline double peak_mib() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024.0;
}

// Bytes the heap has handed out and not had back, in MiB: what resident memory would be with
// nothing freed still held.
inline double heap_mib() {
    const struct mallinfo2 m = mallinfo2();
    return double(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
}

}  // namespace bench
