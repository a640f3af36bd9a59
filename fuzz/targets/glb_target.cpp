/*
 * Hands the bytes to the glTF reader as an in-memory file and traps when the outcome breaks the
 * reader's contract.
 */
#include <vector>

#include "engine/io/gltf.hpp"
#include "fuzz/targets/targets.hpp"

namespace fuzz {

int glb(const uint8_t* data, size_t size) {
    std::vector<uint8_t> file(data, data + size);
    std::vector<engine::Mesh> meshes;
    std::string error;
    if (!engine::read_glb_bytes("fuzz.glb", file, meshes, &error)) {
        if (error.empty() || !meshes.empty()) __builtin_trap();  // refused whole, with a reason
        return 0;
    }
    // What the loader promises the renderer and the colliders.
    for (const engine::Mesh& m : meshes) {
        // Three indices make a triangle: 6 pass, 7 trap.
        if (m.indices.size() % 3 != 0) __builtin_trap();
        for (uint32_t i : m.indices)
            if (i >= m.positions.size()) __builtin_trap();
        // Normals may be absent, but if present there is one for each position; uvs likewise.
        if (!m.normals.empty() && m.normals.size() != m.positions.size()) __builtin_trap();
        if (!m.uvs.empty() && m.uvs.size() != m.positions.size()) __builtin_trap();
    }
    return 0;
}

}  // namespace fuzz
