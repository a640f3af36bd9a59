#include "engine/io/gltf.hpp"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace engine {

namespace {

using nlohmann::json;

constexpr uint32_t kMagic = 0x46546C67;      // "glTF"
constexpr uint32_t kChunkJson = 0x4E4F534A;  // "JSON"
constexpr uint32_t kChunkBin = 0x004E4942;   // "BIN\0"

constexpr int kByte = 5120, kUnsignedByte = 5121, kShort = 5122, kUnsignedShort = 5123,
              kUnsignedInt = 5125, kFloat = 5126;
constexpr int kTriangles = 4;
constexpr int kArrayBuffer = 34962, kElementArrayBuffer = 34963;

// Every refusal inside the reader is thrown as this and turned into the error text at the top,
// so that no half-read mesh ever reaches the caller.
struct GlbError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

uint32_t read_u32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void put_u32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 0xFF));
}

const json& member(const json& obj, const char* key, const std::string& where) {
    auto it = obj.find(key);
    if (it == obj.end()) throw GlbError(where + " has no \"" + key + "\"");
    return *it;
}

uint64_t as_uint(const json& v, const std::string& where) {
    if (!v.is_number_unsigned()) throw GlbError(where + " must be a non-negative integer");
    return v.get<uint64_t>();
}

uint64_t get_uint(const json& obj, const char* key, const std::string& where) {
    return as_uint(member(obj, key, where), where + "." + key);
}

uint64_t get_uint_or(const json& obj, const char* key, const std::string& where, uint64_t fallback) {
    auto it = obj.find(key);
    return it == obj.end() ? fallback : as_uint(*it, where + "." + key);
}

const json& element(const json& root, const char* array, uint64_t index, const std::string& user) {
    auto it = root.find(array);
    if (it == root.end() || !it->is_array())
        throw GlbError(user + " refers to " + array + "[" + std::to_string(index) + "] but there is no " + array + " array");
    if (index >= it->size())
        throw GlbError(user + " refers to " + array + "[" + std::to_string(index) + "], out of range (" +
                       std::to_string(it->size()) + " present)");
    const json& e = (*it)[size_t(index)];
    if (!e.is_object()) throw GlbError(std::string(array) + "[" + std::to_string(index) + "] is not an object");
    return e;
}

int component_size(int type) {
    switch (type) {
        case kByte: case kUnsignedByte: return 1;
        case kShort: case kUnsignedShort: return 2;
        case kUnsignedInt: case kFloat: return 4;
        default: return 0;
    }
}

int type_components(const std::string& type) {
    if (type == "SCALAR") return 1;
    if (type == "VEC2") return 2;
    if (type == "VEC3") return 3;
    if (type == "VEC4") return 4;
    return 0;
}

// A validated view of one accessor's elements inside the binary chunk.
struct Accessor {
    const uint8_t* base = nullptr;
    uint64_t count = 0;
    uint64_t stride = 0;
    int component = 0;
    int components = 0;
    bool normalized = false;

    const uint8_t* at(uint64_t i) const { return base + i * stride; }
    float read_float(uint64_t i, int c) const {
        float f;
        std::memcpy(&f, at(i) + 4 * c, 4);
        return f;
    }
    uint32_t read_uint(uint64_t i) const {
        const uint8_t* p = at(i);
        if (component == kUnsignedByte) return p[0];
        if (component == kUnsignedShort) return uint32_t(p[0]) | uint32_t(p[1]) << 8;
        return read_u32(p);
    }
};

// Far beyond any mesh of ours, and within what ray queries and float arithmetic on
// transforms can take without overflowing.
constexpr float kMaxCoordinate = 1e15f;
constexpr size_t kMaxPrimitives = 100000;
// Accessors may be shared between primitives, so a small file could ask for its binary chunk
// to be decoded many times over; the total is capped at a few times the chunk.
constexpr uint64_t kDecodeAllowance = 4;
constexpr uint64_t kDecodeSlack = uint64_t(1) << 20;

