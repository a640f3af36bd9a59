/*
 * Reads the triangle meshes of a glTF file, binary or JSON, and writes meshes as a binary one.
 * Reading goes from `read_glb` through `read_glb_bytes` to `parse`, which checks the container,
 * lets the library parse it with file access limited to the file's folder, and hands the model to
 * `Reader`. Problems found in there are thrown, and `read_glb_bytes` turns them into an error text
 * and leaves the caller's list as it was. Writing checks every mesh first, gathers all data in one
 * buffer and encodes it in memory before it opens the target file.
 */
#include "engine/io/gltf.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <sstream>
#include <stdexcept>

#include "engine/io/tiny_gltf_config.hpp"

namespace engine {

namespace {

// Both codes are four ASCII letters read as a little-endian number: the lowest byte, 0x67, is the
// "g" that comes first in the file.
constexpr uint32_t kMagic = 0x46546C67;      // "glTF"
constexpr uint32_t kChunkJson = 0x4E4F534A;  // "JSON"

// The numbers glTF takes from OpenGL for component types; they are compared with the file's values
// directly.
constexpr int kByte = 5120, kUnsignedByte = 5121, kShort = 5122, kUnsignedShort = 5123, kUnsignedInt = 5125,
              kFloat = 5126;
constexpr int kTriangles = 4;
// Tell whether a buffer view holds vertex data or indices; only the writer uses them.
constexpr int kArrayBuffer = 34962, kElementArrayBuffer = 34963;

// Every refusal inside the reader is thrown as this and turned into the error text at the top,
// so that no half-read mesh ever reaches the caller.
struct GlbError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Puts the number together byte by byte, so neither the alignment of `p` nor the byte order of the
// machine matters. The caller makes sure that four bytes are there.
uint32_t read_u32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Gives the size in bytes, or 0 for an unknown type, which `accessor` takes as the sign to refuse
// the file.
int component_size(int type) {
    switch (type) {
        case kByte:
        case kUnsignedByte: return 1;
        case kShort:
        case kUnsignedShort: return 2;
        case kUnsignedInt:
        case kFloat: return 4;
        default: return 0;
    }
}

// A validated view of one accessor's elements inside the binary chunk.
struct Accessor {
    // Points into the model's buffer and does not own it, so the view is good only while the model
    // lives and its buffers stay unchanged.
    const uint8_t* base = nullptr;
    uint64_t count = 0;
    // Bytes from the start of one element to the start of the next; larger than the element itself
    // when attributes are interleaved.
    uint64_t stride = 0;
    int component = 0;
    int components = 0;
    bool normalized = false;

    // Makes no range check: `i` must be below `count`, for which `Reader::accessor` has proved
    // that the bytes exist.
    const uint8_t* at(uint64_t i) const { return base + i * stride; }
    float read_float(uint64_t i, int c) const {
        float f;
        // Copied rather than cast, because a file's offsets need not put the float on a four-byte
        // boundary.
        std::memcpy(&f, at(i) + 4 * c, 4);
        return f;
    }
    // Widens an index of one, two or four bytes. Whatever is neither an unsigned byte nor an
    // unsigned short is read as four bytes, so callers check the component type first.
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
// Bounds the number of meshes one file can yield, since many primitives may share the same few
// accessors and cost the file little space.
constexpr size_t kMaxPrimitives = 100000;
// Accessors may be shared between primitives, so a small file could ask for its buffers to be
// decoded many times over; the total is capped at a few times their size.
constexpr uint64_t kDecodeAllowance = 4;
// A fixed extra of 1 MiB, so that small files which share accessors heavily still load. A buffer
// of 1000 bytes may be decoded up to 4 * 1000 + 1048576 = 1052576 bytes in total.
constexpr uint64_t kDecodeSlack = uint64_t(1) << 20;

// Meshes out of a model that the library has parsed. The library checks the document's shape;
// this checks every number that points into the buffers before a byte is read.
class Reader {
public:
    // Keeps a reference, so the model must outlive the reader. The budget is set once and shared
    // by all the accessors read afterwards.
    explicit Reader(const tinygltf::Model& model) : model_(model) {
        uint64_t bytes = 0;
        for (const tinygltf::Buffer& b : model.buffers) bytes += b.data.size();
        budget_ = kDecodeAllowance * bytes + kDecodeSlack;
    }

    void read(std::vector<Mesh>& out) {
        // Tests for the prefix: "2.0" and "2.1" pass, while "20" and an empty version are refused.
        if (model_.asset.version.rfind("2.", 0) != 0) throw GlbError("asset.version must be \"2.x\"");
        // Worked out once for all meshes and looked up by mesh number, so that every primitive of
        // a mesh gets the same placement.
        std::vector<Mat4> placed = mesh_transforms();
        for (size_t m = 0; m < model_.meshes.size(); ++m) {
            const tinygltf::Mesh& mesh = model_.meshes[m];
            std::string where = "meshes[" + std::to_string(m) + "]";
            std::string name = mesh.name.empty() ? "mesh" + std::to_string(m) : mesh.name;
            if (mesh.primitives.empty()) throw GlbError(where + " has no primitives");
            for (size_t p = 0; p < mesh.primitives.size(); ++p) {
                if (out.size() >= kMaxPrimitives)
                    throw GlbError("more than " + std::to_string(kMaxPrimitives) + " primitives in one file");
                std::string pwhere = where + ".primitives[" + std::to_string(p) + "]";
                Mesh out_mesh = read_primitive(mesh.primitives[p], pwhere);
                place(out_mesh, placed[m]);
                // Each primitive becomes a mesh of its own. An unnamed mesh at index 2 with two
                // primitives gives "mesh2" and "mesh2.1".
                out_mesh.name = p == 0 ? name : name + "." + std::to_string(p);
                out.push_back(std::move(out_mesh));
            }
        }
    }

private:
    const tinygltf::Model& model_;
    uint64_t budget_ = 0;  // bytes of accessor data left to decode

