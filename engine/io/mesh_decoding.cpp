/*
 * Threads draw file indices from one shared atomic counter, so no file is decoded twice, and each
 * result is written into its own element of the caller's vector.
 */
#include "engine/io/mesh_decoding.hpp"

#include <algorithm>
#include <atomic>
#include <thread>

#include "engine/io/gltf.hpp"

namespace engine {

namespace {

void decode(DecodedMeshFile& d) {
    // An empty error means the file was read, so a failure without a message is given one.
    if (!read_glb(d.resolved, d.meshes, &d.error) && d.error.empty()) d.error = "cannot be read";
    for (Mesh& m : d.meshes) {
        if (m.normals.size() != m.positions.size()) m.recompute_normals();
        m.recompute_bounds();
        m.drawing_data_droppable = true;
    }
}

}  // namespace

void decode_mesh_files(std::vector<DecodedMeshFile>& files, const std::function<void(size_t done)>& progress) {
    std::atomic<size_t> next{0}, done{0};
    std::atomic<bool> stop{false};
    auto work = [&] {
        for (size_t i; !stop && (i = next++) < files.size();) {
            decode(files[i]);
            ++done;
        }
    };
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    const size_t helpers = 0;  // no threads to decode on
#else
    const size_t cores = std::max(1u, std::thread::hardware_concurrency());
    // With 8 cores and 20 files this is min(7, 7, 2) = 2 helpers; under 8 files, none.
    const size_t helpers = std::min({cores - 1, size_t(7), files.size() / 8});
#endif
    std::vector<std::thread> threads;
    for (size_t k = 0; k < helpers; ++k) threads.emplace_back(work);
    try {
        for (size_t i; (i = next++) < files.size();) {
            decode(files[i]);
            ++done;
            if (progress) progress(done);
        }
    } catch (...) {
        stop = true;
        // The helpers use this frame's locals, and destroying a joinable thread would end the
        // program.
        for (std::thread& t : threads) t.join();
        throw;
    }
    for (std::thread& t : threads) t.join();
    // With the helpers joined, the count now covers their last files too.
    if (progress) progress(done);
}

}  // namespace engine
