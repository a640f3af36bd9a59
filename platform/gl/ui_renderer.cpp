#include "platform/gl/ui_renderer.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <string>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/gl/gl.hpp"
#include "platform/gl/gl_texture.hpp"

namespace platform {

using namespace platform::gl;

namespace {

// Each vertex names the texture unit its quad samples, so that pictures and text of several
// textures draw in one call. Unit numbers must be constant where a sampler array is indexed, so
// the units are tried in turn; a software renderer pays for every unit it tries, so there are
// few.
const char* kVertex = R"(
in vec2 a_position;
in vec2 a_uv;
in vec4 a_color;
in float a_unit;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_color;
flat out int v_unit;
void main() {
    gl_Position = vec4(a_position / u_screen * 2.0 - 1.0, 0.0, 1.0);
    v_uv = a_uv;
    v_color = a_color;
    v_unit = int(a_unit + 0.5);
}
)";

const char* kFragmentHead = R"(
in vec2 v_uv;
in vec4 v_color;
flat in int v_unit;
uniform sampler2D u_textures[UNITS];
out vec4 frag_color;
)";

// The fragment stage for `units` texture units: the unit is tried with a tree of tests. The
// unit is the same across each primitive, so every 2x2 block of fragments takes the same branch
// and the implicit derivatives stay defined.
std::string fragment_source(int units) {
    std::function<std::string(int, int)> pick = [&](int lo, int hi) -> std::string {
        if (hi - lo == 1) return "t = texture(u_textures[" + std::to_string(lo) + "], v_uv);";
        const int mid = (lo + hi) / 2;
        return "if (v_unit < " + std::to_string(mid) + ") { " + pick(lo, mid) + " } else { " + pick(mid, hi) + " }";
    };
    // Plain quads sample nothing: their unit is one past the last.
    return "#define UNITS " + std::to_string(units) + "\n" + kFragmentHead +
           "void main() {\n    vec4 t = vec4(1.0);\n    if (v_unit < UNITS) { " + pick(0, units) +
           " }\n    frag_color = v_color * t;\n}\n";
}

constexpr int kUnits = 4;

// Appends quad `q` (six vertices as UiDrawList::quad lays them out: a, b, c, a, c, d from the
// lower left anticlockwise) cut to the pixels of `clip` as a scissor rectangle would, with its
// texture coordinates cut alike.
void append_clipped(std::vector<UiGpuVertex>& out, const UiVertex* q, const engine::Rect& clip, float unit) {
    const float cx0 = float(std::lround(clip.x)), cy0 = float(std::lround(clip.y));
    const float cx1 = float(std::lround(clip.x + clip.w)), cy1 = float(std::lround(clip.y + clip.h));
    const UiVertex &lo = q[0], &hi = q[2];
    const float x0 = std::max(lo.x, cx0), x1 = std::min(hi.x, cx1), y0 = std::max(lo.y, cy0), y1 = std::min(hi.y, cy1);
    if (!(x0 < x1 && y0 < y1)) return;
    auto u_at = [&](float x) { return hi.x == lo.x ? lo.u : lo.u + (hi.u - lo.u) * (x - lo.x) / (hi.x - lo.x); };
    auto v_at = [&](float y) { return hi.y == lo.y ? lo.v : lo.v + (hi.v - lo.v) * (y - lo.y) / (hi.y - lo.y); };
    auto at = [&](float x, float y) { return UiGpuVertex{x, y, u_at(x), v_at(y), lo.r, lo.g, lo.b, lo.a, unit}; };
    const UiGpuVertex a = at(x0, y0), b = at(x1, y0), c = at(x1, y1), d = at(x0, y1);
    out.insert(out.end(), {a, b, c, a, c, d});
}

}  // namespace

UiRenderer::~UiRenderer() {
    for (auto& p : pages_) delete_texture(p.texture);
    for (auto& [_, t] : sprites_)
        if (t.own()) delete_texture(t.texture);
    atlas_.clear();
    atlas_with_levels_.clear();
    delete_texture(white_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (program_) glDeleteProgram(program_);
}

bool UiRenderer::init(std::string* error) {
    GLint units = 0;
    glGetIntegerv(GL_MAX_TEXTURE_IMAGE_UNITS, &units);
    units_ = std::clamp(static_cast<int>(units), 1, kUnits);
    program_ =
        compile_program(kVertex, fragment_source(units_), dialect_, error, {"a_position", "a_uv", "a_color", "a_unit"});
    if (!program_) return false;
    u_screen_ = glGetUniformLocation(program_, "u_screen");
    u_texture_ = glGetUniformLocation(program_, "u_textures");
    engine::Image white;
    white.width = white.height = 1;
    white.rgba = {255, 255, 255, 255};
    white_ = upload_rgba_texture(white, false);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const GLsizei stride = sizeof(UiGpuVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiGpuVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiGpuVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiGpuVertex, r)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiGpuVertex, unit)));
    glBindVertexArray(0);
    return true;
}