    void spend(const Accessor& a, const std::string& where) {
        // Counts the decoded data and not the stride: 100 elements of float VEC3 cost 100 * 4 * 3
        // = 1200 bytes. `accessor` calls this after its range checks, when `count` is known to be
        // no larger than the view.
        uint64_t bytes = a.count * uint64_t(component_size(a.component)) * uint64_t(a.components);
        if (bytes > budget_)
            throw GlbError(where + ": the primitives read more data than " + std::to_string(kDecodeAllowance) +
                           " times the file's buffers");
        budget_ -= bytes;
    }

    // Each mesh in the place of the first node of the default scene that shows it (the
    // identity for meshes no node shows, and for files without node transforms).
    std::vector<Mat4> mesh_transforms() const {
        std::vector<Mat4> placed(model_.meshes.size(), Mat4{});
        std::vector<bool> seen(model_.meshes.size(), false), visited(model_.nodes.size(), false);
        // A `std::function`, because the lambda has to call itself for the children.
        std::function<void(int, const Mat4&, int)> walk = [&](int n, const Mat4& parent, int depth) {
            // `visited` ends cycles and keeps a node with several parents to its first visit; the
            // depth limit bounds the recursion. Bad node numbers and nodes nested too deeply are
            // passed over without an error, and their meshes keep the identity.
            if (n < 0 || size_t(n) >= model_.nodes.size() || visited[size_t(n)] || depth > 64) return;
            visited[size_t(n)] = true;
            const tinygltf::Node& node = model_.nodes[size_t(n)];
            // The parent stands on the left, so a point goes through the node's own transform
            // first and then through those of its ancestors.
            Mat4 world = parent * local_transform(node);
            // The first node met in depth-first order decides. Further nodes that show the same
            // mesh add no copies of it.
            if (node.mesh >= 0 && size_t(node.mesh) < model_.meshes.size() && !seen[size_t(node.mesh)]) {
                seen[size_t(node.mesh)] = true;
                placed[size_t(node.mesh)] = world;
            }
            for (int c : node.children) walk(c, world, depth + 1);
        };
        // Without a default scene the first one is used; in a file with no scenes at all nothing
        // is walked and each mesh stays where its vertices put it.
        int scene = model_.defaultScene >= 0 ? model_.defaultScene : 0;
        if (size_t(scene) < model_.scenes.size())
            for (int n : model_.scenes[size_t(scene)].nodes) walk(n, Mat4{}, 0);
        return placed;
    }

    static Mat4 local_transform(const tinygltf::Node& node) {
        Mat4 m = Mat4{};
        // A full matrix takes precedence over separate translation, rotation and scale.
        if (node.matrix.size() == 16) {
            for (int i = 0; i < 16; ++i) m.m[i] = float(node.matrix[size_t(i)]);  // both column-major
            return m;
        }
        // Parts that are left out, or have the wrong number of values, keep these starting values.
        Vec3 t, s{1, 1, 1};
        Quat q = Quat::identity();
        if (node.translation.size() == 3)
            t = {float(node.translation[0]), float(node.translation[1]), float(node.translation[2])};
        if (node.scale.size() == 3) s = {float(node.scale[0]), float(node.scale[1]), float(node.scale[2])};
        // Normalised, so that a rotation stored with a length slightly off 1 does not bring in a
        // scale of its own.
        if (node.rotation.size() == 4)
            q = Quat{float(node.rotation[0]), float(node.rotation[1]), float(node.rotation[2]), float(node.rotation[3])}
                    .normalized();
        return Mat4::trs(t, q, s);
    }

    static void place(Mesh& mesh, const Mat4& m) {
        const Mat4 identity;
        // An exact comparison: untransformed meshes keep their vertices bit for bit, and the
        // bounds already computed remain right.
        if (std::equal(m.m, m.m + 16, identity.m)) return;
        for (Vec3& p : mesh.positions) p = m.transform_point(p);
        for (Vec3& n : mesh.normals) n = m.transform_vector(n).normalized();
        // The limit is tested again because a transform can push accepted coordinates beyond it.
        // The condition is written as a negated "within", so a NaN, for which every comparison is
        // false, is refused too.
        for (const Vec3& p : mesh.positions)
            if (!(std::fabs(p.x) <= kMaxCoordinate && std::fabs(p.y) <= kMaxCoordinate &&
                  std::fabs(p.z) <= kMaxCoordinate))
                throw GlbError("a node transform moves a vertex beyond 1e15, too far out to place");
        // `read_primitive` computed the bounds from the vertices before they were moved.
        mesh.recompute_bounds();
    }

