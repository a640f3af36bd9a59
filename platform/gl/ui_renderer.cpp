#include "platform/gl/ui_renderer.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/log.hpp"
#include "platform/gl/gl.hpp"
#include "platform/gl/gl_texture.hpp"

namespace platform {

using namespace platform::gl;

namespace {

// Each vertex says what its quad samples: glyph pages and sprite pages are layers of one
// texture, pages with smaller levels layers of another, so that pictures and text of many pages
// draw in one call. A software renderer runs every branch of the fragment stage for every
// pixel, so a call samples only what its quads need: the pages always, the pages with levels
// and a picture's own texture only in the calls that draw them.
const char* kVertex = R"(
in vec2 a_position;
in vec2 a_uv;
in vec4 a_color;
in vec2 a_page;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_color;
flat out int v_sampled;
flat out float v_layer;
void main() {
    gl_Position = vec4(a_position / u_screen * 2.0 - 1.0, 0.0, 1.0);
    v_uv = a_uv;
    v_color = a_color;
    v_sampled = int(a_page.x + 0.5);
    v_layer = a_page.y;
}
)";

// The fragment stage of a call: the pages always, the pages with levels and a picture's own
// texture only where asked; the tests are on the values of UiSampled. The sampled thing is the
// same across each primitive, so every 2x2 block of fragments takes the same branch and the
// implicit derivatives stay defined. Array samplers have no default precision in GLSL ES.
std::string fragment_source(bool levels, bool own) {
    std::string s = R"(
in vec2 v_uv;
in vec4 v_color;
flat in int v_sampled;
flat in float v_layer;
uniform mediump sampler2DArray u_pages;
uniform mediump sampler2DArray u_levels;
uniform sampler2D u_own;
out vec4 frag_color;
void main() {
    vec4 t = vec4(1.0);
    if (v_sampled == 1) t = texture(u_pages, vec3(v_uv, v_layer));
)";
    if (levels) s += "    else if (v_sampled == 2) t = texture(u_levels, vec3(v_uv, v_layer));\n";
    if (own) s += "    else if (v_sampled == 3) t = texture(u_own, v_uv);\n";
    return s + "    frag_color = v_color * t;\n}\n";
}

enum Unit { kPagesUnit = 0, kLevelsUnit = 1, kOwnUnit = 2 };

// Pixels of a command that make a call of its own worth it, rather than sampling twice.
constexpr long kLargePixels = 32768;

// The pixels a command's quads reach on a screen of that size (overlaps counted twice).
long covered_pixels(const UiDrawCommand& c, const UiVertex* v, int width, int height) {
    long n = 0;
    for (uint32_t q = 0; q + 6 <= c.count; q += 6) {
        const UiVertex &lo = v[q], &hi = v[q + 2];
        const float x0 = std::max(lo.x, 0.0f), x1 = std::min(hi.x, float(width));
        const float y0 = std::max(lo.y, 0.0f), y1 = std::min(hi.y, float(height));
        if (x0 < x1 && y0 < y1) n += long((x1 - x0) * (y1 - y0));
    }
    return n;
}

// What a quad's texels are, for leaving out what opaque quads drawn later hide.
enum QuadTexels : uint8_t { kUniform = 1, kOpaque = 2 };

// Whether the texels a quad reaches (with their filtering neighbours, clamped at the picture's
// edges) are all the same, and all opaque. u and v run over the picture (rows from the top).
uint8_t texels_of(const engine::Image& image, float u0, float v0, float u1, float v1) {
    const int w = image.width, h = image.height;
    auto range = [](float a, float b, int n, int& lo, int& hi) {
        lo = std::clamp(int(std::floor(std::min(a, b) * float(n) - 0.5f)), 0, n - 1);
        hi = std::clamp(int(std::floor(std::max(a, b) * float(n) - 0.5f)) + 1, 0, n - 1);
    };
    int x0, x1, y0, y1;
    range(u0, u1, w, x0, x1);
    range(v0, v1, h, y0, y1);
    const uint8_t* first = &image.rgba[(size_t(y0) * size_t(w) + size_t(x0)) * 4];
    bool uniform = true, opaque = true;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const uint8_t* t = &image.rgba[(size_t(y) * size_t(w) + size_t(x)) * 4];
            uniform = uniform && std::equal(t, t + 4, first);
            opaque = opaque && t[3] == 255;
        }
    return uint8_t((uniform ? kUniform : 0) | (opaque ? kOpaque : 0));
}

