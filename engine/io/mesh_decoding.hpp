// Decoding many mesh files at once, side by side on helper threads.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/mesh.hpp"

namespace engine {

// A mesh file to decode, and what came of it: its meshes with normals and bounds, or an error.
struct DecodedMeshFile {
    std::string resolved;
    std::vector<Mesh> meshes;
    std::string error;  // empty when read
};

// Decodes every file. The calling thread decodes too and reports progress after each file it
// ends; the report may throw (to cancel), and then the helpers stop before it goes on.
void decode_mesh_files(std::vector<DecodedMeshFile>& files, const std::function<void(size_t done)>& progress = {});

}  // namespace engine
