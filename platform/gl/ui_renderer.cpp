#include "platform/gl/ui_renderer.hpp"

#include <cmath>
#include <cstddef>

#include "platform/gl/gl.hpp"
#include "platform/gl/gl_texture.hpp"

namespace platform {

using namespace platform::gl;

namespace {

const char* kVertex = R"(
in vec2 a_position;
in vec2 a_uv;
in vec4 a_color;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_color;
void main() {
    gl_Position = vec4(a_position / u_screen * 2.0 - 1.0, 0.0, 1.0);
    v_uv = a_uv;
    v_color = a_color;
}
)";

const char* kFragment = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
out vec4 frag_color;
void main() {
    frag_color = v_color * texture(u_texture, v_uv);
}
)";

}  // namespace

UiRenderer::~UiRenderer() {
    for (auto& p : pages_) delete_texture(p.texture);
    for (auto& [_, t] : sprites_) delete_texture(t);
    delete_texture(white_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (program_) glDeleteProgram(program_);
}

bool UiRenderer::init(std::string* error) {
    program_ = compile_program(kVertex, kFragment, dialect_, error, {"a_position", "a_uv", "a_color"});
    if (!program_) return false;
    u_screen_ = glGetUniformLocation(program_, "u_screen");
    u_texture_ = glGetUniformLocation(program_, "u_texture");
    engine::Image white;
    white.width = white.height = 1;
    white.rgba = {255, 255, 255, 255};
    white_ = upload_rgba_texture(white, false);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const GLsizei stride = sizeof(UiVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, r)));
    glBindVertexArray(0);
    return true;
}

void UiRenderer::sync(UiAssets& assets) {
    const auto& pages = assets.atlas().pages();
    for (size_t i = 0; i < pages.size(); ++i) {
        if (i == pages_.size()) pages_.push_back({create_coverage_texture(pages[i].size, pages[i].size, pages[i].pixels.data()), pages[i].version});
        if (pages_[i].version != pages[i].version) {
            update_coverage_texture(pages_[i].texture, pages[i].size, pages[i].size, pages[i].pixels.data());
            pages_[i].version = pages[i].version;
        }
    }
    for (auto& [_, s] : assets.sprites())
        if (!sprites_.count(s.texture)) sprites_[s.texture] = upload_rgba_texture(s.image, true);
}

unsigned UiRenderer::gl_texture(UiTexture t) const {
    if (t == 0) return white_;
    if (UiAssets::is_glyph_page(t)) {
        size_t page = t - 1;
        return page < pages_.size() ? pages_[page].texture : white_;
    }
    auto it = sprites_.find(t);
    return it != sprites_.end() && it->second ? it->second : white_;
}

void UiRenderer::begin(int width, int height) {
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_);
    glUniform2f(u_screen_, float(width), float(height));
    glUniform1i(u_texture_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
}

void UiRenderer::upload(const std::vector<UiVertex>& vertices) {
    const size_t bytes = vertices.size() * sizeof(UiVertex);
    if (bytes > vbo_capacity_) {
        vbo_capacity_ = std::max(bytes, vbo_capacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vbo_capacity_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices.data());
}

static void end_ui() {
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    glUseProgram(0);
}

void UiRenderer::draw(const UiDrawList& list, UiAssets& assets, int width, int height) {
    sync(assets);
    if (list.vertices.empty()) return;
    begin(width, height);
    upload(list.vertices);
    for (const UiDrawCommand& c : list.commands) {
        if (c.clipped) {
            glEnable(GL_SCISSOR_TEST);
            const int x0 = static_cast<int>(std::lround(c.clip.x)), y0 = static_cast<int>(std::lround(c.clip.y));
            const int x1 = static_cast<int>(std::lround(c.clip.x + c.clip.w));
            const int y1 = static_cast<int>(std::lround(c.clip.y + c.clip.h));
            glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, gl_texture(c.texture));
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(c.first), static_cast<GLsizei>(c.count));
        ++draw_calls_;
    }
    end_ui();
}

void UiRenderer::draw_triangles(const std::vector<engine::BatchVertex>& triangles, int width, int height) {
    if (triangles.empty()) return;
    std::vector<UiVertex> v;
    v.reserve(triangles.size());
    for (const engine::BatchVertex& b : triangles) {
        const engine::Color c = b.color.displayed();
        v.push_back({b.position.x, b.position.y, 0.5f, 0.5f, c.r, c.g, c.b, c.a});
    }
    begin(width, height);
    upload(v);
    glDisable(GL_SCISSOR_TEST);
    glBindTexture(GL_TEXTURE_2D, white_);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(v.size()));
    ++draw_calls_;
    end_ui();
}

}  // namespace platform
