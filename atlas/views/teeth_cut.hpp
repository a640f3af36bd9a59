// The teeth cross-section: `script_teeth_cutmain` on "TEETH_CUT" holds the selected tooth and
// resets the teeth's material; `teethclick` on each tooth selects it with one press, and a press
// on the selected tooth deselects it and glides the camera to it.
#pragma once

#include <string>

#include "atlas/scene/names.hpp"
#include "atlas/selection/kmain.hpp"
#include "engine/component.hpp"
#include "engine/render.hpp"

namespace atlas {

class script_teeth_cutmain : public engine::Component {
public:
    std::string objeselected = names::no_part;
    engine::MaterialPtr teathcut;
    Parts mainvarti;

    void start() override;
    void refesh();
};

class teethclick : public engine::Component {
public:
    std::string Info;
    engine::MaterialPtr select_m;

    void on_pointer_down() override;
};

}  // namespace atlas