// Quads smaller than this are neither cut nor cut by others: too few pixels to be worth it.
constexpr float kHiddenPixels = 4096;

// Appends quad `q` (six vertices as UiDrawList::quad lays them out: a, b, c, a, c, d from the
// lower left anticlockwise) cut to the pixels of `clip` as a scissor rectangle would, with its
// texture coordinates cut alike.
void append_clipped(std::vector<UiGpuVertex>& out, const UiVertex* q, const engine::Rect& clip, float sampled,
                    float layer) {
    const engine::Rect p = pixel_clip(clip);
    const float cx0 = p.x, cy0 = p.y, cx1 = p.x + p.w, cy1 = p.y + p.h;
    const UiVertex &lo = q[0], &hi = q[2];
    const float x0 = std::max(lo.x, cx0), x1 = std::min(hi.x, cx1), y0 = std::max(lo.y, cy0), y1 = std::min(hi.y, cy1);
    if (!(x0 < x1 && y0 < y1)) return;
    auto u_at = [&](float x) { return hi.x == lo.x ? lo.u : lo.u + (hi.u - lo.u) * (x - lo.x) / (hi.x - lo.x); };
    auto v_at = [&](float y) { return hi.y == lo.y ? lo.v : lo.v + (hi.v - lo.v) * (y - lo.y) / (hi.y - lo.y); };
    auto at = [&](float x, float y) {
        return UiGpuVertex{x, y, u_at(x), v_at(y), lo.r, lo.g, lo.b, lo.a, sampled, layer};
    };
    const UiGpuVertex a = at(x0, y0), b = at(x1, y0), c = at(x1, y1), d = at(x0, y1);
    out.insert(out.end(), {a, b, c, a, c, d});
}

// The part of quad `q` (as UiDrawList::quad lays them out) from (x0, y0) to (x1, y1), its
// texture coordinates cut alike.
void append_part(std::vector<UiGpuVertex>& out, const UiGpuVertex* q, float x0, float y0, float x1, float y1) {
    const UiGpuVertex &lo = q[0], &hi = q[2];
    auto at = [&](float x, float y) {
        UiGpuVertex p = lo;
        p.x = x;
        p.y = y;
        p.u = lo.u + (hi.u - lo.u) * (x - lo.x) / (hi.x - lo.x);
        p.v = lo.v + (hi.v - lo.v) * (y - lo.y) / (hi.y - lo.y);
        return p;
    };
    const UiGpuVertex a = at(x0, y0), b = at(x1, y0), c = at(x1, y1), d = at(x0, y1);
    out.insert(out.end(), {a, b, c, a, c, d});
}

// Interface vertices drawn in one call, and what that call samples.
struct Batch {
    size_t first = 0, count = 0;
    bool levels = false;
    unsigned own = 0;
    long pages_only_pixels = 0;  // of its large commands that need only the pages
};