class Reader {
public:
    Reader(const json& root, const uint8_t* bin, uint64_t bin_size)
        : root_(root), bin_(bin), bin_size_(bin_size), budget_(kDecodeAllowance * bin_size + kDecodeSlack) {}

    void read(std::vector<Mesh>& out) {
        const json& asset = member(root_, "asset", "the glTF JSON");
        const json& version = member(asset, "version", "asset");
        if (!version.is_string() || version.get<std::string>().rfind("2.", 0) != 0)
            throw GlbError("asset.version must be \"2.x\"");
        auto meshes = root_.find("meshes");
        if (meshes == root_.end()) return;
        if (!meshes->is_array()) throw GlbError("\"meshes\" is not an array");
        for (size_t m = 0; m < meshes->size(); ++m) {
            const json& mesh = (*meshes)[m];
            std::string where = "meshes[" + std::to_string(m) + "]";
            if (!mesh.is_object()) throw GlbError(where + " is not an object");
            std::string name = "mesh" + std::to_string(m);
            if (auto n = mesh.find("name"); n != mesh.end()) {
                if (!n->is_string()) throw GlbError(where + ".name is not a string");
                name = n->get<std::string>();
            }
            const json& prims = member(mesh, "primitives", where);
            if (!prims.is_array()) throw GlbError(where + ".primitives is not an array");
            for (size_t p = 0; p < prims.size(); ++p) {
                if (out.size() >= kMaxPrimitives)
                    throw GlbError("more than " + std::to_string(kMaxPrimitives) + " primitives in one file");
                std::string pwhere = where + ".primitives[" + std::to_string(p) + "]";
                Mesh out_mesh = read_primitive(prims[p], pwhere);
                out_mesh.name = p == 0 ? name : name + "." + std::to_string(p);
                out.push_back(std::move(out_mesh));
            }
        }
    }

private:
    const json& root_;
    const uint8_t* bin_;
    uint64_t bin_size_;
    uint64_t budget_;  // bytes of accessor data left to decode

    void spend(const Accessor& a, const std::string& where) {
        uint64_t bytes = a.count * uint64_t(component_size(a.component)) * uint64_t(a.components);
        if (bytes > budget_)
            throw GlbError(where + ": the primitives read more data than " + std::to_string(kDecodeAllowance) +
                           " times the binary chunk");
        budget_ -= bytes;
    }

    Accessor accessor(uint64_t index, const std::string& user) {
        std::string where = "accessors[" + std::to_string(index) + "]";
        const json& acc = element(root_, "accessors", index, user);
        if (acc.contains("sparse")) throw GlbError(where + " is sparse, which is not supported");
        if (!acc.contains("bufferView")) throw GlbError(where + " has no bufferView");
        Accessor a;
        a.component = int(get_uint(acc, "componentType", where));
        int csize = component_size(a.component);
        if (csize == 0) throw GlbError(where + " has an unknown componentType " + std::to_string(a.component));
        const json& type = member(acc, "type", where);
        a.components = type.is_string() ? type_components(type.get<std::string>()) : 0;
        if (a.components == 0) throw GlbError(where + ".type is not SCALAR, VEC2, VEC3 or VEC4");
        a.count = get_uint(acc, "count", where);
        if (a.count == 0) throw GlbError(where + ".count is zero");
        if (auto n = acc.find("normalized"); n != acc.end()) {
            if (!n->is_boolean()) throw GlbError(where + ".normalized is not a boolean");
            a.normalized = n->get<bool>();
        }
        uint64_t offset = get_uint_or(acc, "byteOffset", where, 0);

        uint64_t view_index = get_uint(acc, "bufferView", where);
        std::string vwhere = "bufferViews[" + std::to_string(view_index) + "]";
        const json& view = element(root_, "bufferViews", view_index, where);
        uint64_t buffer_index = get_uint(view, "buffer", vwhere);
        uint64_t buffer_length = buffer_size(buffer_index, vwhere);
        uint64_t view_offset = get_uint_or(view, "byteOffset", vwhere, 0);
        uint64_t view_length = get_uint(view, "byteLength", vwhere);
        if (view_offset > buffer_length || view_length > buffer_length - view_offset)
            throw GlbError(vwhere + " (offset " + std::to_string(view_offset) + ", length " + std::to_string(view_length) +
                           ") lies outside its buffer of " + std::to_string(buffer_length) + " bytes");

        uint64_t element_size = uint64_t(csize) * uint64_t(a.components);
        a.stride = get_uint_or(view, "byteStride", vwhere, element_size);
        if (a.stride < element_size || a.stride > 252)
            throw GlbError(vwhere + ".byteStride " + std::to_string(a.stride) + " does not fit elements of " +
                           std::to_string(element_size) + " bytes");
        // count <= view_length keeps the products below from overflowing.
        if (offset > view_length || a.count > view_length ||
            (a.count - 1) * a.stride + element_size > view_length - offset)
            throw GlbError(where + " (" + std::to_string(a.count) + " elements from offset " + std::to_string(offset) +
                           ") runs past the end of " + vwhere + " (" + std::to_string(view_length) + " bytes)");
        a.base = bin_ + view_offset + offset;
        spend(a, where);
        return a;
    }

