#include "platform/gl/scene_renderer.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/log.hpp"
#include "platform/gl/gl.hpp"
#include "platform/gl/gl_texture.hpp"
#include "platform/io/png_io.hpp"

namespace platform {

using namespace platform::gl;
using engine::Mat4;

namespace {

// Four variants, by PERSPECTIVE and TEXTURED: every value passed from the vertex to the
// fragment stage costs a software renderer time for each triangle and each sample, so a
// variant carries only what it uses.
const char* kVertex = R"(
in vec3 a_position;
in vec3 a_normal;
in vec2 a_uv;
in float a_slot;
in float a_shade;
uniform mat4 u_projection;
uniform highp sampler2D u_parts;
uniform int u_slot;  // the part's row when it is drawn on its own, else -1
// The normal, and in w the baked shade: every value passed on costs a software renderer the
// same per triangle as four of them, so the two share one.
out vec4 v_normal;
flat out vec4 v_color;
#if PERSPECTIVE
out vec3 v_view_pos;
#endif
#if TEXTURED
out vec2 v_uv;
#endif
void main() {
    // A row of the parts table: the model-view matrix's first three rows, the normal matrix's
    // three rows and the colour.
    int row = u_slot >= 0 ? u_slot : int(a_slot + 0.5);
    vec4 m0 = texelFetch(u_parts, ivec2(0, row), 0);
    vec4 m1 = texelFetch(u_parts, ivec2(1, row), 0);
    vec4 m2 = texelFetch(u_parts, ivec2(2, row), 0);
    vec4 position = vec4(a_position, 1.0);
    vec4 p = vec4(dot(m0, position), dot(m1, position), dot(m2, position), 1.0);
#if PERSPECTIVE
    v_view_pos = p.xyz;
#endif
#if TEXTURED
    v_uv = a_uv;
#endif
    v_normal = vec4(dot(texelFetch(u_parts, ivec2(3, row), 0).xyz, a_normal),
                    dot(texelFetch(u_parts, ivec2(4, row), 0).xyz, a_normal),
                    dot(texelFetch(u_parts, ivec2(5, row), 0).xyz, a_normal), a_shade);
    v_color = texelFetch(u_parts, ivec2(6, row), 0);
    gl_Position = u_projection * p;
}
)";

// Lighting happens in view space, where the camera looks along +z with y up. Colours are taken
// as display values and lit in linear light. Closed meshes arrive with outward normals and
// their far sides culled; a normal that still turns away from the viewer (the rim of a smooth
// silhouette, the back of an open surface) is mirrored across the view plane, which keeps
// silhouettes smooth and lights the back of an open surface as if it were its front.
const char* kFragment = R"(
in vec4 v_normal;  // w: the mesh's baked occlusion, 1 where the surface lies open
flat in vec4 v_color;
#if PERSPECTIVE
in vec3 v_view_pos;
#endif
#if TEXTURED
in vec2 v_uv;
uniform sampler2D u_texture;
#endif
uniform vec3 u_up;
uniform int u_transparent;
out vec4 frag_color;

// Unit directions towards the lights, in view space.
const vec3 kKeyDir = vec3(-0.4194, 0.5792, -0.6990);
const vec3 kKeyColor = vec3(1.00, 0.96, 0.90);
const vec3 kFillDir = vec3(0.6630, -0.1205, -0.7388);
const vec3 kFillColor = vec3(0.50, 0.56, 0.68);
const vec3 kSky = vec3(0.34, 0.36, 0.42);
const vec3 kGround = vec3(0.17, 0.15, 0.13);

void main() {
    vec3 n = normalize(v_normal.xyz);
    float shade = v_normal.w;
#if PERSPECTIVE
    vec3 v = normalize(-v_view_pos);
    vec3 h = normalize(kKeyDir + v);
#else
    const vec3 v = vec3(0.0, 0.0, -1.0);
    const vec3 h = vec3(-0.2275, 0.3142, -0.9217);  // halfway between v and the key light
#endif
    float facing = dot(n, v);
    if (facing < 0.0) {
        n = normalize(n - 2.0 * facing * v);
        facing = -facing;
    }

    vec4 base = v_color;
#if TEXTURED
    base *= texture(u_texture, v_uv);
#endif
    // Gamma 2: squares and square roots cost a software renderer far less than pow().
    vec3 albedo = base.rgb * base.rgb;

    float key = max(dot(n, kKeyDir), 0.0);
    float fill = max(dot(n, kFillDir), 0.0);
    vec3 ambient = mix(kGround, kSky, dot(n, u_up) * 0.5 + 0.5);
    float r = 1.0 - facing;
    float rim = r * r * r;
    float nh = max(dot(n, h), 0.0);
    float s2 = nh * nh, s4 = s2 * s2, s8 = s4 * s4, s16 = s8 * s8;
    float specular = s16 * s16 * s16 * 0.22 * step(0.0, key);  // nh to the 48th

    // Folds and hollows take less of the surrounding light, and somewhat less of the lamps'.
    vec3 lit = albedo * (ambient * shade + (kKeyColor * (key * 0.78) + kFillColor * (fill * 0.32)) * (0.5 + 0.5 * shade)) +
               kKeyColor * specular + (albedo * 0.6 + 0.08) * (rim * 0.3 * shade);
    // A soft shoulder instead of a hard clip keeps the brightest faces from going flat white.
    vec3 over = max(lit - 0.8, 0.0);
    lit = min(lit, vec3(0.8)) + over * 0.2 / (over + 0.2);
    if (u_transparent == 1) {
        // A see-through part is glass: faint where its surface faces the viewer, denser and
        // glowing in its own colour towards the silhouette, where a ray crosses the most of the
        // shell (as a radiograph shows tissue). The key light keeps a trace of the form.
        float edge = r * r;
        vec3 glass = base.rgb * (0.62 + 0.38 * key);
        vec3 c = mix(glass, base.rgb, edge) + base.rgb * (rim * 0.3);
        float a = clamp(base.a * (0.7 + 0.3 * key) + (0.6 - base.a) * edge, 0.0, 0.9);
        frag_color = vec4(min(c, vec3(1.0)), a);
        return;
    }
    frag_color = vec4(sqrt(lit), 1.0);
}
)";

