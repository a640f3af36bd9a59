// A picture's smaller levels, made on the CPU, against what the GL's own mipmap generation makes
// of the same picture: sizes even and odd, square and not, down to a single texel.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/gl/gl.hpp"
#include "platform/gl/gl_texture.hpp"
#include "tests/support/render_fixture.hpp"

namespace render_test {
namespace {

using namespace platform::gl;

class TextureLevels : public RenderTest {
protected:
    // Level `level` of a texture, read through a framebuffer (rows as uploaded).
    static engine::Image read_level(unsigned texture, int level, int width, int height) {
        GLuint fbo = 0;
        // Attaching one level to a framebuffer lets glReadPixels fetch just that level. A current
        // GL context is needed.
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, level);
        engine::Image out;
        out.width = width;
        out.height = height;
        out.rgba.resize(size_t(width) * size_t(height) * 4);
        // The buffer has no room for padding between rows. At an alignment of 8, a row 3 texels
        // wide would take 16 bytes instead of 12.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
        // Framebuffer 0 is left bound, not whichever was bound before.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &fbo);
        return out;
    }
};

TEST_F(TextureLevels, MatchTheGlsOwnToWithinAStep) {
    struct Size {
        int w, h;
    };
    const Size sizes[] = {{64, 64}, {34, 34}, {56, 40}, {17, 5}, {1, 9}, {3, 1}};
    for (const Size sz : sizes) {
        engine::Image image;
        image.width = sz.w;
        image.height = sz.h;
        image.rgba.resize(size_t(sz.w) * size_t(sz.h) * 4);
        // The seed restarts for each size, so every run compares the same noise. Bytes come from
        // the higher bits because the lowest bits of such a generator repeat quickly.
        unsigned seed = 7;
        for (uint8_t& b : image.rgba) b = uint8_t((seed = seed * 1103515245u + 12345u) >> 16);

        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, sz.w, sz.h, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
        glGenerateMipmap(GL_TEXTURE_2D);

        const std::vector<engine::Image> levels = platform::smaller_levels(image);
        int w = sz.w, h = sz.h;
        size_t expected = 0;
        // Each side halves, rounding down, and stops at 1 while the other goes on: 17x5 gives 8x2,
        // 4x1, 2x1 and 1x1, so four levels.
        while (w > 1 || h > 1) {
            w = std::max(1, w / 2), h = std::max(1, h / 2);
            ++expected;
        }
        ASSERT_EQ(levels.size(), expected) << sz.w << "x" << sz.h;
        for (size_t l = 0; l < levels.size(); ++l) {
            // The list leaves out the full picture, so its entry 0 is the texture's level 1.
            const engine::Image gl = read_level(texture, int(l) + 1, levels[l].width, levels[l].height);
            int worst = 0;
            for (size_t i = 0; i < gl.rgba.size(); ++i)
                worst = std::max(worst, std::abs(gl.rgba[i] - levels[l].rgba[i]));
            // One step of difference is allowed because GL doesn't fix the exact filter or
            // rounding of glGenerateMipmap. The worst byte is judged, so a single bad texel can't
            // hide in an average.
            EXPECT_LE(worst, 1) << sz.w << "x" << sz.h << ", level " << l + 1 << " (" << levels[l].width << "x"
                                << levels[l].height << ")";
        }
        glDeleteTextures(1, &texture);
    }
}

}  // namespace
}  // namespace render_test
