#include <gtest/gtest.h>

#include "engine/camera.hpp"
#include "engine/scene.hpp"
#include "engine/ui/rect.hpp"

using namespace engine;

namespace {

// An orthographic camera at the origin looking along +z, on an 800 x 600 screen, and an
// interface rectangle for it to frame its view in.
struct Framed {
    Scene scene;
    Camera* cam;
    GameObject* area;
    RectTransform* rect;
    Framed() {
        scene.set_screen_size(800, 600);
        cam = &scene.create("Camera").add_component<Camera>();
        cam->orthographic_size = 5;
        cam->near_clip = 0.1f;
        GameObject& canvas = scene.create("Canvas");
        canvas.add_component<Canvas>();
        area = &scene.create("Free", &canvas);
        rect = &area->add_component<RectTransform>();
        rect->anchor_min = rect->anchor_max = rect->pivot = {0, 0};
    }
    void place(Rect r) {
        rect->anchored_position = {r.x, r.y};
        rect->size_delta = {r.w, r.h};
    }
    Vec2 screen(Vec3 world) const {
        Vec3 s = cam->world_to_screen_point(world);
        return {s.x, s.y};
    }
};

}  // namespace

TEST(CameraFrame, TheViewCentreAndBoxSitInTheFramedArea) {
    struct Case {
        const char* what;
        Rect area;
        float aspect;
        float pixels_per_unit;  // expected
    } cases[] = {
        // Between a left column and a right panel: the height decides.
        {"landscape gap", {200, 0, 400, 600}, 0, 60},
        // A box twice as wide as high in a narrow area: the width decides.
        {"narrow area, wide box", {200, 0, 400, 600}, 2, 20},
        // Above a bottom sheet: a shorter area, the height decides.
        {"above a sheet", {0, 300, 800, 300}, 1, 30},
    };
    for (const Case& c : cases) {
        Framed f;
        f.cam->frame = f.area->ref();
        f.cam->frame_aspect = c.aspect;
        f.place(c.area);
        EXPECT_NEAR(f.cam->pixels_per_unit(), c.pixels_per_unit, 1e-3f) << c.what;
        Vec2 centre = f.screen({0, 0, 10});
        EXPECT_NEAR(centre.x, c.area.center().x, 1e-2f) << c.what;
        EXPECT_NEAR(centre.y, c.area.center().y, 1e-2f) << c.what;
        // The corners of the box the size describes lie inside the area.
        const float h = f.cam->orthographic_size, w = c.aspect > 0 ? h * c.aspect : 0;
        for (Vec3 corner : {Vec3{-w, -h, 10}, Vec3{w, h, 10}}) {
            Vec2 p = f.screen(corner);
            EXPECT_GE(p.x, c.area.x - 0.01f) << c.what;
            EXPECT_LE(p.x, c.area.x + c.area.w + 0.01f) << c.what;
            EXPECT_GE(p.y, c.area.y - 0.01f) << c.what;
            EXPECT_LE(p.y, c.area.y + c.area.h + 0.01f) << c.what;
        }
        // Picking goes through the same projection: a ray through a point meets what shows there.
        Vec3 world{1.5f, -2, 10};
        Ray ray = f.cam->screen_point_to_ray(f.screen(world));
        Vec3 at = ray.origin + ray.direction * ((world.z - ray.origin.z) / ray.direction.z);
        EXPECT_NEAR((at - world).length(), 0, 1e-3f) << c.what;
        // The whole screen still shows the scene: its corners map to world points and back.
        Vec3 corner = f.cam->screen_to_world_point({800, 600, 10});
        Vec2 back = f.screen(corner);
        EXPECT_NEAR(back.x, 800, 1e-2f) << c.what;
        EXPECT_NEAR(back.y, 600, 1e-2f) << c.what;
    }
}

TEST(CameraFrame, WithoutAFrameOrWithItHiddenTheViewFillsTheScreen) {
    Framed f;
    f.place({200, 0, 400, 600});
    auto fills_screen = [&](const char* what) {
        Vec2 centre = f.screen({0, 0, 10});
        EXPECT_NEAR(centre.x, 400, 1e-2f) << what;
        EXPECT_NEAR(centre.y, 300, 1e-2f) << what;
        Vec2 top_right = f.screen({5 * 800.0f / 600.0f, 5, 10});
        EXPECT_NEAR(top_right.x, 800, 1e-2f) << what;
        EXPECT_NEAR(top_right.y, 600, 1e-2f) << what;
    };
    fills_screen("no frame");
    f.cam->frame = f.area->ref();
    f.area->set_active(false);
    fills_screen("hidden frame");
    f.area->set_active(true);
    f.place({200, 0, 0, 600});
    fills_screen("empty frame");
}