// Meshes from different tools wind their triangles either way and some carry inward normals.
// Sums over the triangles tell: the signed volume (positive when the winding's cross products
// point out of the mesh) and the agreement of the normals with the winding. Only a closed
// surface encloses the same volume seen from any point, so the volume is taken from two points;
// meshes where the two differ are open and are drawn from both sides with their normals as
// they are.
struct Orientation {
    int winding = 0;  // +1 winding turns outwards, -1 inwards, 0 open
    bool flip_normals = false;
};

Orientation orientation_of(const engine::Mesh& mesh) {
    double volume_a = 0, volume_b = 0, agreement = 0;
    const auto& p = mesh.positions;
    const auto& n = mesh.normals;
    const engine::Vec3 oa = mesh.center(), ob = mesh.bounds_min;
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        if (a >= p.size() || b >= p.size() || c >= p.size()) continue;
        const engine::Vec3 cross = engine::Vec3::cross(p[b] - p[a], p[c] - p[a]);
        volume_a += engine::Vec3::dot(p[a] - oa, cross);
        volume_b += engine::Vec3::dot(p[a] - ob, cross);
        agreement += engine::Vec3::dot(cross, n[a] + n[b] + n[c]);
    }
    const engine::Vec3 size = mesh.bounds_max - mesh.bounds_min;
    const double box = 6.0 * double(size.x) * size.y * size.z;  // the sums are six volumes
    Orientation o;
    const bool encloses = std::abs(volume_a) > 1e-3 * box;
    const bool closed = std::abs(volume_a - volume_b) <= 1e-3 * std::abs(volume_a);
    if (!encloses || !closed) return o;
    o.winding = volume_a > 0 ? 1 : -1;
    o.flip_normals = agreement != 0 && (volume_a > 0) != (agreement > 0);
    return o;
}

float determinant3(const Mat4& m) {
    return m.at(0, 0) * (m.at(1, 1) * m.at(2, 2) - m.at(1, 2) * m.at(2, 1)) -
           m.at(0, 1) * (m.at(1, 0) * m.at(2, 2) - m.at(1, 2) * m.at(2, 0)) +
           m.at(0, 2) * (m.at(1, 0) * m.at(2, 1) - m.at(1, 1) * m.at(2, 0));
}

void normal_matrix(const Mat4& model_view, float out[9]) {
    Mat4 inv = model_view.inverse();
    // The inverse's transpose, upper 3x3, column-major.
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) out[c * 3 + r] = inv.at(c, r);
}

