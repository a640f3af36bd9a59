/*
 * Turns a scene's canvases into a flat list of textured triangles, and keeps the pictures they
 * sample. build_ui_draw_list sets the slider handles, finds pressed elements and focused fields,
 * then walks the root canvases in sort order. Builder carries rectangle, opacity and clip down the
 * tree and emits quads through UiDrawList::quad, which joins neighbours of one state into a
 * command. UiAssets reads pictures when asked for or ahead of time on threads, whose results are
 * taken over only after they are joined.
 */
#include "platform/gl/ui_draw_list.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <set>
#include <system_error>

#include "engine/log.hpp"
#include "engine/ui/widgets.hpp"
#include "platform/io/png_io.hpp"

namespace platform {

using engine::Color;
using engine::GameObject;
using engine::Rect;

// Adds a quad as two triangles, or nothing when it is empty, fully transparent, off the visible
// area or outside its clip. A dropped quad opens no command, so it does not split the run around
// it.
void UiDrawList::quad(const Rect& r, Color c, UiTexture t, const std::optional<Rect>& clip, float u0, float v0,
                      float u1, float v1) {
    if (r.w <= 0 || r.h <= 0 || c.a <= 0) return;
    // Whether the quad reaches inside the box with corners (x0, y0) and (x1, y1).
    auto meets = [&](float x0, float y0, float x1, float y1) {
        return std::max(r.x, x0) < std::min(r.x + r.w, x1) && std::max(r.y, y0) < std::min(r.y + r.h, y1);
    };
    if (visible && !meets(visible->x, visible->y, visible->x + visible->w, visible->y + visible->h)) return;
    if (clip) {
        // The test uses the clip as pixel_clip gives it, while the command keeps the rectangle
        // that was passed in.
        const Rect p = pixel_clip(*clip);
        if (!meets(p.x, p.y, p.x + p.w, p.y + p.h)) return;
    }
    const bool clipped = clip.has_value();
    const Rect cr = clipped ? *clip : Rect{};
    // Only the last command can be extended, which keeps the order of drawing: quads with textures
    // 1, 2, 1 make three commands. The clip rectangles are compared only when both are clipped.
    if (commands.empty() || commands.back().texture != t || commands.back().clipped != clipped ||
        (clipped && !(commands.back().clip.x == cr.x && commands.back().clip.y == cr.y &&
                      commands.back().clip.w == cr.w && commands.back().clip.h == cr.h))) {
        commands.push_back({t, clipped, cr, static_cast<uint32_t>(vertices.size()), 0});
    }
    const float x0 = r.x, y0 = r.y, x1 = r.x + r.w, y1 = r.y + r.h;
    // The corners run from the lower left through lower right and upper right to upper left; (u0,
    // v0) belongs to the first and (u1, v1) to the one opposite.
    const UiVertex a{x0, y0, u0, v0, c.r, c.g, c.b, c.a}, b{x1, y0, u1, v0, c.r, c.g, c.b, c.a},
        cc{x1, y1, u1, v1, c.r, c.g, c.b, c.a}, d{x0, y1, u0, v1, c.r, c.g, c.b, c.a};
    vertices.insert(vertices.end(), {a, b, cc, a, cc, d});
    commands.back().count += 6;
}

// The threads use this object's members, and destroying a thread that was not joined would end the
// program.
UiAssets::~UiAssets() { join_prefetch(); }

// Tries the name as given, then with ".png" added. It changes no member, so several prefetch
// threads can run it side by side. An empty path in the result means that neither name was found,
// which the warnings tell apart from a file that could not be read.
UiAssets::Read UiAssets::read(const std::string& name) const {
    Read r;
    r.path = ctx_ ? ctx_->resolve(name) : std::string();
    if (r.path.empty() && ctx_) r.path = ctx_->resolve(name + ".png");
    if (!r.path.empty()) r.image = read_png(r.path, &r.error);
    return r;
}

void UiAssets::prefetch(const std::vector<std::string>& names) {
#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
    // Threads of an earlier round may still be reading the name list, which is about to change.
    join_prefetch();
    std::set<std::string> seen;
    // Skips names already loaded, known to be missing or read ahead; `seen` drops repeats within
    // this call.
    for (const std::string& n : names)
        if (!n.empty() && !sprites_.count(n) && !missing_.count(n) && !prefetched_.count(n) && seen.insert(n).second)
            prefetch_names_.push_back(n);
    // Sized before a thread starts: each thread then writes only to the slots it draws, and the
    // vector does not move under them.
    prefetch_reads_.resize(prefetch_names_.size());
    if (prefetch_names_.empty()) return;
    // Each increment hands out a different index, so no name is read twice. The counter is shared
    // because the threads outlive this call.
    auto next = std::make_shared<std::atomic<size_t>>(0);
    auto work = [this, next] {
        for (size_t i; (i = (*next)++) < prefetch_names_.size();) prefetch_reads_[i] = read(prefetch_names_[i]);
    };
    const size_t cores = std::max(1u, std::thread::hardware_concurrency());
    // One thread for every four names, rounded up, but no more than eight or the number of cores:
    // 10 names ask for 3 threads, or 2 on two cores. The core count can be reported as 0, hence
    // the floor of 1 above.
    const size_t threads = std::min({cores, size_t(8), (prefetch_names_.size() + 3) / 4});
    try {
        for (size_t k = 0; k < threads; ++k) prefetch_threads_.emplace_back(work);
    } catch (const std::system_error&) {
        // Fewer threads, or none: what they leave is read when asked for.
    }
#else
    (void)names;
#endif
}

void UiAssets::join_prefetch() {
    if (prefetch_names_.empty() && prefetch_threads_.empty()) return;
    for (std::thread& t : prefetch_threads_) t.join();
    prefetch_threads_.clear();
    // Entry i of the reads belongs to name i. With the threads joined, only the calling thread
    // touches the map.
    for (size_t i = 0; i < prefetch_names_.size(); ++i)
        prefetched_.emplace(prefetch_names_[i], std::move(prefetch_reads_[i]));
    prefetch_names_.clear();
    prefetch_reads_.clear();
}

void UiAssets::drop_prefetched() {
    // Joining first brings in results still on their way, which would otherwise turn up after the
    // clearing.
    join_prefetch();
    prefetched_.clear();
}

// Returns the sprite of a name, loading it the first time. A failure is noted in missing_, so
// later calls return null without another read or warning.
const UiAssets::Sprite* UiAssets::sprite(const std::string& name) {
    if (name.empty()) return nullptr;
    if (auto it = sprites_.find(name); it != sprites_.end()) return &it->second;
    if (missing_.count(name)) return nullptr;
    // Waits for the whole round, not just for this name, since its result may still be in a
    // thread's slot.
    join_prefetch();
    Read r;
    if (auto it = prefetched_.find(name); it != prefetched_.end()) {
        r = std::move(it->second);
        prefetched_.erase(it);
    } else {
        r = read(name);
    }
    if (!r.image) {
        engine::log::warning("interface picture '" + name +
                             "': " + (r.path.empty() ? "not in the content folders" : r.error));
        missing_[name] = true;
        return nullptr;
    }
    Sprite s;
    // Sprites from files and pictures made at run time draw their texture numbers from this one
    // counter, so the two kinds cannot clash.
    s.texture = next_sprite_++;
    s.width = r.image->width;
    s.height = r.image->height;
    s.image = std::move(*r.image);
    return &sprites_.emplace(name, std::move(s)).first->second;
}

// Gives an image held in memory a sprite, found again by the image's address. Its texels are
// copied on first sight, so changing them in place afterwards does not show. The byte count must
// match the size: a 2 by 3 image needs 24 bytes.
const UiAssets::Sprite* UiAssets::picture(const std::shared_ptr<const engine::Image>& image) {
    if (!image || image->width <= 0 || image->height <= 0 ||
        image->rgba.size() != size_t(image->width) * size_t(image->height) * 4)
        return nullptr;
    auto it = pictures_.find(image.get());
    // A picture at an address that an earlier, freed one had is a new picture.
    if (it != pictures_.end() && it->second.image.lock() != image) {
        sprites_.erase(it->second.name);
        pictures_.erase(it);
        it = pictures_.end();
    }
    if (it == pictures_.end()) {
        Sprite s;
        s.texture = next_sprite_++;
        s.width = image->width;
        s.height = image->height;
        s.image = *image;
        // The leading \x01 is the mark that is_run_time_picture looks for.
        std::string name = "\x01picture " + std::to_string(next_picture_++);
        sprites_.emplace(name, std::move(s));
        it = pictures_.emplace(image.get(), Shown{image, name}).first;
    }
    return &sprites_.at(it->second.name);
}

namespace {
bool is_run_time_picture(const std::string& name) { return !name.empty() && name[0] == '\x01'; }
}  // namespace

// Returns the texels of a known sprite, reading its file again if release_image let them go. A
// name that sprite() has not loaded gives null.
const engine::Image* UiAssets::image(const std::string& name) {
    auto it = sprites_.find(name);
    if (it == sprites_.end()) return nullptr;
    Sprite& s = it->second;
    if (!s.image.rgba.empty() || is_run_time_picture(name)) return &s.image;
    Read r = read(name);
    // Only the picture that was placed will do: a file changed since into another size would
    // not fit where the first one went.
    if (!r.image || r.image->width != s.width || r.image->height != s.height) {
        engine::log::warning("interface picture '" + name + "': " +
                             (r.image          ? "its file changed size"
                              : r.path.empty() ? "no longer in the content folders"
                                               : r.error));
        return nullptr;
    }
    s.image = std::move(*r.image);
    return &s.image;
}

void UiAssets::release_image(const std::string& name) {
    // There is no file to read such a picture back from, so its texels stay.
    if (is_run_time_picture(name)) return;
    // Swapping with an empty vector gives the memory back, which clear() need not do. The sprite
    // keeps its width and height, which placing it needs and image() checks a new read against.
    if (auto it = sprites_.find(name); it != sprites_.end()) std::vector<uint8_t>().swap(it->second.image.rgba);
}

namespace {

Color mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Has to run before the walk, so that the rectangles worked out there follow the sliders' current
// values.
void place_slider_handles(engine::Scene& scene, UiComponentCache& components) {
    for (auto& obj : scene.objects()) {
        if (obj->destroyed() || !obj->active_in_hierarchy()) continue;
        auto* slider = components.of(*obj).slider;
        if (!slider) continue;
        float span = slider->max_value - slider->min_value;
        // A value of 30 between 20 and 40 gives 0.5. An empty range gives 0 instead of dividing by
        // zero.
        float t = span != 0 ? engine::clamp01((slider->value - slider->min_value) / span) : 0;
        GameObject* handle = slider->handle.get();
        if (auto* rt = handle ? handle->get_component<engine::RectTransform>() : nullptr)
            rt->anchor_min.x = rt->anchor_max.x = t;
        // The fill spans from the slider's left end to the value.
        GameObject* fill = slider->fill.get();
        if (auto* rt = fill ? fill->get_component<engine::RectTransform>() : nullptr) {
            rt->anchor_min.x = 0;
            rt->anchor_max.x = t;
        }
    }
}

struct Builder {
    engine::Scene& scene;
    UiAssets& assets;
    UiDrawList& out;
    const ButtonTints& tints;
    std::vector<GameObject*> pressed_tops;  // topmost element under each pointer held down
    std::map<const GameObject*, const engine::InputField*> caret_for;

