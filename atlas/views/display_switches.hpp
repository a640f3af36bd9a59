// The display switches beside the side menus: the background colour, and the labelled pictures
// that stand in for the 3D model.
#pragma once

#include "atlas/selection/kmain.hpp"
#include "engine/component.hpp"
#include "engine/ui/widgets.hpp"

namespace atlas {

// The dark background the switch returns to, as 8-bit components.
inline constexpr engine::Color kDarkBackground{30 / 255.0f, 50 / 255.0f, 70 / 255.0f, 1};

class background : public engine::Component {
public:
    bool backchange = false;  // true while the background is white
    engine::Ref<engine::GameObject> Main3d_icon;
    engine::Ref<engine::GameObject> Mainanimation_icon;

    void start() override;
    void hidek();
};

class Label_script : public engine::Component {
public:
    bool conviewd = false;  // true while the labels are shown
    engine::Ref<engine::GameObject> BGcheak;
    engine::Ref<engine::UIImage> iimg;
    engine::Ref<engine::GameObject> blackl;  // for a light background
    engine::Ref<engine::GameObject> Whitel;  // for a dark background
    engine::Ref<engine::GameObject> MainObjparent;
    engine::Color myColor = kHighlight;

    void start() override;
    void hidek();
    void update() override;
};

}  // namespace atlas
