// Draws interface lists and after-render batches in screen pixels (origin lower left) with
// straight-alpha blending over what is in the framebuffer.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/batch.hpp"
#include "platform/gl/gl_shader.hpp"
#include "platform/gl/gl_texture.hpp"
#include "platform/gl/sprite_atlas.hpp"
#include "platform/gl/ui_draw_list.hpp"

namespace platform {

// A vertex as uploaded: the list's vertex, what its quad samples (a UiSampled) and, in a page
// texture, the layer.
struct UiGpuVertex {
    float x, y, u, v;
    float r, g, b, a;
    float sampled, layer;
};

// What a quad samples: nothing (plain colour), a layer of the pages (glyph pages and sprite
// pages), a layer of the pages with smaller levels, or a picture's texture of its own.
enum class UiSampled { plain, pages, levels, own };

class UiRenderer {
public:
    explicit UiRenderer(GlslDialect dialect = GlslDialect::gl33) : dialect_(dialect) {}
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    bool init(std::string* error);
    // Uploads new glyph pages and sprites of `assets`, then draws the list.
    void draw(const UiDrawList& list, UiAssets& assets, int width, int height);
    // Triangles with vertex colours (components clamped for display).
    void draw_triangles(const std::vector<engine::BatchVertex>& triangles, int width, int height);
    // Draw calls since the last reset.
    int draw_calls() const { return draw_calls_; }
    void reset_draw_calls() { draw_calls_ = 0; }

private:
    void sync(UiAssets& assets);
    void write_pending();
    void begin(int width, int height);
    void upload(const std::vector<UiGpuVertex>& vertices);
    struct Sprite;
    Sprite place(const std::string& name, const engine::Image& image);
    // Puts the sprite on a page (with levels or not); false when none has room or it cannot
    // go there. Its texels are written by write_pending.
    bool place_on_page(bool levels, Sprite& s, const engine::Image& image);
    void mipmap_if_minified(const UiDrawCommand& c, const UiVertex* v, UiAssets& assets);
    // Lets the assets drop the decoded pictures of sprites just written (write_pending reads them).
    void release_placed(UiAssets& assets);
    // The program for calls that sample the pages with levels, or a texture of its own, or both.
    struct Program {
        unsigned id = 0;
        int u_screen = -1;
    };
    const Program* program(bool levels, bool own);

    GlslDialect dialect_;
    Program programs_[4];
    std::string error_;  // of a program that failed to build
    unsigned vao_ = 0, vbo_ = 0;
    size_t vbo_capacity_ = 0;
    int draw_calls_ = 0;
    std::vector<UiGpuVertex> vertices_;
    // Glyph pages and sprite pages share the layers of one texture, sprite pages with levels
    // those of another, so that one call samples all of them.
    LayeredTexture pages_{SpriteAtlasPage::kSize, 0};
    LayeredTexture levels_pages_{SpriteAtlasPage::kLevelsSize, SpriteAtlasPage::kLevels};
    struct GlyphPage {
        int layer = 0;
        int version = -1;
    };
    std::vector<GlyphPage> glyph_pages_;
    // Sprites live on shared pages. One drawn smaller than it is moves to a page with smaller
    // levels if its size allows and it is drawn at no less than an eighth of it, else to a
    // texture of its own with smaller levels. Levels cost a software renderer milliseconds for
    // each sprite, and a picture drawn at its size or larger never samples them.
    enum class Home { page, page_with_levels, own, own_with_levels };
    struct Sprite {
        unsigned texture = 0;  // its own texture, when it has one
        int layer = 0;         // its page's, when on one
        Home home = Home::page;
        std::string name;  // in the assets
        int width = 0, height = 0;
        // Texture coordinates in the page: u * scale_u + offset_u.
        float offset_u = 0, offset_v = 0, scale_u = 1, scale_v = 1;
        bool own() const { return home == Home::own || home == Home::own_with_levels; }
        bool drawn() const { return !own() || texture != 0; }
    };
    std::vector<std::unique_ptr<SpriteAtlasPage>> sprite_pages_, levels_pages_list_;
    // Sprites placed and not written yet: a new page's layer exists only once the texture has
    // room for all the pages of the frame, so that it grows once.
    struct Pending {
        const SpriteAtlasPage* page;
        ShelfPacker::Spot spot;
        const engine::Image* image;
    };
    std::vector<Pending> pending_;
    std::vector<std::string> placed_;  // sprites whose pictures may go once written
    std::map<UiTexture, Sprite> sprites_;
    // Whether the texels a sprite's quad reaches are all alike, and opaque (QuadTexels), by the
    // sprite and the quad's texture coordinates.
    using TexelKey = std::tuple<UiTexture, float, float, float, float>;
    std::map<TexelKey, uint8_t> texels_;
    uint8_t texels_of_quad(const Sprite& s, UiTexture texture, const UiVertex* quad, const UiAssets& assets);
    std::vector<uint8_t> quad_texels_;  // of the quads of the frame
    std::vector<UiGpuVertex> kept_vertices_;
};

}  // namespace platform