    // Climbs from each touched element to the root, so pressing a label inside a button counts as
    // pressing the button.
    bool pressed(const GameObject& button) const {
        for (GameObject* top : pressed_tops)
            for (GameObject* p = top; p; p = p->parent())
                if (p == &button) return true;
        return false;
    }

    // What the walk down the tree carries, so that each element's rectangle, opacity and clip
    // follow from its parent's rather than from a walk up to the root for each. They are worked
    // out exactly as RectTransform::screen_rect, effective_alpha, effective_interactable and the
    // ray cast's clipping do, in the same order of operations.
    struct Above {
        bool placed = false;  // the parent has a rectangle, which the object is placed in
        Rect rect;            // the parent's
        float k = 1;          // the scale of the canvas the rectangles are placed for
        bool interactable = true;
        const engine::Canvas* canvas = nullptr;  // the nearest, on the object or above it
    };
    Rect screen;
    std::vector<float> alphas;  // of the canvas groups from the root down to the object
    std::vector<Rect> views;    // of the enabled scroll views above the object, from the root down

    void walk(GameObject& o, const Above& above) {
        // An inactive or destroyed object ends the walk for everything below it as well.
        if (!o.active_self() || o.destroyed()) return;
        Above here;
        const UiComponents& has = assets.components().of(o);
        engine::RectTransform* rt = has.rect;
        here.canvas = has.canvas ? has.canvas : above.canvas;
        if (rt) {
            here.placed = true;
            // An object with its own canvas takes the whole screen and that canvas's scale, even
            // when it is nested in another canvas.
            if (const engine::Canvas* canvas = has.canvas) {
                here.rect = screen;
                here.k = canvas->scale_factor();
            } else if (above.placed) {
                here.k = above.k;
                here.rect = rt->place_in(above.rect, here.k);
            } else {
                // With no rectangle above it, the object is placed on the screen, at the scale of
                // the nearest canvas, or 1 when there is none.
                here.k = here.canvas ? here.canvas->scale_factor() : 1.0f;
                here.rect = rt->place_in(screen, here.k);
            }
        }
        const engine::CanvasGroup* group = has.group;
        // Pushed before the object is visited, so a group's opacity applies to the object itself.
        // Each push here needs its pop below: a return in between would leave the opacity on
        // unrelated objects.
        if (group) alphas.push_back(group->alpha);
        // One group that is not interactable switches off everything below it; a group further
        // down cannot switch it on again.
        here.interactable = above.interactable && !(group && !group->interactable);
        if (rt) visit(o, has, here);
        const engine::ScrollRect* scroll = has.scroll;
        const bool clips = scroll && scroll->enabled();
        // Pushed after the object was visited, so a scroll view clips its children but not its own
        // picture.
        if (clips) views.push_back(scroll->view_rect());
        for (GameObject* c : o.children()) walk(*c, here);
        if (clips) views.pop_back();
        if (group) alphas.pop_back();
    }