void UiRenderer::sync(UiAssets& assets) {
    const auto& pages = assets.atlas().pages();
    for (size_t i = 0; i < pages.size(); ++i) {
        if (i == pages_.size())
            pages_.push_back(
                {create_coverage_texture(pages[i].size, pages[i].size, pages[i].pixels.data()), pages[i].version});
        if (pages_[i].version != pages[i].version) {
            update_coverage_texture(pages_[i].texture, pages[i].size, pages[i].size, pages[i].pixels.data());
            pages_[i].version = pages[i].version;
        }
    }
    // Once on a texture, a content picture's decoded image goes; a sprite that must later go
    // elsewhere (drawn smaller than it is) reads it again.
    std::vector<std::string> placed;
    for (auto& [name, s] : assets.sprites()) {
        if (sprites_.count(s.texture)) continue;
        const engine::Image* image = assets.image(name);
        if (!image) continue;
        sprites_[s.texture] = place(name, *image);
        placed.push_back(name);
    }
    for (const std::string& name : placed) assets.release_image(name);
#if defined(__GLIBC__)
    // The heap gives back what the decoded pictures held.
    if (!placed.empty()) malloc_trim(0);
#endif
}

bool UiRenderer::place_on(std::vector<std::unique_ptr<SpriteAtlasPage>>& pages, bool levels, Sprite& s,
                          const engine::Image& image) {
    if (levels ? !SpriteAtlasPage::fits_levels(image.width, image.height)
               : image.width + 2 > SpriteAtlasPage::kSize || image.height + 2 > SpriteAtlasPage::kSize)
        return false;
    auto put = [&](SpriteAtlasPage& page) {
        const auto spot = page.add(image);
        if (!spot) return false;
        const float size = float(page.size());
        s.texture = page.texture();
        s.offset_u = float(spot->x) / size;
        s.offset_v = float(spot->y) / size;
        s.scale_u = float(image.width) / size;
        s.scale_v = float(image.height) / size;
        return true;
    };
    for (auto& page : pages)
        if (put(*page)) return true;
    pages.push_back(std::make_unique<SpriteAtlasPage>(
        levels, levels ? SpriteAtlasPage::levels_page_size(image.width, image.height) : SpriteAtlasPage::kSize));
    if (put(*pages.back())) return true;
    pages.pop_back();
    return false;
}

UiRenderer::Sprite UiRenderer::place(const std::string& name, const engine::Image& image) {
    Sprite s;
    s.name = name;
    s.width = image.width;
    s.height = image.height;
    if (image.width <= 0 || image.height <= 0) return s;
    // Pictures made at run time (not the content's) come and go, and keep textures of their own.
    const bool content = name.empty() || name[0] != '\x01';
    if (content && place_on(atlas_, false, s, image)) return s;
    s.texture = upload_rgba_texture(image, false);
    s.home = Home::own;
    return s;
}

void UiRenderer::mipmap_if_minified(const UiDrawCommand& c, const UiVertex* v, UiAssets& assets) {
    auto it = sprites_.find(c.texture);
    if (it == sprites_.end() || it->second.home == Home::own_with_levels || !it->second.texture) return;
    Sprite& s = it->second;
    // How many of its texels a pixel spans at most, over the quads (corners: lower left, lower
    // right, upper right; see UiDrawList::quad).
    float most = 0;
    for (uint32_t q = 0; q + 6 <= c.count; q += 6) {
        const UiVertex &a = v[q], &b = v[q + 1], &d = v[q + 2];
        const float across = std::fabs(b.x - a.x), up = std::fabs(d.y - a.y);
        const float tx = std::fabs(b.u - a.u) * float(s.width), ty = std::fabs(d.v - a.v) * float(s.height);
        if (across > 0) most = std::max(most, tx / across);
        if (up > 0) most = std::max(most, ty / up);
    }
    if (most <= 1.001f) return;
    if (s.home == Home::page_with_levels && most <= float(1 << SpriteAtlasPage::kLevels) / 1.001f) return;
    const engine::Image* image = assets.image(s.name);
    if (!image) return;
    const engine::Image& picture = *image;
    if (s.home == Home::page && most <= float(1 << SpriteAtlasPage::kLevels) / 1.001f &&
        place_on(atlas_with_levels_, true, s, picture)) {
        s.home = Home::page_with_levels;
    } else {
        if (!s.own()) {
            s.texture = upload_rgba_texture(picture, false);
            s.offset_u = s.offset_v = 0;
            s.scale_u = s.scale_v = 1;
        }
        add_mipmaps(s.texture, picture);
        glBindTexture(GL_TEXTURE_2D, 0);
        s.home = Home::own_with_levels;
    }
    assets.release_image(s.name);
}