// What opaque quads drawn later hide is left out of the quads under them whose texels there
// are all alike (so that a part samples what the whole quad would), cut on whole pixels.
// Blending an opaque quad over anything gives the same pixel, so the picture is the same.
// Fills `kept` with the quads that remain and moves the batches onto it; false (and nothing
// touched) when no quad covers others.
bool leave_out_hidden(const std::vector<UiGpuVertex>& out, const std::vector<uint8_t>& texels,
                      std::vector<Batch>& batches, std::vector<UiGpuVertex>& kept) {
    struct Cover {
        size_t quad;
        float x0, y0, x1, y1;
    };
    std::vector<Cover> covers;
    auto whole = [](float x) { return x == std::floor(x); };
    for (size_t q = 0; q < texels.size(); ++q) {
        const UiGpuVertex &lo = out[q * 6], &hi = out[q * 6 + 2];
        if ((texels[q] & kOpaque) && (hi.x - lo.x) * (hi.y - lo.y) >= kHiddenPixels && whole(lo.x) && whole(lo.y) &&
            whole(hi.x) && whole(hi.y))
            covers.push_back({q, lo.x, lo.y, hi.x, hi.y});
    }
    if (covers.empty()) return false;
    kept.clear();
    struct Piece {
        float x0, y0, x1, y1;
    };
    std::vector<Piece> pieces, cut;
    for (Batch& b : batches) {
        const size_t first = kept.size();
        for (size_t q = b.first / 6; q < (b.first + b.count) / 6; ++q) {
            const UiGpuVertex* quad = &out[q * 6];
            const UiGpuVertex &lo = quad[0], &hi = quad[2];
            if (!(texels[q] & kUniform) || (hi.x - lo.x) * (hi.y - lo.y) < kHiddenPixels) {
                kept.insert(kept.end(), quad, quad + 6);
                continue;
            }
            pieces.assign(1, {lo.x, lo.y, hi.x, hi.y});
            for (const Cover& c : covers) {
                if (c.quad <= q) continue;
                cut.clear();
                for (const Piece& p : pieces) {
                    if (!(std::max(p.x0, c.x0) < std::min(p.x1, c.x1) && std::max(p.y0, c.y0) < std::min(p.y1, c.y1))) {
                        cut.push_back(p);
                        continue;
                    }
                    // Below and above the cover across the piece, then left and right of it.
                    if (p.y0 < c.y0) cut.push_back({p.x0, p.y0, p.x1, c.y0});
                    if (c.y1 < p.y1) cut.push_back({p.x0, c.y1, p.x1, p.y1});
                    const float y0 = std::max(p.y0, c.y0), y1 = std::min(p.y1, c.y1);
                    if (p.x0 < c.x0) cut.push_back({p.x0, y0, c.x0, y1});
                    if (c.x1 < p.x1) cut.push_back({c.x1, y0, p.x1, y1});
                }
                pieces.swap(cut);
            }
            if (pieces.size() == 1 && pieces[0].x0 == lo.x && pieces[0].y0 == lo.y && pieces[0].x1 == hi.x &&
                pieces[0].y1 == hi.y)
                kept.insert(kept.end(), quad, quad + 6);
            else
                for (const Piece& p : pieces) append_part(kept, quad, p.x0, p.y0, p.x1, p.y1);
        }
        b.first = first;
        b.count = kept.size() - first;
    }
    return true;
}

}  // namespace

UiRenderer::~UiRenderer() {
    for (auto& [_, t] : sprites_)
        if (t.own()) delete_texture(t.texture);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    for (Program& p : programs_)
        if (p.id) glDeleteProgram(p.id);
}

const UiRenderer::Program* UiRenderer::program(bool levels, bool own) {
    Program& p = programs_[(levels ? 1 : 0) + (own ? 2 : 0)];
    if (p.id) return &p;
    if (!error_.empty()) return nullptr;
    p.id = compile_program(kVertex, fragment_source(levels, own), dialect_, &error_,
                           {"a_position", "a_uv", "a_color", "a_page"});
    if (!p.id) {
        engine::log::error("interface shader: " + error_);
        return nullptr;
    }
    p.u_screen = glGetUniformLocation(p.id, "u_screen");
    glUseProgram(p.id);
    glUniform1i(glGetUniformLocation(p.id, "u_pages"), kPagesUnit);
    glUniform1i(glGetUniformLocation(p.id, "u_levels"), kLevelsUnit);
    glUniform1i(glGetUniformLocation(p.id, "u_own"), kOwnUnit);
    glUseProgram(0);
    return &p;
}

