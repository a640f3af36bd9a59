/*
 * Makes OpenGL contexts without a window, draws a known triangle and checks a few pixels of the
 * picture read back. The fixture gives each of its tests a fresh headless context, or skips the
 * test when none can be made, and its helpers compile the shaders, draw the triangle and pick out
 * pixels. GL calls act on the current context, so a context must exist before any of them. The two
 * tests outside the fixture make their own contexts, because they look at error texts and at other
 * options.
 */
#include "platform/desktop/gl_context.hpp"

#include <gtest/gtest.h>
#include <array>
#include <iostream>

#include "platform/gl/gl.hpp"
#include "platform/gl/gl_shader.hpp"
#include "tests/support/scratch_folder.hpp"

namespace {

using namespace platform::gl;

// Written once, compiled as both dialects.
const char* kVertex = R"(
in vec2 position;
void main() { gl_Position = vec4(position, 0.0, 1.0); }
)";
const char* kFragment = R"(
uniform vec4 colour;
out vec4 fragment;
void main() { fragment = colour; }
)";

class GlContextTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 64, kHeight = 48;

    // A skip raised here also keeps the test body from running, so the tests use `gl` without a
    // null check.
    void SetUp() override {
        platform::GlContextOptions options;
        options.headless = true;
        options.width = kWidth;
        options.height = kHeight;
        std::string error;
        gl = platform::GlContext::create(options, &error);
        if (!gl) GTEST_SKIP() << "no OpenGL context could be made headless: " << error;
    }

    // A triangle over the top-left half of the screen, in the given dialect.
    void draw_top_left_triangle(platform::GlslDialect dialect) {
        std::string error;
        // The vertex data below is fed to attribute 0, so `position`, the one name in the list,
        // has to end up at location 0.
        GLuint program = platform::compile_program(kVertex, kFragment, dialect, &error, {"position"});
        ASSERT_NE(program, 0u) << error;
        // Top left, top right and bottom left in clip space, where y points up. The long edge is
        // the line y = x, and points above it are covered.
        const float corners[] = {-1, 1, 1, 1, -1, -1};
        GLuint vao = 0, vbo = 0;
        glGenVertexArrays(1, &vao);
        // A core profile has no default vertex array, so without one bound the attribute setup and
        // the draw would be GL errors.
        glBindVertexArray(vao);
        glGenBuffers(1, &vbo);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
        glUseProgram(program);
        // Uniforms are set on the program in use, so this must follow glUseProgram.
        glUniform4f(glGetUniformLocation(program, "colour"), 1.0f, 0.5f, 0.0f, 1.0f);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glDeleteBuffers(1, &vbo);
        glDeleteVertexArrays(1, &vao);
        glDeleteProgram(program);
        // GL remembers an error until it is asked for, so a failure in any call above shows up
        // here.
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }

    // Pixels are four bytes each with no padding between rows: in a picture 64 wide, (2, 2) starts
    // at byte (2 * 64 + 2) * 4 = 520. There is no bounds check, so x and y must lie inside the
    // picture.
    static std::array<int, 4> pixel(const engine::Image& image, int x, int y) {
        const uint8_t* p = &image.rgba[static_cast<size_t>((y * image.width + x) * 4)];
        return {p[0], p[1], p[2], p[3]};
    }

    std::unique_ptr<platform::GlContext> gl;
};

TEST_F(GlContextTest, HeadlessContextIsCoreProfileOfAtLeast33) {
    GLint major = 0, minor = 0, profile = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &profile);
    EXPECT_GE(major * 10 + minor, 33) << gl->description();
    EXPECT_TRUE(profile & GL_CONTEXT_CORE_PROFILE_BIT);
    EXPECT_EQ(gl->width(), kWidth);
    EXPECT_EQ(gl->height(), kHeight);
    std::cout << "context: " << gl->description() << ", " << gl->samples() << " samples\n";
}