    void visit(GameObject& o, const UiComponents& has, const Above& here) {
        engine::UIImage* img = has.image;
        engine::Text* txt = has.text;
        bool draw_img = img && img->enabled();
        bool draw_txt = txt && txt->enabled();
        if (!draw_img && !draw_txt && !caret_for.count(&o)) return;
        // The object's own group first, then those above it, as effective_alpha multiplies.
        float alpha = 1;
        for (auto a = alphas.rbegin(); a != alphas.rend(); ++a) alpha *= *a;
        // One group at zero hides everything under it, whatever the other groups say.
        if (alpha <= 0) return;
        // The nearest view first, then those further up.
        std::optional<Rect> clip;
        for (auto v = views.rbegin(); v != views.rend(); ++v) clip = clip ? clip->intersect(*v) : *v;
        if (clip && (clip->w <= 0 || clip->h <= 0)) return;
        // The picture goes first, so that a text on the same object lies over it.
        if (draw_img) image(o, *img, has.button, here.rect, alpha, clip, here);
        if (draw_txt) text(o, *txt, here.rect, alpha, clip, here.k, here.canvas);
    }

    void image(GameObject& o, const engine::UIImage& img, const engine::Button* b, const Rect& r, float alpha,
               const std::optional<Rect>& clip, const Above& here) {
        Color c = img.color.displayed();
        if (b) {
            // Disabled wins over pressed, so a disabled button does not react to a finger on it.
            // Tints multiply alpha too, and the groups' opacity comes on top.
            if (!b->interactable || !here.interactable)
                c = mul(c, tints.disabled);
            else if (pressed(o))
                c = mul(c, tints.pressed);
        }
        c.a *= alpha;
        // A picture held in memory takes precedence over the sprite's name.
        const UiAssets::Sprite* s = img.picture ? assets.picture(img.picture) : assets.sprite(img.sprite);
        if (!s) {
            // An empty name and a picture that failed to load both end here, as a plain quad in
            // the image's colour.
            out.quad(r, c, 0, clip);
            return;
        }
        Rect dst = r;
        if (img.preserve_aspect && s->width > 0 && s->height > 0 && r.w > 0 && r.h > 0) {
            float aspect = float(s->width) / float(s->height);
            // A 200 by 100 picture in a 300 by 100 rectangle: 3 is more than 2, so the width
            // becomes 200 and x moves in by 50. A rectangle too tall is cut in height the same
            // way.
            if (r.w / r.h > aspect) {
                dst.w = r.h * aspect;
                dst.x = r.x + (r.w - dst.w) * 0.5f;
            } else {
                dst.h = r.w / aspect;
                dst.y = r.y + (r.h - dst.h) * 0.5f;
            }
        }
        if (img.border > 0 && !img.preserve_aspect && s->width > 0 && s->height > 0) {
            // The border is given twice, in screen pixels and in texels: a border of 10 at scale 2
            // covers 20 pixels with 10 texels.
            sliced(dst, c, *s, img.border * here.k, img.border, clip);
            return;
        }
        // Rows of the picture run from the top: v = 1 at the bottom edge.
        out.quad(dst, c, s->texture, clip, 0, 1, 1, 0);
    }

