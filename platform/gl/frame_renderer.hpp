// One frame of the atlas: the scene from its main camera, the interface over it, and the
// after-render batch over both, drawn offscreen into a plain framebuffer, antialiased either by
// multisampling everything (4x unless told otherwise) or by smoothing the scene's edges
// afterwards (fxaa). A window shows that framebuffer and a screenshot reads it back, so both see
// exactly the same picture.
//
// A frame is taken in two halves because the engine records its after-render batch between
// them: draw() between the scene's begin_frame and end_frame collects what the scene and its
// interface show, finish() after end_frame adds the batch and draws it all. A finish() that
// nobody calls happens when the frame is first looked at (pixels, present) or when the next
// frame is drawn.
//
// A window need not draw a frame that would show the same picture as the one before it: with
// skip_unchanged set, finish() then leaves the last picture as it is and says so.
#pragma once

#include <memory>
#include <string>

#include "engine/context.hpp"
#include "engine/scene.hpp"
#include "platform/gl/frame_plan.hpp"
#include "platform/gl/fxaa_pass.hpp"
#include "platform/gl/gl_shader.hpp"
#include "platform/gl/scene_renderer.hpp"
#include "platform/gl/stroke_renderer.hpp"
#include "platform/gl/ui_draw_list.hpp"
#include "platform/gl/ui_renderer.hpp"
#include "platform/gl/ui_text.hpp"
#include "platform/text/font_rasterizer.hpp"

namespace platform {

class FrameRenderer {
public:
    explicit FrameRenderer(const engine::Context* ctx, int samples = 4, GlslDialect dialect = GlslDialect::gl33,
                           bool fxaa = false);
    ~FrameRenderer();
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    // Needs the GL context current; false with the reason in `error`.
    bool init(std::string* error);

    // Collects the scene and its interface, at the scene's screen size.
    void draw(engine::Scene& scene);
    // Adds the batch of the scene collected last (if it still exists; the batch is cleared),
    // draws the frame and resolves it. False when nothing was drawn: no frame was pending, the
    // size is unusable, or (with skip_unchanged) the picture would be the last one again.
    bool finish();
    // Finishes the frame collected last and waits until the driver has drawn all of it, as a
    // window's present does before the picture shows.
    void complete();
    void set_skip_unchanged(bool on) { skip_unchanged_ = on; }
    // The frame collected last shows something that changes with the clock alone, so a window
    // must not wait long for events to draw the next one.
    bool blinks() const { return blinks_; }
    // Frames actually drawn so far.
    long frames_drawn() const { return frames_drawn_; }
    // Draw calls of the last frame drawn: scene, smoothing pass, interface and batch.
    int draw_calls() const { return draw_calls_; }
    // The scene drawn last is gone (a new one was loaded): its batch must not be read.
    void forget_scene() { pending_scene_ = nullptr; }
    // Starts reading the interface pictures that the scene's active images show, beside
    // whatever comes before its first frame (its components' creation steps).
    void prefetch_pictures(const engine::Scene& scene);

    // The last finished frame, rows from the top; empty before the first frame.
    engine::Image read_pixels();
    // Copies the last finished frame to the window's framebuffer, scaled to its size.
    void present(int window_width, int window_height);

    int width() const { return width_; }
    int height() const { return height_; }
    int samples() const { return samples_; }
    bool fxaa() const { return fxaa_on_; }
    // Text::preferred_height with the layout the interface is drawn with.
    const engine::TextMeasure& text_measure() const { return measure_; }
    UiAssets& ui_assets() { return assets_; }
    // The faces text is drawn with; a host whose content arrives after the renderer started
    // adds their folders then.
    FontLibrary& fonts() { return fonts_; }
    SceneRenderer& scene_renderer() { return scene_; }

private:
    bool ensure_targets(int width, int height);
    // The collected scene into the frame's target; false when the size is unusable.
    bool draw_scene();
    void release_targets();

    int requested_samples_;
    bool fxaa_on_;
    int samples_ = 0;
    FontLibrary fonts_;
    UiAssets assets_;
    FontTextMeasure measure_;
    SceneRenderer scene_;
    UiRenderer ui_;
    StrokeRenderer strokes_;
    FxaaPass fxaa_;
    FramePlan plan_;   // the frame being collected
    FramePlan drawn_;  // the last frame drawn
    unsigned msaa_fbo_ = 0, msaa_color_ = 0, msaa_depth_ = 0;
    unsigned resolve_fbo_ = 0, resolve_color_ = 0;
    unsigned scene_texture_ = 0;  // the scene's picture, with fxaa
    int width_ = 0, height_ = 0;
    engine::Scene* pending_scene_ = nullptr;
    bool pending_ = false;
    bool scene_drawn_ = false;  // the pending frame's scene went to the driver when collected
    bool have_frame_ = false;
    bool skip_unchanged_ = false;
    bool blinks_ = false;
    long frames_drawn_ = 0;
    int draw_calls_ = 0;
};

}  // namespace platform