bool UiRenderer::init(std::string* error) {
    if (!program(false, false)) {
        if (error) *error = error_;
        return false;
    }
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
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiGpuVertex, sampled)));
    glBindVertexArray(0);
    return true;
}

void UiRenderer::sync(UiAssets& assets) {
    const auto& pages = assets.atlas().pages();
    while (glyph_pages_.size() < pages.size())
        glyph_pages_.push_back({int(glyph_pages_.size() + sprite_pages_.size()), -1});
    for (auto& [name, s] : assets.sprites()) {
        if (sprites_.count(s.texture)) continue;
        const engine::Image* image = assets.image(name);
        if (!image) continue;
        sprites_[s.texture] = place(name, *image);
        placed_.push_back(name);
    }
}

// Once on a texture, a content picture's decoded image goes; a sprite that must later go
// elsewhere (drawn smaller than it is) reads it again.
void UiRenderer::release_placed(UiAssets& assets) {
    if (placed_.empty()) return;
    for (const std::string& name : placed_) assets.release_image(name);
    placed_.clear();
#if defined(__GLIBC__)
    // The heap gives back what the decoded pictures held.
    malloc_trim(0);
#endif
}

void UiRenderer::write_pending() {
    // Room for every page first, so that a texture grows at most once a frame.
    pages_.reserve(int(glyph_pages_.size() + sprite_pages_.size()));
    levels_pages_.reserve(int(levels_pages_list_.size()));
    for (const Pending& p : pending_)
        write_sprite(p.page->levels() ? levels_pages_ : pages_, *p.page, p.spot, *p.image);
    pending_.clear();
}

bool UiRenderer::place_on_page(bool levels, Sprite& s, const engine::Image& image) {
    if (!SpriteAtlasPage::fits(levels, image.width, image.height)) return false;
    auto& pages = levels ? levels_pages_list_ : sprite_pages_;
    auto put = [&](const SpriteAtlasPage& page, ShelfPacker::Spot spot) {
        const float size = float(page.size());
        s.layer = page.layer();
        s.offset_u = float(spot.x) / size;
        s.offset_v = float(spot.y) / size;
        s.scale_u = float(image.width) / size;
        s.scale_v = float(image.height) / size;
        pending_.push_back({&page, spot, &image});
    };
    for (auto& page : pages)
        if (auto spot = page->place(image.width, image.height)) {
            put(*page, *spot);
            return true;
        }
    const int layer = levels ? int(levels_pages_list_.size()) : int(glyph_pages_.size() + sprite_pages_.size());
    auto page = std::make_unique<SpriteAtlasPage>(levels, layer);
    const auto spot = page->place(image.width, image.height);
    if (!spot) return false;
    pages.push_back(std::move(page));
    put(*pages.back(), *spot);
    return true;
}

UiRenderer::Sprite UiRenderer::place(const std::string& name, const engine::Image& image) {
    Sprite s;
    s.name = name;
    s.width = image.width;
    s.height = image.height;
    if (image.width <= 0 || image.height <= 0) {
        s.home = Home::own;
        return s;
    }
    // Pictures made at run time (not the content's) come and go, and keep textures of their own.
    const bool content = name.empty() || name[0] != '\x01';
    if (content && place_on_page(false, s, image)) return s;
    s.texture = upload_rgba_texture(image, false);
    s.home = Home::own;
    return s;
}

void UiRenderer::mipmap_if_minified(const UiDrawCommand& c, const UiVertex* v, UiAssets& assets) {
    auto it = sprites_.find(c.texture);
    if (it == sprites_.end() || it->second.home == Home::own_with_levels || !it->second.drawn()) return;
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
    placed_.push_back(s.name);
    if (s.home == Home::page && most <= float(1 << SpriteAtlasPage::kLevels) / 1.001f &&
        place_on_page(true, s, picture)) {
        s.home = Home::page_with_levels;
        return;
    }
    if (!s.own()) {
        s.texture = upload_rgba_texture(picture, false);
        s.offset_u = s.offset_v = 0;
        s.scale_u = s.scale_v = 1;
    }
    add_mipmaps(s.texture, picture);
    glBindTexture(GL_TEXTURE_2D, 0);
    s.home = Home::own_with_levels;
}