    uint64_t buffer_size(uint64_t index, const std::string& user) {
        std::string where = "buffers[" + std::to_string(index) + "]";
        const json& buf = element(root_, "buffers", index, user);
        if (buf.contains("uri")) throw GlbError(where + " is an external buffer, which is not supported");
        if (index != 0) throw GlbError(where + " is not the file's binary chunk");
        if (!bin_) throw GlbError(where + " is used but the file has no binary chunk");
        uint64_t length = get_uint(buf, "byteLength", where);
        if (length > bin_size_)
            throw GlbError(where + ".byteLength " + std::to_string(length) + " is larger than the binary chunk (" +
                           std::to_string(bin_size_) + " bytes)");
        return length;
    }

    Mesh read_primitive(const json& prim, const std::string& where) {
        if (!prim.is_object()) throw GlbError(where + " is not an object");
        if (get_uint_or(prim, "mode", where, kTriangles) != kTriangles)
            throw GlbError(where + " is not made of triangles");
        const json& attrs = member(prim, "attributes", where);
        if (!attrs.is_object()) throw GlbError(where + ".attributes is not an object");

        Mesh mesh;
        Accessor pos = accessor(get_uint(attrs, "POSITION", where + ".attributes"), where + ".POSITION");
        if (pos.component != kFloat || pos.components != 3) throw GlbError(where + ".POSITION is not float VEC3");
        mesh.positions = read_vec3(pos, where + ".POSITION");
        // Spare room after the last vertex lets the ray-cast world read the array as it is.
        mesh.positions.reserve(mesh.positions.size() + 1);

        if (attrs.contains("NORMAL")) {
            Accessor nrm = accessor(get_uint(attrs, "NORMAL", where + ".attributes"), where + ".NORMAL");
            if (nrm.component != kFloat || nrm.components != 3) throw GlbError(where + ".NORMAL is not float VEC3");
            if (nrm.count != pos.count) throw GlbError(where + ".NORMAL count differs from POSITION count");
            mesh.normals = read_vec3(nrm, where + ".NORMAL");
        }
        if (attrs.contains("TEXCOORD_0")) {
            Accessor uv = accessor(get_uint(attrs, "TEXCOORD_0", where + ".attributes"), where + ".TEXCOORD_0");
            if (uv.components != 2) throw GlbError(where + ".TEXCOORD_0 is not VEC2");
            if (uv.count != pos.count) throw GlbError(where + ".TEXCOORD_0 count differs from POSITION count");
            mesh.uvs = read_uv(uv, where + ".TEXCOORD_0");
        }

        if (prim.contains("indices")) {
            Accessor idx = accessor(get_uint(prim, "indices", where), where + ".indices");
            if (idx.components != 1 ||
                (idx.component != kUnsignedByte && idx.component != kUnsignedShort && idx.component != kUnsignedInt))
                throw GlbError(where + ".indices are not unsigned integer scalars");
            if (idx.count % 3 != 0) throw GlbError(where + ".indices count is not a multiple of 3");
            mesh.indices.resize(size_t(idx.count));
            for (uint64_t i = 0; i < idx.count; ++i) {
                uint32_t v = idx.read_uint(i);
                if (v >= pos.count)
                    throw GlbError(where + ".indices[" + std::to_string(i) + "] = " + std::to_string(v) +
                                   " is beyond the " + std::to_string(pos.count) + " vertices");
                mesh.indices[size_t(i)] = v;
            }
        } else {
            if (pos.count % 3 != 0) throw GlbError(where + " has no indices and a vertex count not a multiple of 3");
            if (pos.count > std::numeric_limits<uint32_t>::max()) throw GlbError(where + " has too many vertices");
            mesh.indices.resize(size_t(pos.count));
            for (uint64_t i = 0; i < pos.count; ++i) mesh.indices[size_t(i)] = uint32_t(i);
        }
        read_lods(prim, where, pos.count, mesh);
        mesh.recompute_bounds();
        return mesh;
    }

