/*
 * Draws a frame in two steps into offscreen targets and hands out the result. draw() collects the
 * scene and interface into plan_ and may send the scene to the driver at once; finish() adds the
 * batch, draws what is left and puts the picture into resolve_fbo_. plan_ then trades places with
 * drawn_, which later frames are compared with. Reading, completing and presenting all call
 * finish() first, so they see the frame collected last. init() has to succeed before the first
 * draw, and the GL context must be current throughout.
 */
#include "platform/gl/frame_renderer.hpp"

#include <algorithm>

#include "engine/ui/widgets.hpp"
#include "platform/gl/framebuffer_pixels.hpp"
#include "platform/gl/gl.hpp"
#include "platform/gl/scene_draw_list.hpp"

namespace platform {

using namespace platform::gl;

// Smoothing replaces multisampling, so fxaa with 4 samples asks for 0. The members are built in
// the order the header declares them: assets_ takes fonts_, and measure_ takes the layouts of
// assets_, so that order has to stay.
FrameRenderer::FrameRenderer(const engine::Context* ctx, int samples, GlslDialect dialect, bool fxaa)
    : requested_samples_(fxaa ? 0 : samples),
      fxaa_on_(fxaa),
      assets_(ctx, fonts_),
      measure_(assets_.layouts()),
      scene_(ctx, dialect),
      ui_(dialect),
      strokes_(dialect),
      fxaa_(dialect) {
    // Fonts that come with the content, or that the build makes (the Hindi label font).
    if (ctx)
        for (const std::string& root : ctx->content_roots) fonts_.add_font_folder(root + "/fonts");
}

// Deletes GL objects, so the context must still be current here.
FrameRenderer::~FrameRenderer() { release_targets(); }

bool FrameRenderer::init(std::string* error) {
    if (!scene_.init(error)) return false;
    if (!ui_.init(error)) return false;
    if (!strokes_.init(error)) return false;
    if (fxaa_on_ && !fxaa_.init(error)) return false;
    GLint max_samples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &max_samples);
    // A request beyond the driver's limit is lowered to it, and a negative one becomes 0: 16
    // samples with a limit of 8 give 8.
    samples_ = std::clamp(requested_samples_, 0, static_cast<int>(max_samples));
    return true;
}

// Sets every name and the size back to 0, so a second call deletes nothing and the next
// ensure_targets() builds anew.
void FrameRenderer::release_targets() {
    if (msaa_fbo_) glDeleteFramebuffers(1, &msaa_fbo_);
    if (resolve_fbo_) glDeleteFramebuffers(1, &resolve_fbo_);
    unsigned rbs[3] = {msaa_color_, msaa_depth_, resolve_color_};
    for (unsigned rb : rbs)
        if (rb) glDeleteRenderbuffers(1, &rb);
    if (scene_texture_) glDeleteTextures(1, &scene_texture_);
    msaa_fbo_ = msaa_color_ = msaa_depth_ = resolve_fbo_ = resolve_color_ = scene_texture_ = 0;
    width_ = height_ = 0;
}

bool FrameRenderer::ensure_targets(int width, int height) {
    // The framebuffer is tested too, because before the first build the stored size is 0 by 0 and
    // would match a request for that size.
    if (width == width_ && height == height_ && msaa_fbo_) return true;
    release_targets();
    if (width <= 0 || height <= 0) return false;
    // Colour and depth both get their storage here, so their sample counts agree, as a complete
    // framebuffer requires.
    auto storage = [&](unsigned& rb, GLenum format) {
        glGenRenderbuffers(1, &rb);
        glBindRenderbuffer(GL_RENDERBUFFER, rb);
        if (samples_ > 0)
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, format, width, height);
        else
            glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
    };
    // Despite its name this is the scene's target in both modes; with fxaa it has a single sample.
    glGenFramebuffers(1, &msaa_fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, msaa_fbo_);
    if (fxaa_on_) {
        // The smoothing pass reads the scene's picture as a texture.
        glGenTextures(1, &scene_texture_);
        glBindTexture(GL_TEXTURE_2D, scene_texture_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // The smoothing shader samples between pixels, which needs linear filtering. The default
        // minifying filter expects mipmaps, and without them the texture would be incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // Clamping keeps samples taken past the border from wrapping round to the opposite side.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindTexture(GL_TEXTURE_2D, 0);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, scene_texture_, 0);
    } else {
        storage(msaa_color_, GL_RGBA8);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaa_color_);
    }
    storage(msaa_depth_, GL_DEPTH24_STENCIL8);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, msaa_depth_);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;

    // The finished picture lives here with one sample and no depth, ready to be read back or
    // copied to a window.
    glGenFramebuffers(1, &resolve_fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, resolve_fbo_);
    glGenRenderbuffers(1, &resolve_color_);
    glBindRenderbuffer(GL_RENDERBUFFER, resolve_color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolve_color_);
    ok = ok && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) {
        release_targets();
        return false;
    }
    // The size is stored only after success, so a failed build is tried again by the next call.
    width_ = width;
    height_ = height;
    return true;
}

