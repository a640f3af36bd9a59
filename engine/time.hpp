#pragma once

namespace engine {

struct Time {
    float delta_time = 0;  // seconds of this frame, scaled
    float time = 0;        // seconds since the scene started, scaled
    float unscaled_delta_time = 0;
    float unscaled_time = 0;
    float time_scale = 1;
    long frame_count = 0;
};

}  // namespace engine