uint8_t UiRenderer::texels_of_quad(const Sprite& s, UiTexture texture, const UiVertex* quad, const UiAssets& assets) {
    const UiVertex &lo = quad[0], &hi = quad[2];
    const TexelKey key{texture, lo.u, lo.v, hi.u, hi.v};
    if (auto it = texels_.find(key); it != texels_.end()) return it->second;
    // Unknown once the picture's decoded image is let go of.
    auto image = assets.sprites().find(s.name);
    const bool decoded =
        image != assets.sprites().end() && image->second.image.width > 0 &&
        image->second.image.rgba.size() == size_t(image->second.image.width) * size_t(image->second.image.height) * 4;
    const uint8_t known = decoded ? texels_of(image->second.image, lo.u, lo.v, hi.u, hi.v) : 0;
    texels_.emplace(key, known);
    return known;
}

void UiRenderer::begin(int width, int height) {
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0 + kPagesUnit);
    glBindTexture(GL_TEXTURE_2D_ARRAY, pages_.texture());
    glActiveTexture(GL_TEXTURE0 + kLevelsUnit);
    glBindTexture(GL_TEXTURE_2D_ARRAY, levels_pages_.texture());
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
    glActiveTexture(GL_TEXTURE0 + kOwnUnit);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0 + kLevelsUnit);
    glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
    glActiveTexture(GL_TEXTURE0 + kPagesUnit);
    glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    glUseProgram(0);
}

