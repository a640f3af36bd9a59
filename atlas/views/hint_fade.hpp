// The hint line: shown on a soft backdrop until the user has turned the body and selected a
// part, then faded out and put away, since by then it says nothing new.
#pragma once

#include "atlas/camera/SmoothOrbitCam.hpp"
#include "atlas/selection/kmain.hpp"
#include "engine/component.hpp"
#include "engine/ui/rect.hpp"

namespace atlas {

class hint_fade : public engine::Component {
public:
    engine::Ref<SmoothOrbitCam> orbit;
    engine::Ref<kmain> game;
    float seconds = 0.6f;    // length of the fade
    float turn_degrees = 3;  // how far the body must have been turned

    bool turned = false, selected = false;

    void start() override;
    void update() override;

private:
    float start_x_ = 0, start_y_ = 0, fading_ = -1;
};

}  // namespace atlas
