// glTF 2.0 files, binary (.glb, the mesh format of the content folder) or text (.gltf with its
// buffers beside it or inline as data addresses), read and written through tinygltf.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/mesh.hpp"

namespace engine {

// Reads every triangle primitive of every mesh in the file, one Mesh per primitive, in file
// order. POSITION is required; NORMAL and TEXCOORD_0 are read when present (float, or
// normalised unsigned byte/short texture coordinates), interleaved or not. Indices may be u8,
// u16, u32 or absent. Each mesh is placed by the first node of the default scene that shows it
// (as stored when no node does). Pictures are not decoded, and a buffer file must lie in the
// model's folder or below it. A mesh with several
// primitives gives names "name", "name.1", "name.2", ...; an unnamed mesh is called "mesh<i>".
// A bad or truncated file is refused with a message in *error and `out` left unchanged.
// Vertex coordinates beyond 1e15 and files that would decode their binary chunk many times
// over (primitives sharing accessors) are refused too.
bool read_glb(const std::string& path, std::vector<Mesh>& out, std::string* error);
// The same for a file already in memory; `path` only names it in messages.
bool read_glb_bytes(const std::string& path, const std::vector<uint8_t>& file, std::vector<Mesh>& out,
                    std::string* error);

// Writes one glTF mesh and one node per Mesh (no transforms). Normals and texture coordinates
// are written when the mesh has one per position. Indices are u16 when they fit, else u32.
bool write_glb(const std::string& path, const std::vector<Mesh>& meshes, std::string* error);

}  // namespace engine
