/*
 * Draws a recorded batch in order, split into runs of primitives that are drawn the same way. Each
 * run is turned into triangles, then goes either to this class's own unlit program or to the
 * interface renderer. init must have succeeded before draw, since the unlit path uses the program
 * and buffers made there.
 */
#include "platform/gl/stroke_renderer.hpp"

#include "engine/render.hpp"
#include "platform/gl/gl.hpp"

namespace platform {

using namespace platform::gl;

namespace {

// Maps pixels to clip space: on a screen 800 wide, x = 0 goes to -1, 400 to 0 and 800 to 1.
const char* kVertex = R"(
in vec2 a_position;
in vec4 a_color;
uniform vec2 u_screen;
out vec4 v_color;
void main() {
    gl_Position = vec4(a_position / u_screen * 2.0 - 1.0, 0.0, 1.0);
    v_color = a_color;
}
)";

// The vertex colour is the colour; an opaque material writes it at full alpha.
const char* kFragment = R"(
in vec4 v_color;
uniform float u_opaque;
out vec4 frag_color;
void main() {
    frag_color = vec4(v_color.rgb, mix(v_color.a, 1.0, u_opaque));
}
)";

// Two floats of position, then four of colour; the attribute offsets in init and the order of
// insertion in draw_unlit follow this layout.
constexpr int kFloatsPerVertex = 6;

}  // namespace

StrokeRenderer::~StrokeRenderer() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (program_) glDeleteProgram(program_);
}

bool StrokeRenderer::init(std::string* error) {
    program_ = compile_program(kVertex, kFragment, dialect_, error, {"a_position", "a_color"});
    if (!program_) return false;
    u_screen_ = glGetUniformLocation(program_, "u_screen");
    u_opaque_ = glGetUniformLocation(program_, "u_opaque");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const GLsizei stride = kFloatsPerVertex * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(2 * sizeof(float)));
    glBindVertexArray(0);
    return true;
}

void StrokeRenderer::draw(const engine::BatchRecorder& batch, UiRenderer& blended, int width, int height) {
    const auto& prims = batch.primitives();
    // Runs of primitives drawn the same way go to the GPU together.
    for (size_t i = 0; i < prims.size();) {
        const engine::Material* m = prims[i].material.get();
        const bool unlit = m != nullptr;
        const bool opaque = m && !m->transparent();
        triangles_.clear();
        size_t j = i;
        for (; j < prims.size(); ++j) {
            const engine::Material* mj = prims[j].material.get();
            // Compares how primitives are drawn, not which material they have, so two different
            // opaque materials share a run.
            if ((mj != nullptr) != unlit || (mj && !mj->transparent()) != opaque) break;
            batch.append_triangles(prims[j], triangles_);
        }
        if (unlit)
            draw_unlit(triangles_, opaque, width, height);
        else
            blended.draw_triangles(triangles_, width, height);
        // The first primitive matches its own run, so j is past i and the loop moves on.
        i = j;
    }
}

void StrokeRenderer::draw_unlit(const std::vector<engine::BatchVertex>& triangles, bool opaque, int width, int height) {
    if (triangles.empty()) return;
    upload_.clear();
    for (const engine::BatchVertex& v : triangles) {
        const engine::Color c = v.color.displayed();
        upload_.insert(upload_.end(), {v.position.x, v.position.y, c.r, c.g, c.b, c.a});
    }
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    if (opaque) {
        glDisable(GL_BLEND);
    } else {
        glEnable(GL_BLEND);
        // Alpha has factors of its own so that coverage adds up: 0.5 over 0.5 gives 0.75, where
        // the colour factors would give 0.5.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    glUseProgram(program_);
    glUniform2f(u_screen_, float(width), float(height));
    glUniform1f(u_opaque_, opaque ? 1.0f : 0.0f);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const size_t bytes = upload_.size() * sizeof(float);
    if (bytes > vbo_capacity_) {
        // Grows at least twofold, so that a slowly growing batch seldom reallocates: at 1000
        // bytes, a need of 1200 makes it 2000.
        vbo_capacity_ = std::max(bytes, vbo_capacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vbo_capacity_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), upload_.data());
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(triangles.size()));
    glDisable(GL_BLEND);
    // Clearing the depth buffer obeys this mask too, so leaving it off would keep later clears
    // from working.
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    glUseProgram(0);
}

}  // namespace platform