constexpr int kRowTexels = 8;  // texels of a parts-table row (7 used)
// A vertex in the shared buffer: position, normal, baked shade and the part's slot (a 16-bit
// integer, which the shader reads as the exact float; the parts table, a texture, has far fewer
// rows), then texture coordinates for meshes that have them. Meshes without keep the shorter
// layout; each mesh's vertices start at a multiple of their own size, so that its first vertex
// is a whole number in either layout.
struct SceneVertex {
    float x, y, z;
    float nx, ny, nz;
    float shade;
    uint16_t slot, unused;
};
struct SceneVertexUv {
    SceneVertex vertex;
    float u, v;
};
static_assert(sizeof(SceneVertex) == 32 && sizeof(SceneVertexUv) == 40, "the attribute offsets assume packed vertices");

size_t vertex_bytes(bool uv) { return uv ? sizeof(SceneVertexUv) : sizeof(SceneVertex); }
size_t round_up(size_t n, size_t to) { return (n + to - 1) / to * to; }

// Culling and winding of a part: 0 drawn from both sides, 1 fronts wind clockwise on screen,
// 2 counter-clockwise.
int face_state(int winding, const Mat4& model) {
    if (winding == 0) return 0;
    // Seen from the camera (whose frame is left-handed), a triangle whose winding turns towards
    // the viewer runs clockwise on screen; a mirroring transform turns that around.
    const bool mirrored = determinant3(model) < 0;
    return (winding > 0) != mirrored ? 1 : 2;
}

void apply_face_state(int state) {
    if (state == 0) {
        glDisable(GL_CULL_FACE);
        return;
    }
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(state == 1 ? GL_CW : GL_CCW);
}

}  // namespace

SceneRenderer::SceneRenderer(const engine::Context* ctx, GlslDialect dialect) : ctx_(ctx), dialect_(dialect) {}

SceneRenderer::~SceneRenderer() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vao_uv_) glDeleteVertexArrays(1, &vao_uv_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
    if (parts_texture_) glDeleteTextures(1, &parts_texture_);
    for (auto& [_, t] : textures_) delete_texture(t.texture);
    for (Program& p : programs_)
        if (p.id) glDeleteProgram(p.id);
}

