/*
 * Smooths the edges of a picture held in a texture by drawing one large triangle over it with a
 * shader. init() builds the program and must succeed before draw(), which sets the GL state it
 * needs and writes into whichever framebuffer the caller has bound.
 */
#include "platform/gl/fxaa_pass.hpp"

#include "platform/gl/gl.hpp"

namespace platform {

using namespace platform::gl;

namespace {

// One triangle that covers the screen, made from the vertex number alone.
const char* kVertex = R"(
out vec2 v_uv;
void main() {
    vec2 p = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
    v_uv = p * 0.5 + 0.5;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

// The four diagonal neighbours tell whether the pixel sits on an edge and which way the edge
// runs; the pixel is then blended with samples along the edge, two near ones, or four when
// their mean stays within the neighbourhood's range.
const char* kFragment = R"(
in vec2 v_uv;
uniform sampler2D u_scene;
uniform vec2 u_texel;
out vec4 frag_color;

const float kReduceMin = 1.0 / 128.0;
const float kReduceMul = 1.0 / 8.0;
const float kSpanMax = 8.0;
const vec3 kLuma = vec3(0.299, 0.587, 0.114);

void main() {
    vec3 m = texture(u_scene, v_uv).rgb;
    float lm = dot(m, kLuma);
    float nw = dot(texture(u_scene, v_uv + vec2(-1.0, -1.0) * u_texel).rgb, kLuma);
    float ne = dot(texture(u_scene, v_uv + vec2(1.0, -1.0) * u_texel).rgb, kLuma);
    float sw = dot(texture(u_scene, v_uv + vec2(-1.0, 1.0) * u_texel).rgb, kLuma);
    float se = dot(texture(u_scene, v_uv + vec2(1.0, 1.0) * u_texel).rgb, kLuma);
    float lo = min(lm, min(min(nw, ne), min(sw, se)));
    float hi = max(lm, max(max(nw, ne), max(sw, se)));
    if (hi - lo < max(0.0312, hi * 0.063)) {
        frag_color = vec4(m, 1.0);
        return;
    }
    vec2 dir = vec2(-((nw + ne) - (sw + se)), (nw + sw) - (ne + se));
    float reduce = max((nw + ne + sw + se) * (0.25 * kReduceMul), kReduceMin);
    float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * scale, vec2(-kSpanMax), vec2(kSpanMax)) * u_texel;
    vec3 a = 0.5 * (texture(u_scene, v_uv + dir * (1.0 / 3.0 - 0.5)).rgb +
                    texture(u_scene, v_uv + dir * (2.0 / 3.0 - 0.5)).rgb);
    vec3 b = a * 0.5 + 0.25 * (texture(u_scene, v_uv - dir * 0.5).rgb + texture(u_scene, v_uv + dir * 0.5).rgb);
    float lb = dot(b, kLuma);
    frag_color = vec4((lb < lo || lb > hi) ? a : b, 1.0);
}
)";

}  // namespace

FxaaPass::~FxaaPass() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (program_) glDeleteProgram(program_);
}

bool FxaaPass::init(std::string* error) {
    program_ = compile_program(kVertex, kFragment, dialect_, error);
    if (!program_) return false;
    u_scene_ = glGetUniformLocation(program_, "u_scene");
    u_texel_ = glGetUniformLocation(program_, "u_texel");
    // Holds no attributes, yet core GL refuses to draw without a vertex array bound.
    glGenVertexArrays(1, &vao_);
    return true;
}

void FxaaPass::draw(unsigned texture, int width, int height, int x0, int y0, int x1, int y1) {
    // An empty or inverted rectangle draws nothing; a negative width or height would be an error
    // to glScissor.
    if (x1 <= x0 || y1 <= y0) return;
    // The viewport covers the whole picture so that texture coordinates match its pixels; the
    // scissor alone limits what is written. Depth test, blending and culling stay off afterwards.
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x0, y0, x1 - x0, y1 - y0);
    glUseProgram(program_);
    glUniform1i(u_scene_, 0);
    // The step to the next pixel in texture coordinates: 1/800, or 0.00125, across a picture 800
    // wide.
    glUniform2f(u_texel_, 1.0f / float(width), 1.0f / float(height));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindVertexArray(vao_);
    // Vertices 0, 1 and 2 fall at (-1,-1), (3,-1) and (-1,3), so the triangle contains the whole
    // screen square.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    // Left on, the scissor would also cut off later clears, draws and blits.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    glUseProgram(0);
}

}  // namespace platform