    // Follows the chain from accessor to buffer view to buffer and checks each link before using
    // it. Only then does it form a pointer, so the element reads elsewhere need no checks of their
    // own. `user` names the place that asked, for the message about a bad index.
    Accessor accessor(int index, const std::string& user) {
        std::string where = "accessors[" + std::to_string(index) + "]";
        if (index < 0 || size_t(index) >= model_.accessors.size())
            throw GlbError(user + " refers to " + where + ", out of range (" + std::to_string(model_.accessors.size()) +
                           " present)");
        const tinygltf::Accessor& acc = model_.accessors[size_t(index)];
        // Sparse accessors keep replacement values in separate views, which the plain base and
        // stride of `Accessor` cannot express.
        if (acc.sparse.isSparse) throw GlbError(where + " is sparse, which is not supported");
        if (acc.bufferView < 0) throw GlbError(where + " has no bufferView");
        Accessor a;
        a.component = acc.componentType;
        int csize = component_size(a.component);
        if (csize == 0) throw GlbError(where + " has an unknown componentType " + std::to_string(a.component));
        a.components = acc.type == TINYGLTF_TYPE_SCALAR ? 1
                       : acc.type == TINYGLTF_TYPE_VEC2 ? 2
                       : acc.type == TINYGLTF_TYPE_VEC3 ? 3
                       : acc.type == TINYGLTF_TYPE_VEC4 ? 4
                                                        : 0;
        if (a.components == 0) throw GlbError(where + ".type is not SCALAR, VEC2, VEC3 or VEC4");
        a.count = acc.count;
        // Also needed by the range check below, where `a.count - 1` would wrap around to a huge
        // number for zero.
        if (a.count == 0) throw GlbError(where + ".count is zero");
        a.normalized = acc.normalized;
        uint64_t offset = acc.byteOffset;

        std::string vwhere = "bufferViews[" + std::to_string(acc.bufferView) + "]";
        if (size_t(acc.bufferView) >= model_.bufferViews.size())
            throw GlbError(where + " refers to " + vwhere + ", out of range (" +
                           std::to_string(model_.bufferViews.size()) + " present)");
        const tinygltf::BufferView& view = model_.bufferViews[size_t(acc.bufferView)];
        if (view.buffer < 0 || size_t(view.buffer) >= model_.buffers.size())
            throw GlbError(vwhere + " refers to buffers[" + std::to_string(view.buffer) + "], out of range");
        const std::vector<unsigned char>& data = model_.buffers[size_t(view.buffer)].data;
        if (data.empty()) throw GlbError(vwhere + " uses an empty buffer (a glb without its binary chunk?)");
        uint64_t buffer_length = data.size();
        uint64_t view_offset = view.byteOffset, view_length = view.byteLength;
        // Compares with what remains after the offset instead of adding the two, as the sum could
        // overflow. With a buffer of 100 bytes and an offset of 90, a length of 20 is refused
        // because only 10 remain.
        if (view_offset > buffer_length || view_length > buffer_length - view_offset)
            throw GlbError(vwhere + " (offset " + std::to_string(view_offset) + ", length " +
                           std::to_string(view_length) + ") lies outside its buffer of " +
                           std::to_string(buffer_length) + " bytes");

        // The range check below counts full strides for all elements but the last, which needs
        // only its own bytes. Ten float VEC3 with a stride of 16 take 9 * 16 + 12 = 156 bytes, so
        // a view of 156 is enough.
        uint64_t element_size = uint64_t(csize) * uint64_t(a.components);
        // A stride of 0 means that the elements follow each other without gaps.
        a.stride = view.byteStride ? uint64_t(view.byteStride) : element_size;
        // A stride below the element size would make elements overlap; 252 is the largest that
        // glTF allows.
        if (a.stride < element_size || a.stride > 252)
            throw GlbError(vwhere + ".byteStride " + std::to_string(a.stride) + " does not fit elements of " +
                           std::to_string(element_size) + " bytes");
        // count <= view_length keeps the products below from overflowing.
        if (offset > view_length || a.count > view_length ||
            (a.count - 1) * a.stride + element_size > view_length - offset)
            throw GlbError(where + " (" + std::to_string(a.count) + " elements from offset " + std::to_string(offset) +
                           ") runs past the end of " + vwhere + " (" + std::to_string(view_length) + " bytes)");
        // The accessor's offset counts from the start of its view, and the view's from the start
        // of the buffer.
        a.base = data.data() + view_offset + offset;
        // Charged on every call, so an accessor shared by several primitives is paid for each time
        // it is decoded.
        spend(a, where);
        return a;
    }

    // Gives -1 for an attribute the primitive lacks. The callers take any negative number as
    // absent, which is an error for "POSITION" only.
    int attribute(const tinygltf::Primitive& prim, const char* name) const {
        auto it = prim.attributes.find(name);
        return it == prim.attributes.end() ? -1 : it->second;
    }

