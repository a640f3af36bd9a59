// Helpers for the tests of the hosts' input (SDL's events, the browser's): a field to type into,
// the fingers of a run of frames, and the check that a host let go of everything it held.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "engine/scene.hpp"
#include "engine/ui/rect.hpp"
#include "engine/ui/widgets.hpp"

namespace input_test {

// A search field at the lower left of the screen, 400 x 60 pixels.
inline engine::InputField& add_search_field(engine::Scene& scene) {
    engine::GameObject& canvas = scene.create("Canvas");
    canvas.add_component<engine::RectTransform>();
    canvas.add_component<engine::Canvas>();
    engine::GameObject& box = scene.create("Search", &canvas);
    auto& r = box.add_component<engine::RectTransform>();
    r.anchor_min = r.anchor_max = r.pivot = {0, 0};
    r.size_delta = {400, 60};
    box.add_component<engine::UIImage>();
    return box.add_component<engine::InputField>();
}

// The fingers frame by frame, as (phase, x) of each touch.
using FingerTrace = std::vector<std::vector<std::pair<engine::TouchPhase, float>>>;

// `frames` frames of 1/60 s, `before_frame` (the host's update) ahead of each.
inline FingerTrace record_fingers(engine::Scene& scene, const std::function<void()>& before_frame, int frames) {
    FingerTrace t;
    for (int i = 0; i < frames; ++i) {
        before_frame();
        scene.step(1.0f / 60.0f);
        auto& f = t.emplace_back();
        for (const engine::Touch& touch : scene.input().touches()) f.push_back({touch.phase, touch.position.x});
    }
    return t;
}

// After a host's release_all: the next frame ends or cancels every touch, the one after has
// none, and no mouse button is held.
inline void expect_all_let_go(engine::Scene& scene, const std::function<void()>& step) {
    step();
    for (const engine::Touch& t : scene.input().touches())
        EXPECT_TRUE(t.phase == engine::TouchPhase::ended || t.phase == engine::TouchPhase::cancelled);
    step();
    EXPECT_EQ(scene.input().touch_count(), 0);
    for (int button = 0; button < 3; ++button) EXPECT_FALSE(scene.input().mouse_held(button)) << button;
}

}  // namespace input_test