bool SceneRenderer::init(std::string* error) {
    for (int variant = 0; variant < 4; ++variant) {
        const std::string defines = std::string("#define PERSPECTIVE ") + (variant & 1 ? "1" : "0") +
                                    "\n#define TEXTURED " + (variant & 2 ? "1" : "0") + "\n";
        Program& p = programs_[variant];
        p.id = compile_program(defines + kVertex, defines + kFragment, dialect_, error,
                               {"a_position", "a_normal", "a_uv", "a_slot", "a_shade"});
        if (!p.id) return false;
        p.projection = glGetUniformLocation(p.id, "u_projection");
        p.tex = glGetUniformLocation(p.id, "u_texture");
        p.up = glGetUniformLocation(p.id, "u_up");
        p.transparent = glGetUniformLocation(p.id, "u_transparent");
        p.parts = glGetUniformLocation(p.id, "u_parts");
        p.slot = glGetUniformLocation(p.id, "u_slot");
    }
    base_vertex_ = dialect_ == GlslDialect::gl33 && glDrawElementsBaseVertex && glMultiDrawElementsBaseVertex;
    glGenVertexArrays(1, &vao_);
    glGenVertexArrays(1, &vao_uv_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glGenTextures(1, &parts_texture_);
    glBindTexture(GL_TEXTURE_2D, parts_texture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
    return true;
}

// Makes room for `more` bytes after `used` in a buffer, moving what it holds into a larger one:
// twice as large when meshes come one by one, just large enough when all that comes is known.
void SceneRenderer::reserve(unsigned& buffer, unsigned target, size_t& capacity, size_t used, size_t more, bool exact) {
    if (used + more <= capacity) return;
    const size_t grown = exact ? used + more : std::max(used + more, capacity * 2);
    unsigned bigger = 0;
    glGenBuffers(1, &bigger);
    glBindBuffer(target, bigger);
    glBufferData(target, static_cast<GLsizeiptr>(grown), nullptr, GL_STATIC_DRAW);
    if (used > 0) {
        glBindBuffer(GL_COPY_READ_BUFFER, buffer);
        glCopyBufferSubData(GL_COPY_READ_BUFFER, target, 0, 0, static_cast<GLsizeiptr>(used));
        glBindBuffer(GL_COPY_READ_BUFFER, 0);
    }
    glDeleteBuffers(1, &buffer);
    buffer = bigger;
    capacity = grown;
}

void SceneRenderer::upload(GpuMesh& g, const engine::Mesh& source) {
    const engine::Mesh* src = &source;
    engine::Mesh fixed;
    if (src->normals.size() != src->positions.size()) {
        fixed = *src;
        fixed.recompute_normals();
        src = &fixed;
    }
    const Orientation orientation = orientation_of(*src);
    if (orientation.flip_normals) {
        if (src != &fixed) fixed = *src;
        for (engine::Vec3& n : fixed.normals) n = -n;
        src = &fixed;
    }
    const bool has_uv = src->uvs.size() == src->positions.size() && !src->positions.empty();
    const bool has_shade = src->shade.size() == src->positions.size();
    const size_t stride = vertex_bytes(has_uv);
    const size_t vertex_start = round_up(vbo_used_, stride);
    const uint32_t base = static_cast<uint32_t>(vertex_start / stride);
    const uint16_t slot = static_cast<uint16_t>(g.slot);
    std::vector<SceneVertex> plain;
    std::vector<SceneVertexUv> with_uv;
    if (has_uv)
        with_uv.reserve(src->positions.size());
    else
        plain.reserve(src->positions.size());
    for (size_t i = 0; i < src->positions.size(); ++i) {
        const engine::Vec3 p = src->positions[i], n = src->normals[i];
        const SceneVertex v{p.x, p.y, p.z, n.x, n.y, n.z, has_shade ? src->shade[i] : 1.0f, slot, 0};
        if (has_uv)
            with_uv.push_back({v, src->uvs[i].x, src->uvs[i].y});
        else
            plain.push_back(v);
    }
    g.uv = has_uv;
    // Where a base vertex can be drawn with, indices count from the mesh's own first vertex (16
    // bits for small meshes), so that its ranges can move in the buffers without being
    // rewritten. Else indices point into the shared buffer as they stand, so that every range
    // draws from the same vertex attributes with no base vertex, which OpenGL ES 3.0 lacks.
    g.short_indices = short_indices_for(*src);
    g.base = base_vertex_ ? static_cast<int>(base) : 0;
    const size_t index_size = g.short_indices ? sizeof(uint16_t) : sizeof(uint32_t);
    const size_t start = round_up(ibo_used_, index_size);
    std::vector<uint16_t> shorts;
    std::vector<uint32_t> longs;
    g.ranges.clear();
    auto add = [&](const std::vector<uint32_t>& set) {
        const size_t done = g.short_indices ? shorts.size() : longs.size();
        g.ranges.push_back({start + done * index_size, static_cast<int>(set.size())});
        if (g.short_indices)
            shorts.insert(shorts.end(), set.begin(), set.end());
        else if (base_vertex_)
            longs.insert(longs.end(), set.begin(), set.end());
        else
            for (uint32_t i : set) longs.push_back(base + i);
    };
    add(src->indices);
    // A copy of a mesh whose coarser versions were dropped draws in full at every distance.
    for (const engine::MeshLod& lod : src->lods) add(lod.indices.empty() ? src->indices : lod.indices);
    g.vertices = src->positions.size();
    g.winding = orientation.winding;

    glBindVertexArray(0);
    const size_t vbytes = src->positions.size() * stride;
    const void* vertex_data = has_uv ? static_cast<const void*>(with_uv.data()) : plain.data();
    const size_t ibytes = shorts.size() * sizeof(uint16_t) + longs.size() * sizeof(uint32_t);
    const void* index_data = g.short_indices ? static_cast<const void*>(shorts.data()) : longs.data();
    const unsigned old_vbo = vbo_, old_ibo = ibo_;
    reserve(vbo_, GL_ARRAY_BUFFER, vbo_capacity_, vbo_used_, vertex_start - vbo_used_ + vbytes);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(vertex_start), static_cast<GLsizeiptr>(vbytes), vertex_data);
    reserve(ibo_, GL_ELEMENT_ARRAY_BUFFER, ibo_capacity_, ibo_used_, start - ibo_used_ + ibytes);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLintptr>(start), static_cast<GLsizeiptr>(ibytes), index_data);
    g.index_start = start;
    g.index_bytes = ibytes;
    vbo_used_ = vertex_start + vbytes;
    ibo_used_ = start + ibytes;
    live_vertices_ += g.vertices;
    if (vbo_ != old_vbo || ibo_ != old_ibo || old_vbo == 0) bind_buffers();
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

// One vertex array per layout, over the same buffers. Without texture coordinates, the shader
// reads (0, 0) for them, as it did for a mesh that had none.
void SceneRenderer::bind_buffers() {
    for (const bool uv : {false, true}) {
        glBindVertexArray(uv ? vao_uv_ : vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
        const GLsizei stride = static_cast<GLsizei>(vertex_bytes(uv));
        auto attribute = [&](GLuint index, int size, GLenum type, size_t offset) {
            glEnableVertexAttribArray(index);
            glVertexAttribPointer(index, size, type, GL_FALSE, stride, reinterpret_cast<void*>(offset));
        };
        // In the order the shader's inputs are bound: position, normal, uv, slot, shade.
        attribute(0, 3, GL_FLOAT, offsetof(SceneVertex, x));
        attribute(1, 3, GL_FLOAT, offsetof(SceneVertex, nx));
        if (uv)
            attribute(2, 2, GL_FLOAT, offsetof(SceneVertexUv, u));
        else
            glDisableVertexAttribArray(2);
        attribute(3, 1, GL_UNSIGNED_SHORT, offsetof(SceneVertex, slot));
        attribute(4, 1, GL_FLOAT, offsetof(SceneVertex, shade));
    }
    glBindVertexArray(0);
}

bool SceneRenderer::short_indices_for(const engine::Mesh& m) const {
    return base_vertex_ && m.positions.size() <= 65535;
}

size_t SceneRenderer::index_bytes(const engine::Mesh& m) const {
    size_t indices = m.indices.size();
    for (const engine::MeshLod& lod : m.lods) indices += lod.indices.size();
    // 32-bit ranges start on a multiple of 4, after 16-bit ones that may end on 2.
    return short_indices_for(m) ? indices * sizeof(uint16_t) : indices * sizeof(uint32_t) + 2;
}

SceneRenderer::GpuMesh& SceneRenderer::mesh(const engine::MeshPtr& m) {
    auto it = meshes_.find(m.get());
    // The same address may belong to a new mesh once the old one is gone.
    if (it != meshes_.end() && it->second.source.lock() == m) return it->second;
    if (it != meshes_.end()) {
        dead_vertices_ += it->second.vertices;
        live_vertices_ -= it->second.vertices;
        free_slots_.push_back(it->second.slot);
        meshes_.erase(it);
    }
    GpuMesh g;
    g.source = m;
    if (free_slots_.empty()) {
        g.slot = next_slot_++;
    } else {
        g.slot = free_slots_.back();
        free_slots_.pop_back();
    }
    upload(g, *m);
    // The buffers now hold all that drawing needs; they move by copies on the GPU from here on.
    // Without base vertices they are rebuilt from the meshes, which must then keep it all.
    if (base_vertex_ && m->drawing_data_droppable && !m->drawing_data_dropped)
        const_cast<engine::Mesh&>(*m).drop_drawing_data();  // made mutable, shared as const
    return meshes_[m.get()] = std::move(g);
}

// Starts the shared buffers afresh with the meshes still in use, once most of what they hold
// belongs to meshes that are gone.
void SceneRenderer::rebuild_buffers() {
    if (base_vertex_) {
        compact_buffers();
        return;
    }
    std::vector<engine::MeshPtr> live;
    for (auto& [_, g] : meshes_)
        if (auto m = g.source.lock()) live.push_back(std::move(m));
    meshes_.clear();
    free_slots_.clear();
    next_slot_ = 0;
    vbo_used_ = ibo_used_ = live_vertices_ = dead_vertices_ = 0;
    for (const engine::MeshPtr& m : live) mesh(m);
}

// Copies each mesh still in use into new buffers just large enough, on the GPU: its vertices
// keep their slots, its indices count from its first vertex and stay as they are.
void SceneRenderer::compact_buffers() {
    size_t vertex_total = 0, index_bytes = 0;
    for (const auto& [_, g] : meshes_) {
        vertex_total += g.vertices * vertex_bytes(g.uv) + vertex_bytes(g.uv);  // room to align
        index_bytes += g.index_bytes + 2;                                      // likewise
    }
    glBindVertexArray(0);
    unsigned vbo = 0, ibo = 0;
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ibo);
    glBindBuffer(GL_COPY_WRITE_BUFFER, vbo);
    glBufferData(GL_COPY_WRITE_BUFFER, static_cast<GLsizeiptr>(vertex_total), nullptr, GL_STATIC_DRAW);
    glBindBuffer(GL_COPY_WRITE_BUFFER, ibo);
    glBufferData(GL_COPY_WRITE_BUFFER, static_cast<GLsizeiptr>(index_bytes), nullptr, GL_STATIC_DRAW);
    auto copy = [](unsigned from, unsigned to, size_t at, size_t into, size_t bytes) {
        if (bytes == 0) return;
        glBindBuffer(GL_COPY_READ_BUFFER, from);
        glBindBuffer(GL_COPY_WRITE_BUFFER, to);
        glCopyBufferSubData(GL_COPY_READ_BUFFER, GL_COPY_WRITE_BUFFER, static_cast<GLintptr>(at),
                            static_cast<GLintptr>(into), static_cast<GLsizeiptr>(bytes));
    };
    size_t vertex_used = 0, index_used = 0;
    for (auto& [_, g] : meshes_) {
        const size_t stride = vertex_bytes(g.uv), vertex_start = round_up(vertex_used, stride);
        copy(vbo_, vbo, size_t(g.base) * stride, vertex_start, g.vertices * stride);
        const size_t align = g.short_indices ? sizeof(uint16_t) : sizeof(uint32_t);
        const size_t start = round_up(index_used, align);
        copy(ibo_, ibo, g.index_start, start, g.index_bytes);
        for (GpuMesh::Range& r : g.ranges) r.offset = r.offset - g.index_start + start;
        g.index_start = start;
        g.base = static_cast<int>(vertex_start / stride);
        vertex_used = vertex_start + g.vertices * stride;
        index_used = start + g.index_bytes;
    }
    glBindBuffer(GL_COPY_READ_BUFFER, 0);
    glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ibo_);
    vbo_ = vbo;
    ibo_ = ibo;
    vbo_used_ = vertex_used;
    vbo_capacity_ = vertex_total;
    ibo_used_ = index_used;
    ibo_capacity_ = index_bytes;
    dead_vertices_ = 0;
    bind_buffers();
}

