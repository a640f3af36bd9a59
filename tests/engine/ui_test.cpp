#include <gtest/gtest.h>

#include "engine/animator.hpp"
#include "engine/scene.hpp"
#include "engine/ui/rect.hpp"
#include "engine/ui/widgets.hpp"

using namespace engine;

namespace {

struct Ui {
    Scene scene;
    GameObject* canvas;
    Ui() {
        scene.set_screen_size(800, 600);
        canvas = &scene.create("Canvas");
        canvas->add_component<Canvas>();
    }
    GameObject& rect(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size) {
        GameObject& o = scene.create(name, parent ? parent : canvas);
        auto& r = o.add_component<RectTransform>();
        r.anchor_min = r.anchor_max = {0, 0};
        r.pivot = {0, 0};
        r.anchored_position = pos;
        r.size_delta = size;
        o.add_component<UIImage>();
        return o;
    }
};

}  // namespace

TEST(Ui, RaycastListsElementsTopmostFirst) {
    Ui ui;
    GameObject& back = ui.rect("Back", nullptr, {0, 0}, {400, 400});
    GameObject& front = ui.rect("Front", nullptr, {100, 100}, {100, 100});
    auto hits = ui.scene.events().raycast({150, 150});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0], &front);
    EXPECT_EQ(hits[1], &back);
    EXPECT_TRUE(ui.scene.events().raycast({500, 500}).empty());
    front.set_active(false);
    EXPECT_EQ(ui.scene.events().raycast({150, 150}).size(), 1u);
}

TEST(Ui, GroupsThatLetPointersThroughAndScrollViewportsClip) {
    Ui ui;
    GameObject& panel = ui.rect("Panel", nullptr, {0, 0}, {200, 200});
    panel.add_component<CanvasGroup>().blocks_raycasts = false;
    EXPECT_TRUE(ui.scene.events().raycast({50, 50}).empty());

    GameObject& view = ui.rect("View", nullptr, {300, 300}, {100, 100});
    auto& sr = view.add_component<ScrollRect>();
    GameObject& content = ui.rect("Content", &view, {0, 0}, {100, 400});
    sr.content = content.ref();
    // Content reaches past the viewport; the part outside is clipped.
    EXPECT_EQ(ui.scene.events().raycast({350, 350}).front(), &content);
    auto outside = ui.scene.events().raycast({350, 550});
    EXPECT_TRUE(outside.empty());
}

TEST(Ui, AnchorsStretchWithTheParentAndTheCanvasScales) {
    Ui ui;
    auto& c = *ui.canvas->get_component<Canvas>();
    c.reference_resolution = {400, 300};
    c.match = 0;
    GameObject& o = ui.scene.create("Bar", ui.canvas);
    auto& r = o.add_component<RectTransform>();
    r.anchor_min = {0, 1};
    r.anchor_max = {1, 1};
    r.pivot = {0.5f, 1};
    r.size_delta = {0, 50};
    Rect sr = r.screen_rect();
    EXPECT_FLOAT_EQ(sr.w, 800);
    EXPECT_FLOAT_EQ(sr.h, 100);  // scale factor 2
    EXPECT_FLOAT_EQ(sr.y, 500);
}

TEST(Ui, ButtonClicksOnReleaseOverItAndNotAfterSlidingOff) {
    Ui ui;
    GameObject& b = ui.rect("B", nullptr, {0, 0}, {100, 100});
    int clicks = 0;
    b.add_component<Button>().on_click.add_listener([&] { ++clicks; });
    auto tap = [&](Vec2 down, Vec2 up) {
        ui.scene.input().touch_down(0, down);
        ui.scene.step(0.016f);
        ui.scene.input().touch_up(0, up);
        ui.scene.step(0.016f);
    };
    tap({50, 50}, {60, 60});
    EXPECT_EQ(clicks, 1);
    tap({50, 50}, {300, 300});
    EXPECT_EQ(clicks, 1);
}

TEST(Ui, ScrollViewTopIsOne) {
    Ui ui;
    GameObject& view = ui.rect("View", nullptr, {0, 0}, {100, 100});
    auto& sr = view.add_component<ScrollRect>();
    GameObject& content = ui.scene.create("Content", &view);
    auto& r = content.add_component<RectTransform>();
    r.anchor_min = r.anchor_max = {0, 1};
    r.pivot = {0, 1};
    r.size_delta = {100, 300};
    sr.content = content.ref();
    EXPECT_FLOAT_EQ(sr.vertical_normalized_position(), 1);
    sr.set_vertical_normalized_position(0);
    EXPECT_FLOAT_EQ(r.anchored_position.y, 200);
    sr.set_vertical_normalized_position(1);
    EXPECT_FLOAT_EQ(r.anchored_position.y, 0);
}

TEST(Animator, AFlagSlidesThePanelBetweenItsTwoPlacesOverTheSetTime) {
    Ui ui;
    GameObject& p = ui.rect("Panel", nullptr, {0, 0}, {100, 100});
    auto& a = p.add_component<Animator>();
    a.slides.push_back({"back", {0, 0, 0}, {-200, 0, 0}, 0.5f});
    ui.scene.step(0.01f);
    auto& r = *p.get_component<RectTransform>();
    EXPECT_FLOAT_EQ(r.anchored_position.x, -200);  // starts where the flag says
    a.set_bool("back", true);
    for (int i = 0; i < 15; ++i) ui.scene.step(1.0f / 60);
    EXPECT_NEAR(r.anchored_position.x, -100, 1);
    for (int i = 0; i < 20; ++i) ui.scene.step(1.0f / 60);
    EXPECT_FLOAT_EQ(r.anchored_position.x, 0);
}