    // Nine pieces: the corners unstretched, the edges stretched along, the middle both ways.
    void sliced(const Rect& r, Color c, const UiAssets::Sprite& s, float edge_px, float edge_texels,
                const std::optional<Rect>& clip) {
        // Edges take at most half of each side, so they cannot overlap: with an edge of 20 in a
        // width of 30, both become 15 and the middle, now 0 wide, is skipped below.
        const float ex = std::min(edge_px, r.w * 0.5f), ey = std::min(edge_px, r.h * 0.5f);
        const float ux = std::min(edge_texels / float(s.width), 0.5f),
                    uy = std::min(edge_texels / float(s.height), 0.5f);
        const float xs[4] = {r.x, r.x + ex, r.x + r.w - ex, r.x + r.w};
        const float ys[4] = {r.y, r.y + ey, r.y + r.h - ey, r.y + r.h};
        const float us[4] = {0, ux, 1 - ux, 1};
        // Rows of the picture run from the top: v = 1 at the bottom edge.
        const float vs[4] = {1, 1 - uy, uy, 0};
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                const Rect piece{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
                if (piece.w <= 0 || piece.h <= 0) continue;
                out.quad(piece, c, s.texture, clip, us[i], vs[j], us[i + 1], vs[j + 1]);
            }
    }

