// The vertebra model: `scriptVertibraMain` holds the selected vertebra part and resets the
// parts' material, `Script_qVertibraiclick` on each part selects it (a press opens the touch
// focus's double-tap window, the tap's end selects or deselects, a second press glides to it),
// and `Script_vertibra` swaps the skeleton for the vertebra model and back.
#pragma once

#include <string>

#include "atlas/scene/names.hpp"
#include "atlas/selection/kmain.hpp"
#include "engine/component.hpp"
#include "engine/render.hpp"

namespace atlas {

class scriptVertibraMain : public engine::Component {
public:
    std::string objeselected = names::no_part;
    engine::MaterialPtr sobj;
    bool selectedobj = false;
    Parts mainvarti;

    void start() override;
    void refesh();
};

class Script_qVertibraiclick : public engine::Component {
public:
    std::string Info;
    engine::Ref<engine::GameObject> Vertibrak;
    engine::Ref<engine::GameObject> dr_CameraSystem;
    engine::MaterialPtr select_m;

    void on_pointer_down() override;
    void search_calltoSmoth();
    void backclick();
};

class Script_vertibra : public engine::Component {
public:
    engine::Ref<engine::GameObject> vertibrag;
    engine::Ref<engine::GameObject> skeleton;

    void click();
    void click_return();
};

}  // namespace atlas
