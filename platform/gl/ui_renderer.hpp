// Draws interface lists and after-render batches in screen pixels (origin lower left) with
// straight-alpha blending over what is in the framebuffer.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/batch.hpp"
#include "platform/gl/gl_shader.hpp"
#include "platform/gl/sprite_atlas.hpp"
#include "platform/gl/ui_draw_list.hpp"

namespace platform {

// A vertex as uploaded: the list's vertex and the texture unit it samples.
struct UiGpuVertex {
    float x, y, u, v;
    float r, g, b, a;
    float unit;
};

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
    void begin(int width, int height);
    void upload(const std::vector<UiGpuVertex>& vertices);
    unsigned gl_texture(UiTexture t) const;
    struct Sprite;
    Sprite place(const std::string& name, const engine::Image& image);
    // Puts the sprite on a page of `pages`; false when none has room or it cannot go there.
    bool place_on(std::vector<std::unique_ptr<SpriteAtlasPage>>& pages, bool levels, Sprite& s,
                  const engine::Image& image);
    void mipmap_if_minified(const UiDrawCommand& c, const UiVertex* v, UiAssets& assets);

    GlslDialect dialect_;
    unsigned program_ = 0, vao_ = 0, vbo_ = 0, white_ = 0;
    size_t vbo_capacity_ = 0;
    int draw_calls_ = 0;
    int units_ = 1;  // texture units one call may sample
    std::vector<UiGpuVertex> vertices_;
    int u_screen_ = -1, u_texture_ = -1;
    struct Page {
        unsigned texture = 0;
        int version = -1;
    };
    std::vector<Page> pages_;
    // Sprites live in shared atlas pages. One drawn smaller than it is moves to a page with
    // smaller levels if its size allows and it is drawn at no less than an eighth of it, else to
    // a texture of its own with smaller levels. Levels cost a software renderer milliseconds
    // for each sprite, and a picture drawn at its size or larger never samples them.
    enum class Home { page, page_with_levels, own, own_with_levels };
    struct Sprite {
        unsigned texture = 0;  // its atlas page's, or its own
        Home home = Home::page;
        std::string name;  // in the assets
        int width = 0, height = 0;
        // Texture coordinates in the page: u * scale_u + offset_u.
        float offset_u = 0, offset_v = 0, scale_u = 1, scale_v = 1;
        bool own() const { return home == Home::own || home == Home::own_with_levels; }
    };
    std::vector<std::unique_ptr<SpriteAtlasPage>> atlas_, atlas_with_levels_;
    std::map<UiTexture, Sprite> sprites_;
};

}  // namespace platform
