#include "platform/gl/scene_renderer.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/log.hpp"
#include "platform/gl/gl.hpp"
#include "platform/io/png_io.hpp"
#include "platform/gl/gl_texture.hpp"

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
uniform mat4 u_model_view;
uniform mat4 u_projection;
uniform mat3 u_normal_matrix;
out vec3 v_normal;
#if PERSPECTIVE
out vec3 v_view_pos;
#endif
#if TEXTURED
out vec2 v_uv;
#endif
void main() {
    vec4 p = u_model_view * vec4(a_position, 1.0);
#if PERSPECTIVE
    v_view_pos = p.xyz;
#endif
#if TEXTURED
    v_uv = a_uv;
#endif
    v_normal = u_normal_matrix * a_normal;
    gl_Position = u_projection * p;
}
)";

// Lighting happens in view space, where the camera looks along +z with y up. Colours are taken
// as display values and lit in linear light. Closed meshes arrive with outward normals and
// their far sides culled; a normal that still turns away from the viewer (the rim of a smooth
// silhouette, the back of an open surface) is mirrored across the view plane, which keeps
// silhouettes smooth and lights the back of an open surface as if it were its front.
const char* kFragment = R"(
in vec3 v_normal;
#if PERSPECTIVE
in vec3 v_view_pos;
#endif
#if TEXTURED
in vec2 v_uv;
uniform sampler2D u_texture;
#endif
uniform vec4 u_color;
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
    vec3 n = normalize(v_normal);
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

    vec4 base = u_color;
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

    vec3 lit = albedo * (ambient + kKeyColor * (key * 0.78) + kFillColor * (fill * 0.32)) +
               kKeyColor * specular + (albedo * 0.6 + 0.08) * (rim * 0.3);
    // A soft shoulder instead of a hard clip keeps the brightest faces from going flat white.
    vec3 over = max(lit - 0.8, 0.0);
    lit = min(lit, vec3(0.8)) + over * 0.2 / (over + 0.2);
    float alpha = 1.0;
    // Edges of a see-through part are a little denser, as a glass shell looks.
    if (u_transparent == 1) alpha = clamp(base.a * (1.0 + 0.9 * rim), 0.0, 1.0);
    frag_color = vec4(sqrt(lit), alpha);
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

}  // namespace

SceneRenderer::SceneRenderer(const engine::Context* ctx, GlslDialect dialect) : ctx_(ctx), dialect_(dialect) {}

SceneRenderer::~SceneRenderer() {
    for (auto& [_, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    for (auto& [_, t] : textures_) delete_texture(t.texture);
    for (Program& p : programs_)
        if (p.id) glDeleteProgram(p.id);
}

bool SceneRenderer::init(std::string* error) {
    for (int variant = 0; variant < 4; ++variant) {
        const std::string defines = std::string("#define PERSPECTIVE ") + (variant & 1 ? "1" : "0") +
                                    "\n#define TEXTURED " + (variant & 2 ? "1" : "0") + "\n";
        Program& p = programs_[variant];
        p.id = compile_program(defines + kVertex, defines + kFragment, dialect_, error, {"a_position", "a_normal", "a_uv"});
        if (!p.id) return false;
        p.model_view = glGetUniformLocation(p.id, "u_model_view");
        p.projection = glGetUniformLocation(p.id, "u_projection");
        p.normal_matrix = glGetUniformLocation(p.id, "u_normal_matrix");
        p.color = glGetUniformLocation(p.id, "u_color");
        p.tex = glGetUniformLocation(p.id, "u_texture");
        p.up = glGetUniformLocation(p.id, "u_up");
        p.transparent = glGetUniformLocation(p.id, "u_transparent");
    }
    return true;
}

const SceneRenderer::GpuMesh& SceneRenderer::mesh(const engine::MeshPtr& m) {
    auto it = meshes_.find(m.get());
    // The same address may belong to a new mesh once the old one is gone.
    if (it != meshes_.end() && it->second.source.lock() == m) return it->second;
    if (it != meshes_.end()) {
        glDeleteVertexArrays(1, &it->second.vao);
        glDeleteBuffers(1, &it->second.vbo);
        glDeleteBuffers(1, &it->second.ibo);
        meshes_.erase(it);
    }
    const engine::Mesh* src = m.get();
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
    const bool has_uv = src->uvs.size() == src->positions.size();
    std::vector<float> data;
    data.reserve(src->positions.size() * 8);
    for (size_t i = 0; i < src->positions.size(); ++i) {
        const engine::Vec3 p = src->positions[i], n = src->normals[i];
        const engine::Vec2 uv = has_uv ? src->uvs[i] : engine::Vec2{};
        data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
    }
    GpuMesh g;
    g.source = m;
    g.index_count = static_cast<int>(src->indices.size());
    g.winding = orientation.winding;
    glGenVertexArrays(1, &g.vao);
    glBindVertexArray(g.vao);
    glGenBuffers(1, &g.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &g.ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(src->indices.size() * sizeof(uint32_t)),
                 src->indices.data(), GL_STATIC_DRAW);
    const GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    glBindVertexArray(0);
    return meshes_[m.get()] = g;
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
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ibo);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

void SceneRenderer::draw_item(const SceneDrawItem& item, const SceneDrawList& list, bool transparent) {
    const GpuMesh& g = mesh(item.mesh);
    const unsigned tex = texture(item.texture.get());
    Program& p = programs_[(list.orthographic ? 0 : 1) | (tex ? 2 : 0)];
    if (current_ != &p) {
        glUseProgram(p.id);
        current_ = &p;
    }
    // Values that hold for the whole frame go to each variant the first time it is used.
    if (p.frame != frame_) {
        p.frame = frame_;
        glUniformMatrix4fv(p.projection, 1, GL_FALSE, list.projection.m);
        glUniform1i(p.tex, 0);
        const engine::Vec3 up = list.view.transform_vector({0, 1, 0}).normalized();
        glUniform3f(p.up, up.x, up.y, up.z);
        p.transparent_set = -1;
    }
    if (p.transparent_set != int(transparent)) {
        glUniform1i(p.transparent, transparent ? 1 : 0);
        p.transparent_set = int(transparent);
    }

    // Seen from the camera (whose frame is left-handed), a triangle whose winding turns towards
    // the viewer runs clockwise on screen; a mirroring transform turns that around.
    if (g.winding != 0) {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        const bool mirrored = determinant3(item.model) < 0;
        glFrontFace((g.winding > 0) != mirrored ? GL_CW : GL_CCW);
    } else {
        glDisable(GL_CULL_FACE);
    }
    const Mat4 mv = list.view * item.model;
    float nm[9];
    normal_matrix(mv, nm);
    glUniformMatrix4fv(p.model_view, 1, GL_FALSE, mv.m);
    glUniformMatrix3fv(p.normal_matrix, 1, GL_FALSE, nm);
    const engine::Color c = item.color;
    glUniform4f(p.color, c.r, c.g, c.b, c.a);
    if (tex) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, tex);
    }
    glBindVertexArray(g.vao);
    glDrawElements(GL_TRIANGLES, g.index_count, GL_UNSIGNED_INT, nullptr);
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
    if (!list.has_camera || (list.opaque.empty() && list.transparent.empty())) return;

    ++frame_;
    current_ = nullptr;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    for (const SceneDrawItem& item : list.opaque) draw_item(item, list, false);

    if (!list.transparent.empty()) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        for (const SceneDrawItem& item : list.transparent) draw_item(item, list, true);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glBindVertexArray(0);
    glUseProgram(0);
    current_ = nullptr;
}

}  // namespace platform
