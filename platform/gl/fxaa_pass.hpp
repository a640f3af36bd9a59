// Antialiasing after the fact: a full-screen pass that finds high-contrast edges in a finished
// picture by their luminance and blends across them along the edge. On a software renderer it
// costs a small part of what multisampling does, for a picture that reads as smooth.
#pragma once

#include <string>

#include "platform/gl/gl_shader.hpp"

namespace platform {

class FxaaPass {
public:
    explicit FxaaPass(GlslDialect dialect = GlslDialect::gl33) : dialect_(dialect) {}
    ~FxaaPass();
    FxaaPass(const FxaaPass&) = delete;
    FxaaPass& operator=(const FxaaPass&) = delete;

    bool init(std::string* error);
    // Draws `texture` (the picture, width x height) smoothed into the bound framebuffer, within
    // the rectangle from (x0, y0) to (x1, y1) in pixels from the lower left.
    void draw(unsigned texture, int width, int height, int x0, int y0, int x1, int y1);

private:
    GlslDialect dialect_;
    unsigned program_ = 0, vao_ = 0;
    int u_scene_ = -1, u_texel_ = -1;
};

}  // namespace platform