void FrameRenderer::prefetch_pictures(const engine::Scene& scene) {
    std::vector<std::string> names;
    for (const auto& o : scene.objects()) {
        if (o->destroyed() || !o->active_in_hierarchy()) continue;
        // An image that already has its picture, or that names no sprite, has nothing to read.
        for (const auto* img : o->get_components<engine::UIImage>())
            if (!img->picture && !img->sprite.empty()) names.push_back(img->sprite);
    }
    assets_.prefetch(names);
}

void FrameRenderer::draw(engine::Scene& scene) {
    // A frame still waiting is drawn now, as its plan is about to be overwritten.
    if (pending_) finish();
    plan_.width = scene.screen_width();
    plan_.height = scene.screen_height();
    plan_.scene = collect_scene_draws(scene);
    // The scene goes to the driver before the interface's list is built, so that a software
    // rasteriser works on it meanwhile. A window that keeps a picture that would not change
    // draws it only once it knows that the rest changed.
    scene_drawn_ = !(skip_unchanged_ && have_frame_ && same_scene(plan_, drawn_)) && draw_scene();
    build_ui_draw_list(scene, assets_, plan_.ui);
    assets_.drop_prefetched();
    // Copied out because finish() swaps plan_ away.
    blinks_ = plan_.ui.blinks;
    assets_.layouts().end_frame();
    // Borrowed, not owned: forget_scene() must be called if the scene goes before finish() does.
    pending_scene_ = &scene;
    pending_ = true;
}

bool FrameRenderer::draw_scene() {
    if (!ensure_targets(plan_.width, plan_.height)) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, msaa_fbo_);
    scene_.draw(plan_.scene, width_, height_);
    // With the smoothing pass the interface is drawn into another target, so the scene's
    // rasterising may start now. Multisampled, the interface is drawn over the scene in the
    // same target, which a flush here would make the rasteriser store and read back.
    if (fxaa_on_) glFlush();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

bool FrameRenderer::finish() {
    if (!pending_) return false;
    // Cleared first, so whatever way this call ends, the same frame is not finished twice.
    pending_ = false;
    plan_.batch.clear();
    // After forget_scene() the pointer is null and the frame is drawn with an empty batch.
    if (pending_scene_) {
        engine::BatchRecorder& batch = pending_scene_->batch();
        plan_.batch = batch;
        batch.clear();
    }
    pending_scene_ = nullptr;
    // Either draw() found the scene unchanged or its targets could not be made. If the interface
    // and batch match too, the last picture stays and drawn_ is left alone; otherwise the scene is
    // drawn now, under the new interface.
    if (!scene_drawn_) {
        if (skip_unchanged_ && have_frame_ && same_picture(plan_, drawn_)) return false;
        if (!draw_scene()) return false;
    }
    scene_drawn_ = false;
    ui_.reset_draw_calls();
    if (fxaa_on_) {
        // The interface's text and pictures are drawn antialiased already, and would only blur.
        // Only the scene is smoothed, and only where its parts are: the rest shows the
        // background alone, cleared to as the scene was.
        glBindFramebuffer(GL_FRAMEBUFFER, resolve_fbo_);
        const SceneDrawList& s = plan_.scene;
        glClearColor(s.background.r, s.background.g, s.background.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        // The rectangle grows by a pixel on each side because the shader looks at diagonal
        // neighbours, so a pixel just outside a part can change as well.
        fxaa_.draw(scene_texture_, width_, height_, s.min_x - 1, s.min_y - 1, s.max_x + 1, s.max_y + 1);
        ui_.draw(plan_.ui, assets_, width_, height_);
        strokes_.draw(plan_.batch, ui_, width_, height_);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, msaa_fbo_);
        ui_.draw(plan_.ui, assets_, width_, height_);
        strokes_.draw(plan_.batch, ui_, width_, height_);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, msaa_fbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolve_fbo_);
        // Averages the samples into the plain target. GL demands rectangles of equal size when the
        // source is multisampled, so scaling is left to present().
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    draw_calls_ = scene_.draw_calls() + ui_.draw_calls() + (fxaa_on_ ? 1 : 0);
    // Skipped frames are not counted: this runs at the 120th, 240th and so on actually drawn.
    if (++frames_drawn_ % 120 == 0) scene_.collect_garbage();
    have_frame_ = true;
    // Swapping saves a copy and leaves the older plan's storage for the next frame to refill.
    std::swap(plan_, drawn_);
    forget_meshes(drawn_.scene);
    return true;
}

engine::Image FrameRenderer::read_pixels() {
    // The result is ignored, since false may just mean that the last picture still holds;
    // have_frame_ tells whether there is one.
    finish();
    if (!have_frame_) return {};
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolve_fbo_);
    engine::Image image = read_framebuffer_pixels(width_, height_);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return image;
}

void FrameRenderer::complete() {
    finish();
    glFinish();
}

void FrameRenderer::present(int window_width, int window_height) {
    // Must come before the binding below, because finish() binds framebuffers of its own.
    finish();
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glViewport(0, 0, window_width, window_height);
    if (!have_frame_) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        return;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolve_fbo_);
    const bool same = window_width == width_ && window_height == height_;
    if (!same) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // The picture is stretched over the whole window without keeping its proportions: 800 by 600
    // shown at 1600 by 900 grows 2 times across and 1.5 times down. Equal sizes are copied pixel
    // for pixel.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, window_width, window_height, GL_COLOR_BUFFER_BIT,
                      same ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace platform