    // Reads the positions first, because their count is the measure for everything else: the other
    // attributes must match it and the indices must stay below it.
    Mesh read_primitive(const tinygltf::Primitive& prim, const std::string& where) {
        // The library leaves the mode at -1 when the file does not give one, and glTF's default is
        // triangles.
        if (prim.mode != -1 && prim.mode != kTriangles) throw GlbError(where + " is not made of triangles");
        Mesh mesh;
        int pos_index = attribute(prim, "POSITION");
        if (pos_index < 0) throw GlbError(where + ".attributes has no \"POSITION\"");
        Accessor pos = accessor(pos_index, where + ".POSITION");
        if (pos.component != kFloat || pos.components != 3) throw GlbError(where + ".POSITION is not float VEC3");
        mesh.positions = read_vec3(pos, where + ".POSITION");
        // Spare room after the last vertex lets the ray-cast world read the array as it is.
        mesh.positions.reserve(mesh.positions.size() + 1);

        if (int n = attribute(prim, "NORMAL"); n >= 0) {
            Accessor nrm = accessor(n, where + ".NORMAL");
            if (nrm.component != kFloat || nrm.components != 3) throw GlbError(where + ".NORMAL is not float VEC3");
            // Normals, uvs and shades run parallel to the positions and share their indices, so a
            // differing count cannot be matched to vertices.
            if (nrm.count != pos.count) throw GlbError(where + ".NORMAL count differs from POSITION count");
            mesh.normals = read_vec3(nrm, where + ".NORMAL");
        }
        if (int t = attribute(prim, "TEXCOORD_0"); t >= 0) {
            Accessor uv = accessor(t, where + ".TEXCOORD_0");
            // The component type is left to `read_uv`, which accepts several; the same goes for
            // colours and `read_shade`.
            if (uv.components != 2) throw GlbError(where + ".TEXCOORD_0 is not VEC2");
            if (uv.count != pos.count) throw GlbError(where + ".TEXCOORD_0 count differs from POSITION count");
            mesh.uvs = read_uv(uv, where + ".TEXCOORD_0");
        }
        if (int c = attribute(prim, "COLOR_0"); c >= 0) {
            Accessor col = accessor(c, where + ".COLOR_0");
            if (col.components != 3 && col.components != 4) throw GlbError(where + ".COLOR_0 is not VEC3 or VEC4");
            if (col.count != pos.count) throw GlbError(where + ".COLOR_0 count differs from POSITION count");
            mesh.shade = read_shade(col, where + ".COLOR_0");
        }

        if (prim.indices >= 0) {
            Accessor idx = accessor(prim.indices, where + ".indices");
            if (idx.components != 1 ||
                (idx.component != kUnsignedByte && idx.component != kUnsignedShort && idx.component != kUnsignedInt))
                throw GlbError(where + ".indices are not unsigned integer scalars");
            // Three indices make a triangle, so a remainder would leave one unfinished.
            if (idx.count % 3 != 0) throw GlbError(where + ".indices count is not a multiple of 3");
            mesh.indices.resize(size_t(idx.count));
            for (uint64_t i = 0; i < idx.count; ++i) {
                uint32_t v = idx.read_uint(i);
                // Checked here for each index, so that a finished mesh has no index beyond its
                // positions.
                if (v >= pos.count)
                    throw GlbError(where + ".indices[" + std::to_string(i) + "] = " + std::to_string(v) +
                                   " is beyond the " + std::to_string(pos.count) + " vertices");
                mesh.indices[size_t(i)] = v;
            }
        } else {
            // Without indices each run of three vertices is a triangle. Six vertices get the
            // indices 0 to 5, that is the triangles (0, 1, 2) and (3, 4, 5), so a mesh that has
            // been read always has indices.
            if (pos.count % 3 != 0) throw GlbError(where + " has no indices and a vertex count not a multiple of 3");
            // The indices are 32 bits wide, and the cast below would wrap for larger counts.
            if (pos.count > std::numeric_limits<uint32_t>::max()) throw GlbError(where + " has too many vertices");
            mesh.indices.resize(size_t(pos.count));
            for (uint64_t i = 0; i < pos.count; ++i) mesh.indices[size_t(i)] = uint32_t(i);
        }
        read_lods(prim, where, pos.count, mesh);
        mesh.recompute_bounds();
        return mesh;
    }

    // Coarser versions of the primitive, as this project's writer stores them:
    // "extras": {"lods": [{"indices": accessor, "error": number, "edge": number}, ...]}. Other
    // extras are left alone.
    void read_lods(const tinygltf::Primitive& prim, const std::string& where, uint64_t vertices, Mesh& mesh) {
        // A primitive without this entry simply has no coarser versions. Once the entry is there,
        // any fault in it refuses the whole file.
        if (!prim.extras.IsObject() || !prim.extras.Has("lods")) return;
        const tinygltf::Value& lods = prim.extras.Get("lods");
        const std::string lwhere = where + ".extras.lods";
        if (!lods.IsArray()) throw GlbError(lwhere + " is not an array");
        for (size_t k = 0; k < lods.ArrayLen(); ++k) {
            const std::string at = lwhere + "[" + std::to_string(k) + "]";
            const tinygltf::Value& l = lods.Get(int(k));
            if (!l.IsObject()) throw GlbError(at + " is not an object");
            if (!l.Has("error") || !l.Get("error").IsNumber()) throw GlbError(at + ".error is not a number");
            const double error = l.Get("error").GetNumberAsDouble();
            // The finite test comes first because NaN would slip through both comparisons. The
            // upper limit also keeps the value within the range of the `float` it is stored in.
            if (!std::isfinite(error) || error < 0 || error > kMaxCoordinate)
                throw GlbError(at + ".error is not a distance");
            // The edge length is optional and counts as 0 when left out, while an error value is
            // required.
            double edge = 0;
            if (l.Has("edge")) {
                if (!l.Get("edge").IsNumber()) throw GlbError(at + ".edge is not a number");
                edge = l.Get("edge").GetNumberAsDouble();
                if (!std::isfinite(edge) || edge < 0 || edge > kMaxCoordinate)
                    throw GlbError(at + ".edge is not a length");
            }
            if (!l.Has("indices") || !l.Get("indices").IsInt()) throw GlbError(at + ".indices is not an accessor");
            // Goes through the same checks as any other accessor and draws on the same decoding
            // budget.
            Accessor idx = accessor(l.Get("indices").GetNumberAsInt(), at + ".indices");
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
                // A coarser version has no vertices of its own; its indices pick from those of the
                // full primitive.
                if (v >= vertices) throw GlbError(at + ".indices[" + std::to_string(i) + "] is beyond the vertices");
                lod.indices[size_t(i)] = v;
            }
            // Kept in the order of the file; nothing here sorts them by error.
            mesh.lods.push_back(std::move(lod));
        }
    }