    // Coarser versions of the primitive, as this project's writer stores them:
    // "extras": {"lods": [{"indices": accessor, "error": number}, ...]}. Other extras are left alone.
    void read_lods(const json& prim, const std::string& where, uint64_t vertices, Mesh& mesh) {
        if (!prim.contains("extras") || !prim["extras"].is_object() || !prim["extras"].contains("lods")) return;
        const json& lods = prim["extras"]["lods"];
        const std::string lwhere = where + ".extras.lods";
        if (!lods.is_array()) throw GlbError(lwhere + " is not an array");
        for (size_t k = 0; k < lods.size(); ++k) {
            const std::string at = lwhere + "[" + std::to_string(k) + "]";
            const json& l = lods[k];
            if (!l.is_object()) throw GlbError(at + " is not an object");
            if (!l.contains("error") || !l["error"].is_number()) throw GlbError(at + ".error is not a number");
            const double error = l["error"].get<double>();
            if (!std::isfinite(error) || error < 0 || error > kMaxCoordinate)
                throw GlbError(at + ".error is not a distance");
            double edge = 0;
            if (l.contains("edge")) {
                if (!l["edge"].is_number()) throw GlbError(at + ".edge is not a number");
                edge = l["edge"].get<double>();
                if (!std::isfinite(edge) || edge < 0 || edge > kMaxCoordinate) throw GlbError(at + ".edge is not a length");
            }
            Accessor idx = accessor(get_uint(l, "indices", at), at + ".indices");
            if (idx.components != 1 ||
                (idx.component != kUnsignedByte && idx.component != kUnsignedShort && idx.component != kUnsignedInt))
                throw GlbError(at + ".indices are not unsigned integer scalars");
            if (idx.count == 0 || idx.count % 3 != 0) throw GlbError(at + ".indices are not whole triangles");
            MeshLod lod;
            lod.error = float(error);
            lod.edge = float(edge);
            lod.indices.resize(size_t(idx.count));
            for (uint64_t i = 0; i < idx.count; ++i) {
                uint32_t v = idx.read_uint(i);
                if (v >= vertices) throw GlbError(at + ".indices[" + std::to_string(i) + "] is beyond the vertices");
                lod.indices[size_t(i)] = v;
            }
            mesh.lods.push_back(std::move(lod));
        }
    }

