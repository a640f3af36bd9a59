// A headless GL context shared by the renderer tests, a frame renderer on it, and helpers to
// build tiny scenes and read pixels in screen coordinates (origin lower left).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/camera.hpp"
#include "engine/context.hpp"
#include "engine/primitives.hpp"
#include "engine/render.hpp"
#include "engine/scene.hpp"
#include "engine/ui/rect.hpp"
#include "engine/ui/widgets.hpp"
#include "platform/desktop/gl_context.hpp"
#include "platform/gl/frame_renderer.hpp"

namespace render_test {

// Channels as fractions from 0 to 1, the scale engine::Color uses, so that read pixels and set
// colours compare directly. Alpha is dropped.
struct Rgb {
    float r, g, b;
};

// Neither coordinate is checked, so x must lie in 0 to width - 1 and y in 0 to height - 1. In an
// image 64 rows high, y = 0 reads row 63 and y = 63 reads row 0.
inline Rgb pixel(const engine::Image& image, int x, int y) {
    const int row = image.height - 1 - y;  // rows run from the top
    // Four bytes per pixel, rows packed without padding. At width 96, x = 2 in row 63 starts at
    // byte (63 * 96 + 2) * 4 = 24200.
    const uint8_t* p =
        &image.rgba[(static_cast<size_t>(row) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
}

// Compares channel by channel, leaving alpha out. The default tolerance accepts a channel that is
// one 8-bit step off, as rounding may leave it, and refuses one that is two steps off.
inline bool near(Rgb a, engine::Color b, float tolerance = 1.5f / 255.0f) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

inline std::ostream& operator<<(std::ostream& o, Rgb c) { return o << "(" << c.r << ", " << c.g << ", " << c.b << ")"; }

// Each test has its own engine context, scene and renderer, while the GL context is made once and
// serves all tests of the process.
class RenderTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 96, kHeight = 64;
    static constexpr engine::Color kBackground{0.1f, 0.2f, 0.7f, 1};

    // Both statics are set on the first call, so a failure is remembered too: later tests get null
    // and the same reason without another attempt. `error` stands before `gl` because the lambda
    // writes to it.
    static platform::GlContext* context(std::string* why) {
        static std::string error;
        static std::unique_ptr<platform::GlContext> gl = [] {
            platform::GlContextOptions o;
            o.headless = true;
            o.width = kWidth;
            o.height = kHeight;
            o.samples = 0;
            return platform::GlContext::create(o, &error);
        }();
        *why = error;
        return gl.get();
    }

    void SetUp() override {
        std::string why;
        platform::GlContext* gl = context(&why);
        // The skip returns from SetUp and the test body does not run, so a body can rely on
        // `renderer` being set.
        if (!gl) GTEST_SKIP() << "no OpenGL context can be made here: " << why;
        // Has to come before init, since GL calls act on the context that is current.
        gl->make_current();
        renderer = std::make_unique<platform::FrameRenderer>(&ctx);
        std::string error;
        ASSERT_TRUE(renderer->init(&error)) << error;
        scene.set_screen_size(kWidth, kHeight);
    }

    // The text measure is set through a free function, not on this scene, so it would outlast the
    // test. It is cleared while the fixture's members still exist.
    void TearDown() override { engine::set_text_measure(nullptr); }

    // An orthographic camera at z = -10 looking along +z, 2 world units from the centre to the top.
    engine::Camera& camera(bool orthographic = true) {
        engine::GameObject& o = scene.create("Camera");
        o.transform().set_position({0, 0, -10});
        auto& c = o.add_component<engine::Camera>();
        c.orthographic = orthographic;
        c.orthographic_size = 2;
        c.field_of_view = 30;
        c.background = kBackground;
        return c;
    }

    engine::GameObject& part(const std::string& name, const std::string& mesh, engine::Color color,
                             bool transparent = false, engine::Vec3 position = {}, engine::Vec3 scale = {1, 1, 1}) {
        engine::GameObject& o = scene.create(name);
        o.transform().set_position(position);
        o.transform().set_local_scale(scale);
        auto& r = o.add_component<engine::Renderer>();
        r.mesh = engine::builtin_mesh(mesh);
        auto m = std::make_shared<engine::Material>();
        m->name = name;
        m->color = color;
        m->render_mode = transparent ? "transparent" : "opaque";
        r.set_material(m);
        return o;
    }

    engine::GameObject& canvas(int sort_order = 0) {
        engine::GameObject& o = scene.create("Canvas" + std::to_string(sort_order));
        o.add_component<engine::RectTransform>();
        o.add_component<engine::Canvas>().sort_order = sort_order;
        return o;
    }

    // A rectangle at pixel position (x, y) from the lower left of its parent, of size (w, h).
    engine::GameObject& rect(const std::string& name, engine::GameObject& parent, float x, float y, float w, float h) {
        engine::GameObject& o = scene.create(name, &parent);
        auto& r = o.add_component<engine::RectTransform>();
        // With both anchors in one point size_delta is the whole size, and with the pivot at the
        // lower left anchored_position is that corner: (10, 20, 30, 5) covers x 10 to 40 and y 20
        // to 25.
        r.anchor_min = r.anchor_max = {0, 0};
        r.pivot = {0, 0};
        r.anchored_position = {x, y};
        r.size_delta = {w, h};
        return o;
    }

    engine::UIImage& image(const std::string& name, engine::GameObject& parent, float x, float y, float w, float h,
                           engine::Color c) {
        auto& img = rect(name, parent, x, y, w, h).add_component<engine::UIImage>();
        img.color = c;
        return img;
    }

    // One whole frame, drawn in its two halves around the scene's end of frame.
    engine::Image frame() {
        scene.begin_frame(1.0f / 60.0f);
        renderer->draw(scene);
        scene.end_frame();
        renderer->finish();
        return renderer->read_pixels();
    }

    // The order matters: the scene takes the address of `ctx`, and the renderer, declared last, is
    // destroyed first, while both others are still there.
    engine::Context ctx;
    engine::Scene scene{&ctx};
    std::unique_ptr<platform::FrameRenderer> renderer;
};

}  // namespace render_test