    // Reads three floats per element without looking at the component type, so the caller must
    // have made sure of float VEC3. It serves positions and normals alike, and the coordinate
    // limit applies to both.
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

    // A vertex colour as a shade of grey: the mean of its red, green and blue, within 0 to 1.
    static std::vector<float> read_shade(const Accessor& a, const std::string& where) {
        std::vector<float> v(size_t(a.count));
        for (uint64_t i = 0; i < a.count; ++i) {
            const uint8_t* p = a.at(i);
            float sum = 0;
            // Stops at three components, so an alpha value is passed over. Normalised bytes 255,
            // 128 and 0 give (1 + 0.502 + 0) / 3, about 0.50.
            for (int c = 0; c < 3; ++c) {
                if (a.component == kFloat) {
                    float f = a.read_float(i, c);
                    if (!std::isfinite(f))
                        throw GlbError(where + " element " + std::to_string(i) + " is not a finite number");
                    // Floats may lie outside 0 to 1 and are clamped one by one before the mean is
                    // taken: 1.5, 0 and 0 give 1/3 and not 0.5.
                    sum += std::clamp(f, 0.0f, 1.0f);
                } else if (a.component == kUnsignedByte && a.normalized) {
                    sum += p[c] / 255.0f;
                } else if (a.component == kUnsignedShort && a.normalized) {
                    // Two bytes per component, low byte first; 65535 becomes 1.
                    sum += float(uint32_t(p[2 * c]) | uint32_t(p[2 * c + 1]) << 8) / 65535.0f;
                } else {
                    // Integers without the normalised flag are refused here, since they would not
                    // stand for fractions.
                    throw GlbError(where + " is neither float nor normalised unsigned byte/short");
                }
            }
            v[size_t(i)] = sum / 3.0f;
        }
        return v;
    }

