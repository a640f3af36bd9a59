// The frame loop's clock, shared by the desktop's window and the browser's page.
#include <gtest/gtest.h>

#include "platform/host/frame_host.hpp"

namespace {

using platform::FrameClock;

TEST(FrameClock, StepsAreTheTimeBetweenFramesWithinBounds) {
    struct Case {
        const char* what;
        double now;
        float longest;
        float step;
    };
    // Each case's time follows the one before on the same clock.
    const Case cases[] = {
        {"the first frame", 1000.0, FrameClock::kLongest, FrameClock::kFirstFrame},
        {"a frame at 60 Hz", 1000.0 + 1.0 / 60.0, FrameClock::kLongest, 1.0f / 60.0f},
        {"a stall", 1005.0, FrameClock::kLongest, FrameClock::kLongest},
        {"a wait the host lets the scene catch up with", 1005.9, 1.1f, 0.9f},
        {"a clock that went back", 1005.0, FrameClock::kLongest, 0.0f},
        {"the next frame after it", 1005.01, FrameClock::kLongest, 0.01f},
    };
    FrameClock clock;
    for (const Case& c : cases) EXPECT_NEAR(clock.tick(c.now, c.longest), c.step, 1e-4f) << c.what;
}

}  // namespace
