/*
 * Turns CPU images into GL textures, single or layered. Smaller levels are computed on the CPU,
 * each from the one above it, and uploaded like the full image. LayeredTexture grows by building a
 * larger array texture, copying the old layers across and then replacing the old name. The
 * functions that upload leave the unpack alignment at 1; the plain 2D ones also leave their
 * texture bound, while the array ones end with no array texture bound.
 */
#include "platform/gl/gl_texture.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/gl/gl.hpp"

namespace platform {

using namespace platform::gl;

unsigned upload_rgba_texture(const engine::Image& image, bool mipmaps) {
    // The upload reads width * height * 4 bytes through a bare pointer, so a buffer of another
    // size is turned away before GL sees it.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4)
        return 0;
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.rgba.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // GL's default minifying filter wants smaller levels; with level 0 alone the texture would be
    // incomplete and not sample properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    if (mipmaps) add_mipmaps(t, image);
    return t;
}

void add_mipmaps(unsigned texture, const engine::Image& image) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    int level = 0;
    for (const engine::Image& l : smaller_levels(image))
        glTexImage2D(GL_TEXTURE_2D, ++level, GL_RGBA8, l.width, l.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, l.rgba.data());
    // Tells GL where the chain ends. With no smaller levels, as for a 1x1 image, this is 0 and the
    // texture is still complete under the trilinear filter.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, level);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
}

std::vector<engine::Image> smaller_levels(const engine::Image& image) {
    std::vector<engine::Image> levels;
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4)
        return levels;
    for (;;) {
        // Fetched anew each round, since push_back can move the stored levels. An 8x2 image gives
        // 4x1, 2x1 and 1x1; a side already at 1 stays there until the other reaches it.
        const engine::Image* above = levels.empty() ? &image : &levels.back();
        if (above->width <= 1 && above->height <= 1) break;
        const int w = above->width, h = above->height;
        engine::Image l;
        l.width = std::max(1, w / 2);
        l.height = std::max(1, h / 2);
        l.rgba.resize(static_cast<size_t>(l.width) * static_cast<size_t>(l.height) * 4);
        // Where each texel's centre falls in the level above, and the two texels around it.
        struct Tap {
            int a, b, w;  // w: the weight of b, in 256ths
        };
        auto taps = [](int from, int to) {
            std::vector<Tap> t(static_cast<size_t>(to));
            for (int i = 0; i < to; ++i) {
                // From 5 texels to 2, texel 0 lands at 0.5 * 5 / 2 - 0.5 = 0.75, so it takes
                // texels 0 and 1 with weight 192 for the second; texel 1 lands at 3.25 and takes 3
                // and 4 with weight 64.
                const float s = (float(i) + 0.5f) * float(from) / float(to) - 0.5f;
                const float s0 = std::floor(s);
                const int a = int(s0);
                // Clamping repeats the edge texel: from 1 to 1 both taps are texel 0.
                t[size_t(i)] = {std::clamp(a, 0, from - 1), std::clamp(a + 1, 0, from - 1), int((s - s0) * 256.0f)};
            }
            return t;
        };
        // With weights in 256ths, rounded as a software renderer's filtering rounds them, so that
        // the levels come out as its own mipmap generation makes them.
        auto lerp = [](int a, int b, int w) { return a + (((b - a) * w + 128) >> 8); };
        const std::vector<Tap> tx = taps(w, l.width), ty = taps(h, l.height);
        const uint8_t* src = above->rgba.data();
        for (int y = 0; y < l.height; ++y) {
            const Tap& v = ty[size_t(y)];
            const uint8_t* r0 = src + static_cast<size_t>(v.a) * size_t(w) * 4;
            const uint8_t* r1 = src + static_cast<size_t>(v.b) * size_t(w) * 4;
            uint8_t* out = &l.rgba[static_cast<size_t>(y) * size_t(l.width) * 4];
            for (int x = 0; x < l.width; ++x) {
                const Tap& u = tx[size_t(x)];
                for (int c = 0; c < 4; ++c) {
                    const int top = lerp(r0[u.a * 4 + c], r0[u.b * 4 + c], u.w);
                    const int bottom = lerp(r1[u.a * 4 + c], r1[u.b * 4 + c], u.w);
                    out[x * 4 + c] = static_cast<uint8_t>(lerp(top, bottom, v.w));
                }
            }
        }
        levels.push_back(std::move(l));  // `above` may move with it
    }
    return levels;
}

std::vector<uint8_t> coverage_as_rgba(int width, int height, const uint8_t* coverage) {
    const size_t n = static_cast<size_t>(width) * static_cast<size_t>(height);
    std::vector<uint8_t> rgba(n * 4, 255);
    // A null coverage gives white texels that are wholly transparent.
    for (size_t i = 0; i < n; ++i) rgba[i * 4 + 3] = coverage ? coverage[i] : 0;
    return rgba;
}

void delete_texture(unsigned texture) {
    // An object that never got a texture makes no GL call here.
    if (texture) glDeleteTextures(1, &texture);
}

LayeredTexture::~LayeredTexture() { delete_texture(texture_); }

void LayeredTexture::reserve(int layers) {
    // Only ever grows. Past this point the texture name changes, so a value taken from texture()
    // earlier is stale.
    if (layers <= layers_) return;
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D_ARRAY, t);
    // A size of 256 with 2 levels gives 256, 128 and 64. The texels are undefined until copied or
    // written.
    for (int l = 0; l <= levels_; ++l)
        glTexImage3D(GL_TEXTURE_2D_ARRAY, l, GL_RGBA8, size_ >> l, size_ >> l, layers, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, levels_ > 0 ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAX_LEVEL, levels_);
    if (texture_) {
        // Layer by layer and level by level, read through a framebuffer of their own.
        GLint read = 0;
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
        GLuint fbo = 0;
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
        for (int layer = 0; layer < layers_; ++layer)
            for (int l = 0; l <= levels_; ++l) {
                glFramebufferTextureLayer(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, texture_, l, layer);
                // Reads from the old texture through the framebuffer and writes to the new one,
                // which must still be bound as the array texture.
                glCopyTexSubImage3D(GL_TEXTURE_2D_ARRAY, l, 0, 0, layer, 0, 0, size_ >> l, size_ >> l);
            }
        glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(read));
        glDeleteFramebuffers(1, &fbo);
        glDeleteTextures(1, &texture_);
    }
    glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
    texture_ = t;
    layers_ = layers;
}

void LayeredTexture::write(int layer, int level, int x, int y, int width, int height, const uint8_t* rgba) {
    glBindTexture(GL_TEXTURE_2D_ARRAY, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The position and size are in texels of the given level, and the layer must already have been
    // reserved.
    glTexSubImage3D(GL_TEXTURE_2D_ARRAY, level, x, y, layer, width, height, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
}

}  // namespace platform