    // Accepts the same three encodings as `read_shade`, but keeps float values outside 0 to 1 as
    // they are.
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
                // Bytes 0 and 1 hold the first coordinate, bytes 2 and 3 the second, each with the
                // low byte first.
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

// The glb container, checked before the library sees it, so that its problems are named the
// same way whatever the library says.
void check_glb_header(const std::vector<uint8_t>& file) {
    // The header is three numbers of four bytes: magic, version and total length. Its size must be
    // known before any of them is read.
    if (file.size() < 12)
        throw GlbError("truncated: " + std::to_string(file.size()) + " bytes, shorter than the glb header");
    if (read_u32(file.data()) != kMagic) throw GlbError("not a glTF binary (wrong magic)");
    uint32_t version = read_u32(file.data() + 4);
    if (version != 2) throw GlbError("glTF binary version " + std::to_string(version) + " is not supported");
    uint64_t length = read_u32(file.data() + 8);
    // A file that is too short and one that is too long get separate messages, as the first
    // usually means an incomplete copy.
    if (length > file.size())
        throw GlbError("truncated: the header says " + std::to_string(length) + " bytes but the file has " +
                       std::to_string(file.size()));
    if (length != file.size())
        throw GlbError("the header length " + std::to_string(length) + " does not match the file size " +
                       std::to_string(file.size()));
    // Walks the chunks, each an 8-byte header followed by its data. In a file of 168 bytes with
    // chunks of 100 and 40 bytes, `pos` goes from 12 to 20, 120, 128 and ends at 168.
    uint64_t pos = 12;
    for (int chunk = 0; pos < length; ++chunk) {
        if (length - pos < 8) throw GlbError("truncated chunk header at byte " + std::to_string(pos));
        uint64_t size = read_u32(file.data() + pos);
        uint32_t type = read_u32(file.data() + pos + 4);
        pos += 8;
        // Compared with the bytes that remain, so `pos` cannot pass `length` and the subtraction
        // at the top of the loop cannot wrap.
        if (size > length - pos)
            throw GlbError("truncated: chunk " + std::to_string(chunk) + " needs " + std::to_string(size) +
                           " bytes but only " + std::to_string(length - pos) + " remain");
        // Only the first chunk's type matters here; later ones are stepped over by size whatever
        // they hold.
        if (chunk == 0 && type != kChunkJson) throw GlbError("the first chunk is not JSON");
        pos += size;
    }
    // With a bare header the loop above does not run at all, so this case needs its own test.
    if (length == 12) throw GlbError("the file has no JSON chunk");
}

// Files a .gltf names (external buffers) are read only from its own folder or below it, and
// never through the shell-style expansion the library would otherwise apply to their names.
struct Folder {
    // Must be in canonical form, because `inside` compares it part by part with canonical paths.
    std::filesystem::path root;
};

bool inside(const Folder& f, const std::string& path, std::filesystem::path* out) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Resolves symbolic links and ".." before the comparison, so what counts is where the file
    // really lies and not how its name is spelt. The weak form also accepts a path whose last
    // parts do not exist.
    fs::path p = fs::weakly_canonical(fs::path(path), ec);
    if (ec) return false;
    auto rel = p.lexically_relative(f.root);
    // With the root /a/b, the path /a/b/../c.bin resolves to /a/c.bin, which is "../c.bin" from
    // the root and is refused; /a/b/parts/c.bin gives "parts/c.bin" and passes. An empty result
    // means there is no relative path at all.
    if (rel.empty() || rel.native().rfind("..", 0) == 0) return false;
    // Hands back the resolved path, so that callers open the very path that was tested.
    if (out) *out = p;
    return true;
}

// One of the callbacks the library calls while loading; `user` is the `Folder` that `parse` sets
// as `user_data`.
bool file_exists(const std::string& path, void* user) {
    std::filesystem::path p;
    std::error_code ec;
    return inside(*static_cast<Folder*>(user), path, &p) && std::filesystem::is_regular_file(p, ec);
}

std::string expand_path(const std::string& path, void*) { return path; }

bool read_whole_file(std::vector<unsigned char>* out, std::string* err, const std::string& path, void* user) {
    std::filesystem::path p;
    std::error_code ec;
    // Repeats the tests of `file_exists`, so that reading does not depend on the library having
    // asked that first.
    if (!inside(*static_cast<Folder*>(user), path, &p) || !std::filesystem::is_regular_file(p, ec)) {
        // Added to the text rather than replacing it, since the library gathers several messages
        // in one string. The line break at the end is turned into a separator by `parse`.
        if (err) *err += "'" + path + "' is not a file beside the glTF file\n";
        return false;
    }
    std::ifstream in(p, std::ios::binary);
    out->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        if (err) *err += "'" + path + "': read error\n";
        return false;
    }
    return true;
}

bool refuse_write(std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
    if (err) *err += "writing from the reader is not allowed\n";
    return false;
}

// Pictures are the scene's business (its materials name them); the meshes' own are not decoded.
bool skip_image(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*) {
    // Reports success, because the library would otherwise fail the whole file over a picture.
    return true;
}

void parse(const std::string& path, const std::vector<uint8_t>& file, std::vector<Mesh>& out) {
    namespace fs = std::filesystem;
    // The content decides between binary and JSON, not the file's extension.
    const bool binary = file.size() >= 4 && read_u32(file.data()) == kMagic;
    if (binary) {
        check_glb_header(file);
    } else {
        // JSON may start with white space, but the first other character has to open an object.
        // This turns away unrelated files with a clear message before the library tries to parse
        // them.
        auto first = std::find_if(file.begin(), file.end(), [](uint8_t c) { return !std::isspace(c); });
        if (first == file.end() || *first != '{') throw GlbError("neither a glTF binary (wrong magic) nor glTF JSON");
    }
    std::error_code ec;
    // Made absolute first, because a bare name such as "body.gltf" has an empty parent path.
    Folder folder{fs::weakly_canonical(fs::absolute(path).parent_path(), ec)};
    tinygltf::TinyGLTF loader;
    tinygltf::FsCallbacks fs_callbacks;
    fs_callbacks.FileExists = &file_exists;
    fs_callbacks.ExpandFilePath = &expand_path;
    fs_callbacks.ReadWholeFile = &read_whole_file;
    fs_callbacks.WriteWholeFile = &refuse_write;
    // The callbacks receive this address during the load, so `folder` has to live as long as the
    // loader is in use; both are local to this function.
    fs_callbacks.user_data = &folder;
    loader.SetFsCallbacks(fs_callbacks);
    loader.SetImageLoader(&skip_image, nullptr);
    tinygltf::Model model;
    std::string err, warn;
    const std::string base = folder.root.string();
    bool ok = binary ? loader.LoadBinaryFromMemory(&model, &err, &warn, file.data(), unsigned(file.size()), base)
                     : loader.LoadASCIIFromString(&model, &err, &warn, reinterpret_cast<const char*>(file.data()),
                                                  unsigned(file.size()), base);
    if (!ok) {
        while (!err.empty() && (err.back() == '\n' || err.back() == ' ')) err.pop_back();
        // Makes one line of several messages: "a", a line break and "b" become "a;b".
        for (char& c : err)
            if (c == '\n') c = ';';
        throw GlbError(err.empty() ? "not a glTF file the reader understands" : err);
    }
    // The meshes get copies of the buffer data, so they stay valid when `model` goes away at the
    // end of this function.
    Reader(model).read(out);
}

}  // namespace

// Takes the file's bytes as they are already in memory; `path` serves for the messages and for
// finding the folder of external buffers. Meshes are appended to `out`, and what it held before
// stays.
bool read_glb_bytes(const std::string& path, const std::vector<uint8_t>& file, std::vector<Mesh>& out,
                    std::string* error) {
    // A separate list, so that a failure at the tenth primitive does not leave nine in the
    // caller's list.
    std::vector<Mesh> meshes;
    try {
        parse(path, file, meshes);
    } catch (const std::exception& e) {  // GlbError, and the library's own exceptions as a safety net
        if (error) *error = path + ": " + e.what();
        return false;
    }
    for (Mesh& m : meshes) out.push_back(std::move(m));
    return true;
}