    static std::vector<Vec3> read_vec3(const Accessor& a, const std::string& where) {
        std::vector<Vec3> v(size_t(a.count));
        for (uint64_t i = 0; i < a.count; ++i) {
            Vec3 p{a.read_float(i, 0), a.read_float(i, 1), a.read_float(i, 2)};
            if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
                throw GlbError(where + " element " + std::to_string(i) + " is not a finite number");
            if (std::fabs(p.x) > kMaxCoordinate || std::fabs(p.y) > kMaxCoordinate || std::fabs(p.z) > kMaxCoordinate)
                throw GlbError(where + " element " + std::to_string(i) + " lies beyond 1e15, too far out to place");
            v[size_t(i)] = p;
        }
        return v;
    }

    static std::vector<Vec2> read_uv(const Accessor& a, const std::string& where) {
        std::vector<Vec2> v(size_t(a.count));
        for (uint64_t i = 0; i < a.count; ++i) {
            const uint8_t* p = a.at(i);
            Vec2 uv;
            if (a.component == kFloat) {
                uv = {a.read_float(i, 0), a.read_float(i, 1)};
                if (!std::isfinite(uv.x) || !std::isfinite(uv.y))
                    throw GlbError(where + " element " + std::to_string(i) + " is not a finite number");
            } else if (a.component == kUnsignedByte && a.normalized) {
                uv = {p[0] / 255.0f, p[1] / 255.0f};
            } else if (a.component == kUnsignedShort && a.normalized) {
                uv = {float(uint32_t(p[0]) | uint32_t(p[1]) << 8) / 65535.0f,
                      float(uint32_t(p[2]) | uint32_t(p[3]) << 8) / 65535.0f};
            } else {
                throw GlbError(where + " is neither float nor normalised unsigned byte/short");
            }
            v[size_t(i)] = uv;
        }
        return v;
    }
};

void parse_glb(const std::vector<uint8_t>& file, std::vector<Mesh>& out) {
    if (file.size() < 12) throw GlbError("truncated: " + std::to_string(file.size()) + " bytes, shorter than the glb header");
    if (read_u32(file.data()) != kMagic) throw GlbError("not a glTF binary (wrong magic)");
    uint32_t version = read_u32(file.data() + 4);
    if (version != 2) throw GlbError("glTF binary version " + std::to_string(version) + " is not supported");
    uint64_t length = read_u32(file.data() + 8);
    if (length > file.size())
        throw GlbError("truncated: the header says " + std::to_string(length) + " bytes but the file has " +
                       std::to_string(file.size()));
    if (length != file.size())
        throw GlbError("the header length " + std::to_string(length) + " does not match the file size " +
                       std::to_string(file.size()));

    const uint8_t* json_begin = nullptr;
    uint64_t json_size = 0;
    const uint8_t* bin = nullptr;
    uint64_t bin_size = 0;
    uint64_t pos = 12;
    for (int chunk = 0; pos < length; ++chunk) {
        if (length - pos < 8) throw GlbError("truncated chunk header at byte " + std::to_string(pos));
        uint64_t size = read_u32(file.data() + pos);
        uint32_t type = read_u32(file.data() + pos + 4);
        pos += 8;
        if (size > length - pos)
            throw GlbError("truncated: chunk " + std::to_string(chunk) + " needs " + std::to_string(size) +
                           " bytes but only " + std::to_string(length - pos) + " remain");
        if (chunk == 0) {
            if (type != kChunkJson) throw GlbError("the first chunk is not JSON");
            json_begin = file.data() + pos;
            json_size = size;
        } else if (chunk == 1 && type == kChunkBin) {
            bin = file.data() + pos;
            bin_size = size;
        }
        // Other chunk types are extensions' business and are skipped.
        pos += size;
    }
    if (!json_begin) throw GlbError("the file has no JSON chunk");

    json root;
    try {
        root = json::parse(json_begin, json_begin + json_size);
    } catch (const json::exception& e) {
        throw GlbError(std::string("invalid JSON: ") + e.what());
    }
    if (!root.is_object()) throw GlbError("the JSON chunk is not an object");
    Reader(root, bin, bin_size).read(out);
}

}  // namespace