unsigned UiRenderer::gl_texture(UiTexture t) const {
    if (t == 0) return white_;
    if (UiAssets::is_glyph_page(t)) {
        size_t page = t - 1;
        return page < pages_.size() ? pages_[page].texture : white_;
    }
    auto it = sprites_.find(t);
    return it != sprites_.end() && it->second.texture ? it->second.texture : white_;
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
    GLint units[kUnits];
    for (int i = 0; i < units_; ++i) units[i] = i;
    glUniform1iv(u_texture_, units_, units);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
}

void UiRenderer::upload(const std::vector<UiGpuVertex>& vertices) {
    const size_t bytes = vertices.size() * sizeof(UiGpuVertex);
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
    // Commands in order, as many at a time as there are texture units for their textures; a
    // clipped command's quads are cut on the CPU instead of by a scissor.
    std::vector<UiGpuVertex>& out = vertices_;
    out.clear();
    struct Batch {
        size_t first = 0, count = 0;
        std::vector<unsigned> textures;  // by unit
    };
    std::vector<Batch> batches(1);
    auto append = [&](const UiDrawCommand& c, float unit) {
        const UiVertex* v = list.vertices.data() + c.first;
        // A sprite's coordinates, moved to where it sits in its atlas page.
        const auto sprite = sprites_.find(c.texture);
        const bool placed = sprite != sprites_.end() && !sprite->second.own();
        UiVertex moved[6];
        for (uint32_t q = 0; q + 6 <= c.count; q += 6) {
            const UiVertex* quad = v + q;
            if (placed) {
                const Sprite& s = sprite->second;
                for (int k = 0; k < 6; ++k) {
                    moved[k] = quad[k];
                    moved[k].u = s.offset_u + quad[k].u * s.scale_u;
                    moved[k].v = s.offset_v + quad[k].v * s.scale_v;
                }
                quad = moved;
            }
            if (c.clipped) {
                append_clipped(out, quad, c.clip, unit);
                continue;
            }
            for (int k = 0; k < 6; ++k) {
                const UiVertex& x = quad[k];
                out.push_back({x.x, x.y, x.u, x.v, x.r, x.g, x.b, x.a, unit});
            }
        }
    };
    for (const UiDrawCommand& c : list.commands) {
        if (!UiAssets::is_glyph_page(c.texture)) mipmap_if_minified(c, list.vertices.data() + c.first, assets);
        const unsigned texture = gl_texture(c.texture);
        Batch* b = &batches.back();
        if (texture == white_) {
            append(c, float(units_));
            continue;
        }
        auto unit = std::find(b->textures.begin(), b->textures.end(), texture);
        if (unit == b->textures.end() && int(b->textures.size()) == units_) {
            b->count = out.size() - b->first;
            batches.push_back({out.size(), 0, {}});
            b = &batches.back();
            unit = b->textures.end();
        }
        if (unit == b->textures.end()) {
            b->textures.push_back(texture);
            unit = b->textures.end() - 1;
        }
        append(c, float(unit - b->textures.begin()));
    }
    batches.back().count = out.size() - batches.back().first;
    if (out.empty()) return;
    begin(width, height);
    upload(out);
    glDisable(GL_SCISSOR_TEST);
    for (const Batch& b : batches) {
        if (b.count == 0) continue;
        for (size_t i = 0; i < b.textures.size(); ++i) {
            glActiveTexture(GLenum(GL_TEXTURE0 + i));
            glBindTexture(GL_TEXTURE_2D, b.textures[i]);
        }
        glActiveTexture(GL_TEXTURE0);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
        ++draw_calls_;
    }
    end_ui();
}

void UiRenderer::draw_triangles(const std::vector<engine::BatchVertex>& triangles, int width, int height) {
    if (triangles.empty()) return;
    std::vector<UiGpuVertex>& v = vertices_;
    v.clear();
    v.reserve(triangles.size());
    for (const engine::BatchVertex& b : triangles) {
        const engine::Color c = b.color.displayed();
        v.push_back({b.position.x, b.position.y, 0.5f, 0.5f, c.r, c.g, c.b, c.a, float(units_)});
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