bool read_glb(const std::string& path, std::vector<Mesh>& out, std::string* error) {
    std::error_code ec;
    // Tested before opening, as some systems open a folder like a file and fail only when it is
    // read.
    if (std::filesystem::is_directory(path, ec)) {
        if (error) *error = path + ": is a folder, not a mesh file";
        return false;
    }
    // Refuses pipes and devices, where opening or reading might block or not end. A path that does
    // not exist passes this test and is reported as "cannot open" below.
    if (std::filesystem::exists(path, ec) && !std::filesystem::is_regular_file(path, ec)) {
        if (error) *error = path + ": is not a regular file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = path + ": cannot open";
        return false;
    }
    // In blocks: a byte at a time costs seconds for a body's meshes in a debug build.
    std::vector<uint8_t> file;
    // The last block is usually short: `read` then fails, but `gcount` still tells how much came.
    // A file of 70000 bytes arrives as 65536 and 4464, and the next round, with a count of 0, ends
    // the loop.
    char block[1 << 16];
    while (in.read(block, sizeof block) || in.gcount() > 0) file.insert(file.end(), block, block + in.gcount());
    // Reaching the end sets only the eof and fail bits, so `bad` singles out a real read error.
    if (in.bad()) {
        if (error) *error = path + ": read error";
        return false;
    }
    return read_glb_bytes(path, file, out, error);
}