bool read_glb_bytes(const std::string& path, const std::vector<uint8_t>& file, std::vector<Mesh>& out,
                    std::string* error) {
    std::vector<Mesh> meshes;
    try {
        parse_glb(file, meshes);
    } catch (const std::exception& e) {  // GlbError, and nlohmann's type errors as a safety net
        if (error) *error = path + ": " + e.what();
        return false;
    }
    for (Mesh& m : meshes) out.push_back(std::move(m));
    return true;
}

bool read_glb(const std::string& path, std::vector<Mesh>& out, std::string* error) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        if (error) *error = path + ": is a folder, not a mesh file";
        return false;
    }
    if (std::filesystem::exists(path, ec) && !std::filesystem::is_regular_file(path, ec)) {
        if (error) *error = path + ": is not a regular file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = path + ": cannot open";
        return false;
    }
    std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        if (error) *error = path + ": read error";
        return false;
    }
    return read_glb_bytes(path, file, out, error);
}

namespace {

std::string check_mesh(const Mesh& m, size_t index) {
    std::string where = "mesh " + std::to_string(index) + " (" + m.name + ")";
    size_t n = m.positions.size();
    if (n == 0) return where + " has no vertices";
    if (n > std::numeric_limits<uint32_t>::max()) return where + " has too many vertices";
    if (!m.normals.empty() && m.normals.size() != n) return where + " has a normal count different from its vertex count";
    if (!m.uvs.empty() && m.uvs.size() != n) return where + " has a uv count different from its vertex count";
    if (m.indices.size() % 3 != 0) return where + " has an index count not a multiple of 3";
    if (m.indices.empty() && n % 3 != 0) return where + " has no indices and a vertex count not a multiple of 3";
    for (uint32_t i : m.indices)
        if (i >= n) return where + " has an index beyond its vertices";
    for (const MeshLod& lod : m.lods) {
        if (lod.indices.empty() || lod.indices.size() % 3 != 0) return where + " has a level of detail without whole triangles";
        for (uint32_t i : lod.indices)
            if (i >= n) return where + " has a level of detail with an index beyond its vertices";
        if (!std::isfinite(lod.error) || lod.error < 0 || !std::isfinite(lod.edge) || lod.edge < 0)
            return where + " has a level of detail with a bad error or edge length";
    }
    auto finite = [](Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); };
    for (const Vec3& p : m.positions)
        if (!finite(p)) return where + " has a position that is not finite";
    for (const Vec3& p : m.normals)
        if (!finite(p)) return where + " has a normal that is not finite";
    for (const Vec2& p : m.uvs)
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return where + " has a uv that is not finite";
    return {};
}

}  // namespace