// Both dialects are drawn in the same context. Clearing to blue in each pass keeps the first
// triangle from standing in for the second.
TEST_F(GlContextTest, ATriangleDrawnInEitherDialectReadsBackWithRowsFromTheTop) {
    for (auto dialect : {platform::GlslDialect::gl33, platform::GlslDialect::es30}) {
        SCOPED_TRACE(dialect == platform::GlslDialect::gl33 ? "330 core" : "300 es");
        glViewport(0, 0, kWidth, kHeight);
        glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        draw_top_left_triangle(dialect);
        const engine::Image image = gl->read_pixels();
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        ASSERT_EQ(image.width, kWidth);
        ASSERT_EQ(image.height, kHeight);
        // The green of 0.5 is 127.5 on a scale of 255 and is expected as 128.
        EXPECT_EQ(pixel(image, 2, 2), (std::array<int, 4>{255, 128, 0, 255}));                   // top left
        EXPECT_EQ(pixel(image, kWidth - 3, kHeight - 3), (std::array<int, 4>{0, 0, 255, 255}));  // bottom right
        // The centre of pixel (61, 2) is at x = 0.922, y = 0.896 in clip space, just below the
        // edge y = x, so it shows the background. Another size or probe point may fall on the
        // other side.
        EXPECT_EQ(pixel(image, kWidth - 3, 2), (std::array<int, 4>{0, 0, 255, 255}));            // top right
        gl->swap();
    }
}

// Multisampled pixels can't be read back directly, so the drawing goes to a renderbuffer with four
// samples and is blitted into a plain texture, which is then read.
TEST_F(GlContextTest, AMultisampledFramebufferResolvesIntoOneThatReadsBack) {
    GLuint color_ms = 0, fbo_ms = 0, texture = 0, fbo = 0;
    glGenRenderbuffers(1, &color_ms);
    glBindRenderbuffer(GL_RENDERBUFFER, color_ms);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, 4, GL_RGBA8, kWidth, kHeight);
    glGenFramebuffers(1, &fbo_ms);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_ms);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_ms);
    ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));

    glViewport(0, 0, kWidth, kHeight);
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    draw_top_left_triangle(platform::GlslDialect::gl33);

    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // The null pointer only reserves storage; the blit fills it.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kWidth, kHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_ms);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo);
    // Resolving samples needs source and destination rectangles of the same size.
    glBlitFramebuffer(0, 0, kWidth, kHeight, 0, 0, kWidth, kHeight, GL_COLOR_BUFFER_BIT, GL_NEAREST);

    // The read gets a size but no framebuffer, so the resolved one must replace the multisampled
    // one as the read target first.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    const engine::Image image = platform::GlContext::read_framebuffer(kWidth, kHeight);
    EXPECT_EQ(pixel(image, 2, 2), (std::array<int, 4>{255, 128, 0, 255}));
    EXPECT_EQ(pixel(image, kWidth - 3, kHeight - 3), (std::array<int, 4>{0, 0, 255, 255}));
    // Along the diagonal edge the four samples mix the two colours.
    int mixed = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            auto p = pixel(image, x, y);
            // Blue is 0 in the triangle and 255 outside, so one, two or three background samples
            // out of four give about 64, 128 or 191. The bounds leave out pure pixels with some
            // room for rounding.
            mixed += p[2] > 20 && p[2] < 235;
        }
    EXPECT_GT(mixed, kWidth / 2);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &fbo);
    glDeleteFramebuffers(1, &fbo_ms);
    glDeleteTextures(1, &texture);
    glDeleteRenderbuffers(1, &color_ms);
}

TEST(GlShader, CompileErrorsComeBackWithTheCompilersLog) {
    platform::GlContextOptions options;
    options.headless = true;
    std::string error;
    auto gl = platform::GlContext::create(options, &error);
    if (!gl) GTEST_SKIP() << "no OpenGL context could be made headless: " << error;
    // Zero is the failure value. The log must name both the stage and the unknown identifier, so
    // that the faulty shader can be found from the message alone.
    EXPECT_EQ(platform::compile_program("void main() { gl_Position = undefined_thing; }", kFragment,
                                        platform::GlslDialect::gl33, &error),
              0u);
    EXPECT_NE(error.find("vertex"), std::string::npos) << error;
    EXPECT_NE(error.find("undefined_thing"), std::string::npos) << error;
}

TEST(GlContextWindow, WithNoDisplayAWindowIsRefusedAndHeadlessStillWorks) {
    std::string error;
    {
        // What SDL falls back to when it finds no display.
        platform_test::ScopedEnv driver("SDL_VIDEODRIVER", "offscreen");
        // `driver` lives to the end of this block, so the headless context below is made after it
        // is gone, in a process where a window has just been refused.
        platform::GlContextOptions windowed;
        EXPECT_EQ(platform::GlContext::create(windowed, &error), nullptr);
        EXPECT_FALSE(error.empty());
    }
    platform::GlContextOptions headless;
    headless.headless = true;
    auto gl = platform::GlContext::create(headless, &error);
    if (!gl) GTEST_SKIP() << "no OpenGL context could be made headless: " << error;
    EXPECT_TRUE(gl->headless());
}

}  // namespace
