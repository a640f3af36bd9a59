// Draws the after-render batch in screen pixels (origin lower left), in the order recorded.
// Primitives recorded under a material are drawn unlit with their vertex colours, unculled and
// without depth, opaque unless the material is transparent (the drawing strokes); the others
// are blended over the picture through the interface renderer. Its buffers are kept from frame
// to frame, so a batch of the same size as before allocates nothing.
#pragma once

#include <string>
#include <vector>

#include "engine/batch.hpp"
#include "platform/gl/gl_shader.hpp"
#include "platform/gl/ui_renderer.hpp"

namespace platform {

class StrokeRenderer {
public:
    explicit StrokeRenderer(GlslDialect dialect = GlslDialect::gl33) : dialect_(dialect) {}
    ~StrokeRenderer();
    StrokeRenderer(const StrokeRenderer&) = delete;
    StrokeRenderer& operator=(const StrokeRenderer&) = delete;

    bool init(std::string* error);
    void draw(const engine::BatchRecorder& batch, UiRenderer& blended, int width, int height);

private:
    void draw_unlit(const std::vector<engine::BatchVertex>& triangles, bool opaque, int width, int height);

    GlslDialect dialect_;
    unsigned program_ = 0, vao_ = 0, vbo_ = 0;
    size_t vbo_capacity_ = 0;
    int u_screen_ = -1, u_opaque_ = -1;
    std::vector<engine::BatchVertex> triangles_;
    std::vector<float> upload_;
};

}  // namespace platform
