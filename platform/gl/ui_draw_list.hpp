// The interface of a scene as a list of textured, coloured triangles in screen pixels (origin
// lower left), built on the CPU. Elements are visited in the order the interface ray cast tests
// them, back to front: canvases by sort order, then depth first, so what is drawn on top is what
// a press reaches.
#pragma once

#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/context.hpp"
#include "engine/scene.hpp"
#include "engine/ui/rect.hpp"
#include "platform/gl/glyph_atlas.hpp"
#include "platform/gl/ui_components.hpp"
#include "platform/gl/ui_text.hpp"

namespace platform {

// Textures the list refers to: 0 is plain white, glyph pages and sprites have ids of their own.
using UiTexture = uint32_t;

struct UiVertex {
    float x, y, u, v;
    float r, g, b, a;  // straight alpha
};

struct UiDrawCommand {
    UiTexture texture = 0;
    bool clipped = false;
    engine::Rect clip;              // pixels, when clipped
    uint32_t first = 0, count = 0;  // vertices
};

// The pixels a clip rectangle reaches, as a scissor rectangle would: its edges on whole pixels.
inline engine::Rect pixel_clip(const engine::Rect& clip) {
    const float x0 = float(std::lround(clip.x)), y0 = float(std::lround(clip.y));
    const float x1 = float(std::lround(clip.x + clip.w)), y1 = float(std::lround(clip.y + clip.h));
    return {x0, y0, x1 - x0, y1 - y0};
}

struct UiDrawList {
    std::vector<UiVertex> vertices;
    std::vector<UiDrawCommand> commands;
    // Something shown changes with the clock alone (a text field's blinking caret).
    bool blinks = false;
    // The screen: quads wholly outside it (panels slid away, the hidden end of a long list) are
    // left out, as are quads wholly outside their clip rectangle.
    std::optional<engine::Rect> visible;
    void clear() {
        vertices.clear();
        commands.clear();
        blinks = false;
    }
    // Two triangles; `uv` gives the texture's corners (u0, v0) at the lower left and (u1, v1)
    // at the upper right.
    void quad(const engine::Rect& r, engine::Color c, UiTexture t, const std::optional<engine::Rect>& clip,
              float u0 = 0, float v0 = 0, float u1 = 1, float v1 = 1);
};

// Pictures and glyphs the interface draws, as CPU images the renderer uploads.
class UiAssets {
public:
    struct Sprite {
        UiTexture texture = 0;
        int width = 0, height = 0;
        // Rows from the top. A content picture's is let go of once a renderer holds it
        // (release_image); image() reads it again.
        engine::Image image;
    };
    UiAssets(const engine::Context* ctx, FontLibrary& fonts) : ctx_(ctx), layouts_(fonts) {}

    UiAssets(const UiAssets&) = delete;
    UiAssets& operator=(const UiAssets&) = delete;
    ~UiAssets();

    // Looked up in the content folders as given, then with ".png"; nullptr when missing or
    // unreadable (reported once on the log).
    const Sprite* sprite(const std::string& name);
    // Starts reading the pictures of `names` not read yet on threads of their own (where there
    // are threads), so that `sprite` finds them decoded: a scene's first frame then need not
    // read its pictures one by one. What the next frame has not asked for is let go of after it
    // (drop_prefetched).
    void prefetch(const std::vector<std::string>& names);
    void drop_prefetched();
    // A picture made at run time, uploaded once per picture.
    const Sprite* picture(const std::shared_ptr<const engine::Image>& image);
    // The decoded picture of the sprite named `name`, read again from its file if it was let go
    // of; nullptr for an unknown name or a file that can no longer be read (reported).
    const engine::Image* image(const std::string& name);
    // Lets go of a content picture's decoded image, once a renderer holds it on a texture. Pictures
    // made at run time keep theirs: there is no file to read them from again.
    void release_image(const std::string& name);
    const std::map<std::string, Sprite>& sprites() const { return sprites_; }
    GlyphAtlas& atlas() { return atlas_; }
    TextLayoutCache& layouts() { return layouts_; }
    UiComponentCache& components() { return components_; }
    static UiTexture glyph_page_texture(int page) { return 1 + static_cast<UiTexture>(page); }
    static bool is_glyph_page(UiTexture t) { return t >= 1 && t < kFirstSprite; }
    static constexpr UiTexture kFirstSprite = 1u << 16;

private:
    const engine::Context* ctx_;
    GlyphAtlas atlas_;
    TextLayoutCache layouts_;
    UiComponentCache components_;
    std::map<std::string, Sprite> sprites_;
    std::map<std::string, bool> missing_;
    // A picture as read from the content folders: its file, and the picture or why not.
    struct Read {
        std::string path, error;
        std::optional<engine::Image> image;
    };
    Read read(const std::string& name) const;
    void join_prefetch();
    std::vector<std::string> prefetch_names_;
    std::vector<Read> prefetch_reads_;
    std::vector<std::thread> prefetch_threads_;
    std::map<std::string, Read> prefetched_;
    struct Shown {
        std::weak_ptr<const engine::Image> image;
        std::string name;
    };
    std::map<const engine::Image*, Shown> pictures_;
    long next_picture_ = 0;
    UiTexture next_sprite_ = kFirstSprite;
};

// Colour tints of a button's own image: pressed, and not interactable.
struct ButtonTints {
    engine::Color pressed{0.78f, 0.78f, 0.78f, 1};
    engine::Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

// Builds the list for one frame. Moves slider handles to their values first (the ray cast
// then finds them where they are drawn).
void build_ui_draw_list(engine::Scene& scene, UiAssets& assets, UiDrawList& out, const ButtonTints& tints = {});

}  // namespace platform