unsigned SceneRenderer::texture(const engine::Texture* t) {
    if (!t || t->path.empty()) return 0;
    auto it = textures_.find(t->path);
    if (it != textures_.end()) return it->second.texture;
    GpuTexture g;
    std::string path = t->path;
    if (!std::filesystem::exists(path) && ctx_) path = ctx_->resolve(t->path);
    std::string error;
    auto image = path.empty() ? std::nullopt : read_png(path, &error);
    if (image) {
        // Texture coordinates put v = 0 at the picture's bottom row (as the built-in meshes
        // have them), and GL's t = 0 is the first row uploaded.
        const size_t row = static_cast<size_t>(image->width) * 4;
        for (int top = 0, bottom = image->height - 1; top < bottom; ++top, --bottom)
            std::swap_ranges(image->rgba.begin() + static_cast<std::ptrdiff_t>(top * row),
                             image->rgba.begin() + static_cast<std::ptrdiff_t>((top + 1) * row),
                             image->rgba.begin() + static_cast<std::ptrdiff_t>(bottom * row));
        g.texture = upload_rgba_texture(*image, true);
    }
    if (!g.texture) {
        g.failed = true;
        engine::log::warning("texture '" + t->name + "' (" + t->path + "): " + (error.empty() ? "not found" : error));
    }
    textures_[t->path] = g;
    return g.texture;
}

