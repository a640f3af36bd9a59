// Everything one frame will draw, collected on the CPU before any GL call: the scene's draw
// list, the interface's triangles and the after-render batch, at a size. Two plans that agree
// draw the same picture, which is how a window host knows it may skip a frame.
#pragma once

#include <vector>

#include "engine/batch.hpp"
#include "platform/gl/scene_draw_list.hpp"
#include "platform/gl/ui_draw_list.hpp"

namespace platform {

struct FramePlan {
    int width = 0, height = 0;
    SceneDrawList scene;
    UiDrawList ui;
    engine::BatchRecorder batch;
};

// True when `a` and `b` draw the same picture. A part may sit elsewhere on screen by up to
// `kSteadyPixels` (the corners of its bounds, as each plan's camera projects them): a camera
// easing to a stop creeps by ever smaller steps for seconds before its numbers settle, and none
// of that shows. A window compares with the frame it drew last, so creeping never adds up to
// more than that.
constexpr float kSteadyPixels = 0.05f;
bool same_picture(const FramePlan& a, const FramePlan& b);
// The scene's part of that alone: the same size, camera and parts.
bool same_scene(const FramePlan& a, const FramePlan& b);

}  // namespace platform