bool write_glb(const std::string& path, const std::vector<Mesh>& meshes, std::string* error) {
    for (size_t i = 0; i < meshes.size(); ++i) {
        std::string problem = check_mesh(meshes[i], i);
        if (!problem.empty()) {
            if (error) *error = path + ": " + problem;
            return false;
        }
    }

    std::string bin;
    json views = json::array(), accessors = json::array(), jmeshes = json::array(), nodes = json::array();
    json scene_nodes = json::array();
    auto add_view = [&](const void* data, size_t bytes, int target) {
        while (bin.size() % 4) bin.push_back('\0');
        json view = {{"buffer", 0}, {"byteOffset", bin.size()}, {"byteLength", bytes}, {"target", target}};
        bin.append(static_cast<const char*>(data), bytes);
        views.push_back(view);
        return views.size() - 1;
    };
    auto add_accessor = [&](size_t view, int component, size_t count, const char* type) {
        accessors.push_back({{"bufferView", view}, {"componentType", component}, {"count", count}, {"type", type}});
        return accessors.size() - 1;
    };

    for (size_t i = 0; i < meshes.size(); ++i) {
        const Mesh& m = meshes[i];
        size_t n = m.positions.size();
        json attributes;
        size_t pos = add_accessor(add_view(m.positions.data(), n * sizeof(Vec3), kArrayBuffer), kFloat, n, "VEC3");
        Vec3 lo = m.positions[0], hi = m.positions[0];
        for (const Vec3& p : m.positions) {
            lo = Vec3::min(lo, p);
            hi = Vec3::max(hi, p);
        }
        accessors[pos]["min"] = {lo.x, lo.y, lo.z};
        accessors[pos]["max"] = {hi.x, hi.y, hi.z};
        attributes["POSITION"] = pos;
        if (!m.normals.empty())
            attributes["NORMAL"] = add_accessor(add_view(m.normals.data(), n * sizeof(Vec3), kArrayBuffer), kFloat, n, "VEC3");
        if (!m.uvs.empty())
            attributes["TEXCOORD_0"] = add_accessor(add_view(m.uvs.data(), n * sizeof(Vec2), kArrayBuffer), kFloat, n, "VEC2");
        json prim = {{"attributes", attributes}, {"mode", kTriangles}};
        if (!m.indices.empty()) {
            size_t view;
            int component;
            if (n <= 65536) {
                std::vector<uint16_t> small(m.indices.begin(), m.indices.end());
                view = add_view(small.data(), small.size() * 2, kElementArrayBuffer);
                component = kUnsignedShort;
            } else {
                view = add_view(m.indices.data(), m.indices.size() * 4, kElementArrayBuffer);
                component = kUnsignedInt;
            }
            prim["indices"] = add_accessor(view, component, m.indices.size(), "SCALAR");
        }
        // Coarser versions ride along as extras, which other readers ignore.
        json lods = json::array();
        for (const MeshLod& lod : m.lods) {
            size_t view;
            int component;
            if (n <= 65536) {
                std::vector<uint16_t> small(lod.indices.begin(), lod.indices.end());
                view = add_view(small.data(), small.size() * 2, kElementArrayBuffer);
                component = kUnsignedShort;
            } else {
                view = add_view(lod.indices.data(), lod.indices.size() * 4, kElementArrayBuffer);
                component = kUnsignedInt;
            }
            lods.push_back({{"indices", add_accessor(view, component, lod.indices.size(), "SCALAR")},
                            {"error", lod.error},
                            {"edge", lod.edge}});
        }
        if (!lods.empty()) prim["extras"] = {{"lods", lods}};
        jmeshes.push_back({{"name", m.name}, {"primitives", json::array({prim})}});
        nodes.push_back({{"name", m.name}, {"mesh", i}});
        scene_nodes.push_back(i);
    }
    while (bin.size() % 4) bin.push_back('\0');

    json root = {{"asset", {{"version", "2.0"}, {"generator", "Fabrica"}}},
                 {"scene", 0},
                 {"scenes", json::array({{{"nodes", scene_nodes}}})},
                 {"nodes", nodes},
                 {"meshes", jmeshes}};
    if (!meshes.empty()) {
        root["accessors"] = accessors;
        root["bufferViews"] = views;
        root["buffers"] = json::array({{{"byteLength", bin.size()}}});
    }
    std::string text = root.dump();
    while (text.size() % 4) text.push_back(' ');

    std::string file;
    put_u32(file, kMagic);
    put_u32(file, 2);
    uint64_t total = 12 + 8 + text.size() + (bin.empty() ? 0 : 8 + bin.size());
    if (total > std::numeric_limits<uint32_t>::max()) {
        if (error) *error = path + ": the meshes are too large for one glb file";
        return false;
    }
    put_u32(file, uint32_t(total));
    put_u32(file, uint32_t(text.size()));
    put_u32(file, kChunkJson);
    file += text;
    if (!bin.empty()) {
        put_u32(file, uint32_t(bin.size()));
        put_u32(file, kChunkBin);
        file += bin;
    }

    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        if (error) *error = path + ": cannot open for writing";
        return false;
    }
    out.write(file.data(), std::streamsize(file.size()));
    out.close();
    if (!out) {
        if (error) *error = path + ": write failed";
        return false;
    }
    return true;
}

}  // namespace engine