void SceneRenderer::collect_garbage() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.source.expired()) {
            dead_vertices_ += it->second.vertices;
            live_vertices_ -= it->second.vertices;
            free_slots_.push_back(it->second.slot);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    if (dead_vertices_ > live_vertices_ && dead_vertices_ > 4096) rebuild_buffers();
}

void SceneRenderer::fill_row(int row, const SceneDrawItem& item, const SceneDrawList& list) {
    float* r = &table_[size_t(row) * kRowTexels * 4];
    const Mat4 mv = list.view * item.model;
    for (int k = 0; k < 3; ++k)
        for (int c = 0; c < 4; ++c) r[k * 4 + c] = mv.at(k, c);
    float nm[9];
    normal_matrix(mv, nm);  // column-major
    for (int k = 0; k < 3; ++k) {
        for (int c = 0; c < 3; ++c) r[12 + k * 4 + c] = nm[c * 3 + k];
        r[12 + k * 4 + 3] = 0;
    }
    const engine::Color c = item.color;
    r[24] = c.r;
    r[25] = c.g;
    r[26] = c.b;
    r[27] = c.a;
}

void SceneRenderer::draw(const SceneDrawList& list, int width, int height) {
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    const engine::Color bg = list.background;
    glClearColor(bg.r, bg.g, bg.b, 1.0f);
    glClearDepth(1.0);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    draw_calls_ = 0;
    triangles_drawn_ = 0;
    if (!list.has_camera || (list.opaque.empty() && list.transparent.empty())) return;
    ++frame_;

    // What each part is drawn with. A mesh's own row goes to the first part that shows it this
    // frame; further parts with the same mesh get rows after all the meshes' rows.
    struct Draw {
        const SceneDrawItem* item;
        int variant, face, row, base;
        bool short_indices;
        bool uv;     // the layout with texture coordinates
        bool alone;  // its own row, so its own call
        unsigned texture;
        GpuMesh::Range range;
    };
    auto prepare = [&](const std::vector<SceneDrawItem>& items, std::vector<Draw>& out) {
        for (const SceneDrawItem& item : items) {
            GpuMesh& g = mesh(item.mesh);
            Draw d;
            d.item = &item;
            d.texture = texture(item.texture.get());
            d.variant = (list.orthographic ? 0 : 1) | (d.texture ? 2 : 0);
            d.face = face_state(g.winding, item.model);
            d.alone = g.frame == frame_;
            d.row = d.alone ? -1 : g.slot;
            g.frame = frame_;
            const size_t lod = item.lod >= 0 && size_t(item.lod) + 1 < g.ranges.size() ? size_t(item.lod) + 1 : 0;
            d.range = g.ranges[lod];
            d.base = g.base;
            d.uv = g.uv;
            d.short_indices = g.short_indices;
            out.push_back(d);
        }
    };
    // Room for every mesh not yet uploaded at once, rather than growing by copies as each comes.
    size_t new_vertex_bytes = 0, new_index_bytes = 0;
    for (const auto* items : {&list.opaque, &list.transparent})
        for (const SceneDrawItem& item : *items) {
            auto it = meshes_.find(item.mesh.get());
            if (it != meshes_.end() && it->second.source.lock() == item.mesh) continue;
            const bool uv = item.mesh->uvs.size() == item.mesh->positions.size();
            new_vertex_bytes += (item.mesh->positions.size() + 1) * vertex_bytes(uv);  // with room to align
            new_index_bytes += index_bytes(*item.mesh);
        }
    if (new_vertex_bytes > 0) {
        glBindVertexArray(0);
        const unsigned old_vbo = vbo_, old_ibo = ibo_;
        reserve(vbo_, GL_ARRAY_BUFFER, vbo_capacity_, vbo_used_, new_vertex_bytes, true);
        reserve(ibo_, GL_ELEMENT_ARRAY_BUFFER, ibo_capacity_, ibo_used_, new_index_bytes, true);
        if (vbo_ != old_vbo || ibo_ != old_ibo) bind_buffers();
    }
    std::vector<Draw> opaque, transparent;
    prepare(list.opaque, opaque);
    prepare(list.transparent, transparent);
    int rows = next_slot_;
    for (auto* draws : {&opaque, &transparent})
        for (Draw& d : *draws)
            if (d.alone) d.row = rows++;

    // The parts table, grown by powers of two.
    if (rows > parts_rows_) {
        parts_rows_ = std::max(rows, std::max(64, parts_rows_ * 2));
        glBindTexture(GL_TEXTURE_2D, parts_texture_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, kRowTexels, parts_rows_, 0, GL_RGBA, GL_FLOAT, nullptr);
    }
    table_.assign(size_t(rows) * kRowTexels * 4, 0.0f);
    for (auto* draws : {&opaque, &transparent})
        for (const Draw& d : *draws) fill_row(d.row, *d.item, list);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, parts_texture_);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kRowTexels, rows, GL_RGBA, GL_FLOAT, table_.data());
    glActiveTexture(GL_TEXTURE0);

    // Opaque parts in groups of one state, nearest first within each; see-through parts keep
    // their order from back to front, so only neighbours of one state share a call.
    std::stable_sort(opaque.begin(), opaque.end(), [](const Draw& a, const Draw& b) {
        return std::tie(a.variant, a.texture, a.face, a.short_indices, a.uv) <
               std::tie(b.variant, b.texture, b.face, b.short_indices, b.uv);
    });

    glBindVertexArray(vao_);
    bool uv_layout = false;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    const bool multi = dialect_ == GlslDialect::gl33 && glMultiDrawElements;
    std::vector<GLsizei> counts;
    std::vector<const void*> offsets;
    std::vector<GLint> bases;
    auto type_of = [](const Draw& d) -> GLenum { return d.short_indices ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT; };
    auto run = [&](const std::vector<Draw>& draws, bool see_through) {
        Program* current = nullptr;
        for (size_t i = 0; i < draws.size();) {
            const Draw& first = draws[i];
            Program& p = programs_[first.variant];
            if (current != &p) {
                glUseProgram(p.id);
                glUniformMatrix4fv(p.projection, 1, GL_FALSE, list.projection.m);
                glUniform1i(p.tex, 0);
                glUniform1i(p.parts, 1);
                const engine::Vec3 up = list.view.transform_vector({0, 1, 0}).normalized();
                glUniform3f(p.up, up.x, up.y, up.z);
                glUniform1i(p.transparent, see_through ? 1 : 0);
                current = &p;
            }
            apply_face_state(first.face);
            if (first.texture) glBindTexture(GL_TEXTURE_2D, first.texture);
            if (first.uv != uv_layout) {
                uv_layout = first.uv;
                glBindVertexArray(uv_layout ? vao_uv_ : vao_);
            }
            size_t j = i;
            counts.clear();
            offsets.clear();
            bases.clear();
            const GLenum type = type_of(first);
            for (; j < draws.size() && draws[j].variant == first.variant && draws[j].texture == first.texture &&
                   draws[j].face == first.face && type_of(draws[j]) == type && draws[j].uv == first.uv;
                 ++j) {
                const Draw& d = draws[j];
                const void* offset = reinterpret_cast<const void*>(d.range.offset);
                triangles_drawn_ += d.range.count / 3;
                if (d.alone) {
                    glUniform1i(p.slot, d.row);
                    if (base_vertex_)
                        glDrawElementsBaseVertex(GL_TRIANGLES, d.range.count, type, offset, d.base);
                    else
                        glDrawElements(GL_TRIANGLES, d.range.count, type, offset);
                    glUniform1i(p.slot, -1);
                    ++draw_calls_;
                    continue;
                }
                counts.push_back(d.range.count);
                offsets.push_back(offset);
                bases.push_back(d.base);
            }
            if (!counts.empty()) {
                if (multi && base_vertex_) {
                    glMultiDrawElementsBaseVertex(GL_TRIANGLES, counts.data(), type, offsets.data(),
                                                  static_cast<GLsizei>(counts.size()), bases.data());
                    ++draw_calls_;
                } else if (multi) {
                    glMultiDrawElements(GL_TRIANGLES, counts.data(), type, offsets.data(),
                                        static_cast<GLsizei>(counts.size()));
                    ++draw_calls_;
                } else {
                    for (size_t k = 0; k < counts.size(); ++k) {
                        if (base_vertex_)
                            glDrawElementsBaseVertex(GL_TRIANGLES, counts[k], type, offsets[k], bases[k]);
                        else
                            glDrawElements(GL_TRIANGLES, counts[k], type, offsets[k]);
                        ++draw_calls_;
                    }
                }
            }
            i = j;
        }
    };
    for (Program& p : programs_) {
        glUseProgram(p.id);
        glUniform1i(p.slot, -1);
    }
    glDisable(GL_BLEND);
    run(opaque, false);
    if (!transparent.empty()) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        run(transparent, true);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glBindVertexArray(0);
    glUseProgram(0);
#if defined(__GLIBC__)
    // The meshes just uploaded dropped their copies (and a load leaves its own garbage): the
    // heap gives back what it no longer uses.
    if (new_vertex_bytes > 0) malloc_trim(0);
#endif
}

}  // namespace platform