    // Whether a text in `r` can put a pixel on the screen inside its clip, which cuts on whole
    // pixels: one that cannot is not laid out, as its glyphs' quads would all be dropped or cut
    // away (most of a long list, a panel slid off the screen).
    bool may_show(const engine::Text& t, const Rect& r, const std::optional<Rect>& clip, float k,
                  const engine::Canvas* canvas) {
        // Without a visible area nothing can be ruled out.
        if (!out.visible) return true;
        Rect area = *out.visible;
        if (clip) {
            const Rect p = pixel_clip(*clip);
            const float x0 = std::max(area.x, p.x), y0 = std::max(area.y, p.y);
            const float x1 = std::min(area.x + area.w, p.x + p.w), y1 = std::min(area.y + area.h, p.y + p.h);
            area = Rect{x0, y0, x1 - x0, y1 - y0};
        }
        // When the screen and the clip do not overlap, a width or height comes out zero or
        // negative.
        if (!(area.w > 0 && area.h > 0)) return false;
        return assets.layouts().may_show(t, k, r, canvas, area);
    }

    void text(GameObject& o, const engine::Text& t, const Rect& r, float alpha, const std::optional<Rect>& clip,
              float k, const engine::Canvas* canvas) {
        const engine::InputField* field = nullptr;
        if (auto it = caret_for.find(&o); it != caret_for.end()) field = it->second;
        // A focused field goes on even when its text is empty or out of sight, because its caret
        // is handled further down.
        if (!field && !may_show(t, r, clip, k, canvas)) return;
        const TextLayout* layout = t.text.empty() ? nullptr : assets.layouts().layout(t, k, r.w, canvas);
        const Font* font = assets.layouts().font(t);
        if (!font || (!layout && !field)) return;

        // The distance from the rectangle's top down to the text's: a text 20 high in a height of
        // 40 gets 10 when centred, 20 at the bottom and 0 at the top.
        float voff = 0;
        // An empty field is given the height of one line, so its caret stands where the first line
        // would.
        const float h = layout ? layout->height : font->metrics(float(text_pixel_size(t, k, canvas))).line_height;
        switch (t.alignment) {
            case engine::TextAlign::middle_left:
            case engine::TextAlign::middle_center:
            case engine::TextAlign::middle_right: voff = (r.h - h) * 0.5f; break;
            case engine::TextAlign::lower_left:
            case engine::TextAlign::lower_center:
            case engine::TextAlign::lower_right: voff = r.h - h; break;
            default: break;
        }
        // Both origins are whole pixels, as are the glyph offsets added below, so that glyph
        // texels fall on screen pixels and are not blurred.
        const float left = std::round(r.x);
        const float top = std::round(r.y + r.h - voff);  // screen y of the layout's top edge
        Color c = t.color.displayed();
        c.a *= alpha;
        const int px = layout ? static_cast<int>(layout->pixel_size) : text_pixel_size(t, k, canvas);
        if (layout) {
            const float inv = 1.0f / float(assets.atlas().page_size());
            for (const LaidOutGlyph& g : layout->glyphs) {
                // A glyph may name its own font; otherwise the text's font serves. A negative page
                // means that there is nothing to draw for it.
                const AtlasGlyph& ag = assets.atlas().glyph(g.font ? *g.font : *font, g.glyph_id, px);
                if (ag.page < 0) continue;
                const float gx = left + std::round(g.x) + float(ag.left);
                // Layout y runs down from the top edge and screen y runs up: with top 130, g.y 16
                // and ag.top 12, the glyph's upper edge is at 130 - (16 - 12) = 126.
                const float gtop = top - (std::round(g.y) - float(ag.top));
                Rect gr{gx, gtop - float(ag.height), float(ag.width), float(ag.height)};
                // Page rows run downwards, so the quad's lower edge takes the larger v.
                // Multiplying by inv turns texels into the 0 to 1 range.
                out.quad(gr, c, UiAssets::glyph_page_texture(ag.page), clip, float(ag.x) * inv,
                         float(ag.y + ag.height) * inv, float(ag.x + ag.width) * inv, float(ag.y) * inv);
            }
        }
        if (field) {
            const FontMetrics m = font->metrics(float(px));
            // Used only when there are no laid out lines: it puts the caret at the left, middle or
            // right of the empty field, as its alignment asks.
            float factor = t.alignment == engine::TextAlign::upper_center ||
                                   t.alignment == engine::TextAlign::middle_center ||
                                   t.alignment == engine::TextAlign::lower_center
                               ? 0.5f
                               : (t.alignment == engine::TextAlign::upper_right ||
                                          t.alignment == engine::TextAlign::middle_right ||
                                          t.alignment == engine::TextAlign::lower_right
                                      ? 1.0f
                                      : 0.0f);
            const bool any = layout && !layout->lines.empty();
            const float baseline = any ? layout->lines.front().baseline : m.ascender;
            auto x_of = [&](size_t byte) { return any ? caret_x(*layout, byte, t.text.size()) : r.w * factor; };
            const float line_top = top - std::round(baseline + m.descender);
            const float line_h = std::round(m.ascender + m.descender);
            // Drawn after the glyphs, so its low alpha lets them show through. It is left out
            // while an input method is composing.
            if (field->has_selection() && field->composition.empty()) {
                const float x0 = x_of(field->selection_begin()), x1 = x_of(field->selection_end());
                Color sel{0.0f, 0.6f, 1.0f, 0.35f * alpha};
                out.quad(Rect{left + std::round(x0), line_top, std::round(x1 - x0), line_h}, sel, 0, clip);
            }
            if (!field->composition.empty()) {
                // The text an input method is composing is underlined until it is committed.
                const float x0 = x_of(field->caret), x1 = x_of(field->caret + field->composition.size());
                out.quad(Rect{left + std::round(x0), line_top, std::round(x1 - x0), std::max(1.0f, std::round(k))}, c,
                         0, clip);
            }
            // Set also while the caret is in its hidden half, because the list will differ again
            // soon without any input.
            out.blinks = true;
            // Shown in the first half of each second: at 3.2 the remainder is 0.2 and it is drawn,
            // at 3.7 it is not.
            if (std::fmod(scene.time().unscaled_time, 1.0f) < 0.5f) {
                // The caret stands behind the text being composed; with no composition the added
                // size is 0.
                const float cx = x_of(field->caret + field->composition.size());
                float w = std::max(1.0f, std::round(k * 1.5f));
                out.quad(Rect{left + std::round(cx), line_top, w, line_h}, c, 0, clip);
            }
        }
    }
};

}  // namespace

void build_ui_draw_list(engine::Scene& scene, UiAssets& assets, UiDrawList& out, const ButtonTints& tints) {
    out.clear();
    // quad and may_show both test against this area, so it must be set before the walk.
    out.visible = engine::Rect{0, 0, float(scene.screen_width()), float(scene.screen_height())};
    place_slider_handles(scene, assets.components());

    const Rect screen{0, 0, float(scene.screen_width()), float(scene.screen_height())};
    // The values fill Builder's fields in the order of their declaration, so a field added there
    // needs its place here.
    Builder b{scene, assets, out, tints, {}, {}, screen, {}, {}};
    const engine::Input& in = scene.input();
    auto press_at = [&](engine::Vec2 p) {
        // Only the front hit counts, so an element covered by another is not pressed.
        auto hits = scene.events().raycast(p);
        if (!hits.empty()) b.pressed_tops.push_back(hits.front());
    };
    for (const engine::Touch& t : in.touches())
        if (t.phase != engine::TouchPhase::ended && t.phase != engine::TouchPhase::cancelled) press_at(t.position);
    // The mouse counts only when there are no touches at all.
    if (in.touch_count() == 0 && in.mouse_held(0)) press_at(in.mouse_position());

    for (auto& obj : scene.objects()) {
        if (obj->destroyed() || !obj->active_in_hierarchy()) continue;
        auto* f = assets.components().of(*obj).field;
        if (!f || !f->enabled() || !f->focused) continue;
        // Keyed by the text object, because the walk meets the text and not the field when it
        // draws the caret.
        if (GameObject* t = f->text_component.get()) b.caret_for[t] = f;
    }

    std::vector<std::pair<int, GameObject*>> canvases;
    // Only canvases on root objects start a walk; the walk itself reaches nested ones.
    for (GameObject* r : scene.roots())
        if (auto* c = r->get_component<engine::Canvas>(); c && r->active_self()) canvases.push_back({c->sort_order, r});
    // A stable sort leaves canvases of equal order as the scene lists its roots; later ones are
    // drawn on top.
    std::stable_sort(canvases.begin(), canvases.end(), [](auto& x, auto& y) { return x.first < y.first; });
    for (auto& [_, r] : canvases) b.walk(*r, {});
    // Comes after the last lookup of the frame, since it drops the entries of objects that were
    // not asked about.
    assets.components().end_frame();
}

}  // namespace platform