namespace {

// Returns the first problem found, or an empty string when the mesh can be written. The index
// rules match those of the reader.
std::string check_mesh(const Mesh& m, size_t index) {
    std::string where = "mesh " + std::to_string(index) + " (" + m.name + ")";
    size_t n = m.positions.size();
    // `write_glb` relies on this when it starts its bounds from `positions[0]`.
    if (n == 0) return where + " has no vertices";
    if (n > std::numeric_limits<uint32_t>::max()) return where + " has too many vertices";
    // Normals, uvs and shades are optional: an empty list means the mesh has none, any other must
    // have one entry per vertex.
    if (!m.normals.empty() && m.normals.size() != n)
        return where + " has a normal count different from its vertex count";
    if (!m.uvs.empty() && m.uvs.size() != n) return where + " has a uv count different from its vertex count";
    if (!m.shade.empty() && m.shade.size() != n) return where + " has a shade count different from its vertex count";
    // The negated test also catches NaN. The writer depends on the range when it rounds a shade
    // into one byte.
    for (float s : m.shade)
        if (!(s >= 0 && s <= 1)) return where + " has a shade outside 0 to 1";
    if (m.indices.size() % 3 != 0) return where + " has an index count not a multiple of 3";
    // A mesh without indices is allowed and is written without them; the reader numbers its
    // vertices in order.
    if (m.indices.empty() && n % 3 != 0) return where + " has no indices and a vertex count not a multiple of 3";
    for (uint32_t i : m.indices)
        if (i >= n) return where + " has an index beyond its vertices";
    for (const MeshLod& lod : m.lods) {
        if (lod.indices.empty() || lod.indices.size() % 3 != 0)
            return where + " has a level of detail without whole triangles";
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
    // All meshes are checked before anything else happens, so one bad mesh leaves a file already
    // at `path` untouched.
    for (size_t i = 0; i < meshes.size(); ++i) {
        std::string problem = check_mesh(meshes[i], i);
        if (!problem.empty()) {
            if (error) *error = path + ": " + problem;
            return false;
        }
    }

    tinygltf::Model model;
    model.asset.version = "2.0";
    model.asset.generator = "Fabrica";
    tinygltf::Buffer buffer;
    std::vector<unsigned char>& bin = buffer.data;
    // Appends a block of data to the shared buffer and returns the number of its view. Padding
    // first brings the start to a multiple of 4, as float and 32-bit data need: after three 16-bit
    // indices, 6 bytes, the next view starts at 8. The data is copied, so callers may pass
    // temporary arrays.
    auto add_view = [&](const void* data, size_t bytes, int target) {
        while (bin.size() % 4) bin.push_back(0);
        tinygltf::BufferView view;
        view.buffer = 0;
        view.byteOffset = bin.size();
        view.byteLength = bytes;
        view.target = target;
        const auto* p = static_cast<const unsigned char*>(data);
        bin.insert(bin.end(), p, p + bytes);
        model.bufferViews.push_back(view);
        return int(model.bufferViews.size() - 1);
    };
    // Describes a whole view as one tightly packed array, since neither an offset nor a stride is
    // set, and returns the accessor's number.
    auto add_accessor = [&](int view, int component, size_t count, int type) {
        tinygltf::Accessor a;
        a.bufferView = view;
        a.componentType = component;
        a.count = count;
        a.type = type;
        model.accessors.push_back(a);
        return int(model.accessors.size() - 1);
    };

    tinygltf::Scene scene;
    for (size_t i = 0; i < meshes.size(); ++i) {
        const Mesh& m = meshes[i];
        size_t n = m.positions.size();
        tinygltf::Primitive prim;
        prim.mode = kTriangles;
        // The vertices are copied as raw memory, which requires `Vec3` to be exactly three floats
        // in a row.
        int pos =
            add_accessor(add_view(m.positions.data(), n * sizeof(Vec3), kArrayBuffer), kFloat, n, TINYGLTF_TYPE_VEC3);
        // glTF requires the smallest and largest values on position accessors, so they are taken
        // from the vertices themselves and not from the mesh's stored bounds.
        Vec3 lo = m.positions[0], hi = m.positions[0];
        for (const Vec3& p : m.positions) {
            lo = Vec3::min(lo, p);
            hi = Vec3::max(hi, p);
        }
        model.accessors[size_t(pos)].minValues = {lo.x, lo.y, lo.z};
        model.accessors[size_t(pos)].maxValues = {hi.x, hi.y, hi.z};
        prim.attributes["POSITION"] = pos;
        if (!m.normals.empty())
            prim.attributes["NORMAL"] =
                add_accessor(add_view(m.normals.data(), n * sizeof(Vec3), kArrayBuffer), kFloat, n, TINYGLTF_TYPE_VEC3);
        if (!m.uvs.empty())
            prim.attributes["TEXCOORD_0"] =
                add_accessor(add_view(m.uvs.data(), n * sizeof(Vec2), kArrayBuffer), kFloat, n, TINYGLTF_TYPE_VEC2);
        if (!m.shade.empty()) {  // as grey vertex colours, a byte each
            // Starting from 255 leaves every fourth byte, the alpha, opaque. Four bytes per vertex
            // also keep each element on a four-byte boundary.
            std::vector<uint8_t> rgba(4 * n, 255);
            for (size_t k = 0; k < n; ++k)
                rgba[4 * k] = rgba[4 * k + 1] = rgba[4 * k + 2] = uint8_t(std::lround(m.shade[k] * 255.0f));
            // A shade of 0.5 becomes 127.5, is rounded to 128 and reads back as about 0.502, so a
            // round trip can shift a shade by up to half a step of 1/255.
            int colour =
                add_accessor(add_view(rgba.data(), rgba.size(), kArrayBuffer), kUnsignedByte, n, TINYGLTF_TYPE_VEC4);
            // Marks the bytes as fractions of 255; `read_shade` refuses byte colours without this
            // flag.
            model.accessors[size_t(colour)].normalized = true;
            prim.attributes["COLOR_0"] = colour;
        }
        // Left out for a mesh without indices, so that `prim.indices` keeps its negative default,
        // which `read_primitive` takes as "none".
        if (!m.indices.empty()) {
            int view, component;
            if (n <= 65536) {
                std::vector<uint16_t> small(m.indices.begin(), m.indices.end());
                view = add_view(small.data(), small.size() * 2, kElementArrayBuffer);
                component = kUnsignedShort;
            } else {
                view = add_view(m.indices.data(), m.indices.size() * 4, kElementArrayBuffer);
                component = kUnsignedInt;
            }
            prim.indices = add_accessor(view, component, m.indices.size(), TINYGLTF_TYPE_SCALAR);
        }
        // Coarser versions ride along as extras, which other readers ignore.
        tinygltf::Value::Array lods;
        // Each version gets a view and an accessor of its own for its indices, while the vertices
        // are those already written for the full mesh.
        for (const MeshLod& lod : m.lods) {
            int view, component;
            if (n <= 65536) {
                std::vector<uint16_t> small(lod.indices.begin(), lod.indices.end());
                view = add_view(small.data(), small.size() * 2, kElementArrayBuffer);
                component = kUnsignedShort;
            } else {
                view = add_view(lod.indices.data(), lod.indices.size() * 4, kElementArrayBuffer);
                component = kUnsignedInt;
            }
            tinygltf::Value::Object entry;
            // The names and types here must match what `read_lods` looks for; it takes "indices"
            // as an integer accessor number.
            entry["indices"] = tinygltf::Value(add_accessor(view, component, lod.indices.size(), TINYGLTF_TYPE_SCALAR));
            entry["error"] = tinygltf::Value(double(lod.error));
            entry["edge"] = tinygltf::Value(double(lod.edge));
            lods.push_back(tinygltf::Value(std::move(entry)));
        }
        // A primitive without coarser versions gets no extras at all.
        if (!lods.empty()) {
            tinygltf::Value::Object extras;
            extras["lods"] = tinygltf::Value(std::move(lods));
            prim.extras = tinygltf::Value(std::move(extras));
        }
        tinygltf::Mesh mesh;
        mesh.name = m.name;
        mesh.primitives.push_back(std::move(prim));
        model.meshes.push_back(std::move(mesh));
        // One node per mesh with no transform, so reading the file back finds the identity and
        // leaves the vertices as written.
        tinygltf::Node node;
        node.name = m.name;
        // Mesh and node numbers agree because each round adds exactly one of both.
        node.mesh = int(i);
        model.nodes.push_back(std::move(node));
        scene.nodes.push_back(int(i));
    }
    while (bin.size() % 4) bin.push_back(0);
    // Moved into the model only now, after the last append, because `bin` refers to this buffer's
    // data. With no meshes there is nothing to store, and the file is written without a buffer.
    if (!meshes.empty()) model.buffers.push_back(std::move(buffer));
    model.scenes.push_back(std::move(scene));
    model.defaultScene = 0;

    std::ostringstream encoded;
    tinygltf::TinyGLTF writer;
    // The two flags ask for compact JSON and for the binary container.
    if (!writer.WriteGltfSceneToStream(&model, encoded, false, true)) {
        if (error) *error = path + ": the glTF library could not encode the meshes";
        return false;
    }
    const std::string file = encoded.str();
    // The container stores its total length in 32 bits. As the file is encoded in memory, this is
    // found out before the target is opened.
    if (file.size() > std::numeric_limits<uint32_t>::max()) {
        if (error) *error = path + ": the meshes are too large for one glb file";
        return false;
    }

    // From here on an existing file is emptied, so a failed write leaves it incomplete.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        if (error) *error = path + ": cannot open for writing";
        return false;
    }
    out.write(file.data(), std::streamsize(file.size()));
    // Closed before the test, because the last buffered bytes are written only then and a full
    // disk may show up no earlier.
    out.close();
    if (!out) {
        if (error) *error = path + ": write failed";
        return false;
    }
    return true;
}

}  // namespace engine