void UiRenderer::draw(const UiDrawList& list, UiAssets& assets, int width, int height) {
    sync(assets);
    if (list.vertices.empty()) {
        write_pending();
        release_placed(assets);
        return;
    }
    // Sprites drawn smaller than they are move to pages with levels before anything is written,
    // so that the pages' textures grow once.
    for (const UiDrawCommand& c : list.commands)
        if (!UiAssets::is_glyph_page(c.texture) && c.texture != 0)
            mipmap_if_minified(c, list.vertices.data() + c.first, assets);
    write_pending();
    const auto& pages = assets.atlas().pages();
    for (size_t i = 0; i < pages.size(); ++i)
        if (glyph_pages_[i].version != pages[i].version && pages[i].size == pages_.size()) {
            const std::vector<uint8_t> rgba = coverage_as_rgba(pages[i].size, pages[i].size, pages[i].pixels.data());
            pages_.write(glyph_pages_[i].layer, 0, 0, 0, pages[i].size, pages[i].size, rgba.data());
            glyph_pages_[i].version = pages[i].version;
        }
    // Commands in order, in as few calls as their pictures allow: a call samples at most one
    // texture of a picture's own. A clipped command's quads are cut on the CPU instead of by a
    // scissor.
    std::vector<UiGpuVertex>& out = vertices_;
    out.clear();
    std::vector<Batch> batches(1);
    std::vector<uint8_t>& texels = quad_texels_;
    texels.clear();
    for (const UiDrawCommand& c : list.commands) {
        const UiVertex* v = list.vertices.data() + c.first;
        UiSampled sampled = UiSampled::plain;
        float layer = 0;
        const Sprite* sprite = nullptr;
        if (UiAssets::is_glyph_page(c.texture)) {
            const size_t page = c.texture - 1;
            if (page >= glyph_pages_.size() || pages[page].size != pages_.size()) continue;
            sampled = UiSampled::pages;
            layer = float(glyph_pages_[page].layer);
        } else if (auto it = sprites_.find(c.texture); it != sprites_.end() && it->second.drawn()) {
            sprite = &it->second;
            layer = float(sprite->layer);
            sampled = sprite->own()                            ? UiSampled::own
                      : sprite->home == Home::page_with_levels ? UiSampled::levels
                                                               : UiSampled::pages;
        }
        Batch* b = &batches.back();
        auto next_batch = [&] {
            b->count = out.size() - b->first;
            batches.push_back({out.size(), 0, false, 0, 0});
            b = &batches.back();
        };
        // Every pixel of a call that samples the pages with levels samples twice: a large
        // command that needs only the pages has a call of its own next to such calls.
        const bool large = c.count > 0 && covered_pixels(c, v, width, height) >= kLargePixels;
        if (sampled == UiSampled::levels ? b->pages_only_pixels >= kLargePixels && !b->levels
                                         : large && b->levels && sampled != UiSampled::own)
            next_batch();
        if (sampled == UiSampled::own) {
            if (b->own && b->own != sprite->texture) next_batch();
            b->own = sprite->texture;
        }
        b->levels = b->levels || sampled == UiSampled::levels;
        if (large && sampled != UiSampled::levels) b->pages_only_pixels += kLargePixels;
        // A sprite's coordinates, moved to where it sits in its page.
        const bool paged = sprite && !sprite->own();
        const float k = float(int(sampled));
        UiVertex moved[6];
        for (uint32_t q = 0; q + 6 <= c.count; q += 6) {
            const UiVertex* quad = v + q;
            // Only plain quads and sprites sampled from level 0 of a page are told apart.
            uint8_t known = 0;
            if (sampled == UiSampled::plain)
                known = kUniform | kOpaque;
            else if (sampled == UiSampled::pages && sprite)
                known = texels_of_quad(*sprite, c.texture, quad, assets);
            if (quad[0].a < 1) known &= uint8_t(~kOpaque);
            const size_t before = out.size();
            if (paged) {
                for (int i = 0; i < 6; ++i) {
                    moved[i] = quad[i];
                    moved[i].u = sprite->offset_u + quad[i].u * sprite->scale_u;
                    moved[i].v = sprite->offset_v + quad[i].v * sprite->scale_v;
                }
                quad = moved;
            }
            if (c.clipped) {
                append_clipped(out, quad, c.clip, k, layer);
            } else {
                for (int i = 0; i < 6; ++i) {
                    const UiVertex& x = quad[i];
                    out.push_back({x.x, x.y, x.u, x.v, x.r, x.g, x.b, x.a, k, layer});
                }
            }
            if (out.size() > before) texels.push_back(known);
        }
    }
    batches.back().count = out.size() - batches.back().first;
    // The quads' texels are known now (texels_of_quad reads a picture while it is decoded, on
    // the frame it is placed, and remembers).
    release_placed(assets);
    if (leave_out_hidden(out, texels, batches, kept_vertices_)) out.swap(kept_vertices_);
    if (out.empty()) return;
    begin(width, height);
    upload(out);
    for (const Batch& b : batches) {
        if (b.count == 0) continue;
        const Program* p = program(b.levels, b.own != 0);
        if (!p) continue;
        glUseProgram(p->id);
        glUniform2f(p->u_screen, float(width), float(height));
        if (b.own) {
            glActiveTexture(GL_TEXTURE0 + kOwnUnit);
            glBindTexture(GL_TEXTURE_2D, b.own);
            glActiveTexture(GL_TEXTURE0);
        }
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
        ++draw_calls_;
    }
    end_ui();
}

void UiRenderer::draw_triangles(const std::vector<engine::BatchVertex>& triangles, int width, int height) {
    if (triangles.empty()) return;
    const Program* p = program(false, false);
    if (!p) return;
    std::vector<UiGpuVertex>& v = vertices_;
    v.clear();
    v.reserve(triangles.size());
    for (const engine::BatchVertex& b : triangles) {
        const engine::Color c = b.color.displayed();
        v.push_back({b.position.x, b.position.y, 0.5f, 0.5f, c.r, c.g, c.b, c.a, float(int(UiSampled::plain)), 0});
    }
    begin(width, height);
    upload(v);
    glUseProgram(p->id);
    glUniform2f(p->u_screen, float(width), float(height));
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(v.size()));
    ++draw_calls_;
    end_ui();
}

}  // namespace platform
