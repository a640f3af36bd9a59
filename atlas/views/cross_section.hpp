// Cross-section views select their parts themselves: the manager `cavitiman` on the
// cross-section object resets the parts' materials, `cavityclick` on each part selects it.
#pragma once

#include <string>

#include "atlas/scene/names.hpp"
#include "atlas/selection/kmain.hpp"
#include "engine/component.hpp"
#include "engine/render.hpp"
#include "engine/ui/widgets.hpp"

namespace atlas {

class cavitiman : public engine::Component {
public:
    engine::MaterialPtr sobj;
    std::string objeselected = names::no_part;
    bool selectedobj = false;
    engine::Ref<engine::GameObject> canvasG;
    engine::Ref<engine::GameObject> slidemenu;
    engine::Ref<engine::ScrollRect> myScrollRect;
    engine::MaterialPtr AdrenalGland, stone, AdrenalMUSCLE, EA;
    Parts mainvarti;

    void refesh();
    void search_calltoSmoth();

    // The special material of a part for this cross-section's base material, or sobj.
    engine::MaterialPtr material_for(const std::string& part_name) const;
};

class cavityclick : public engine::Component {
public:
    std::string Info;
    engine::Ref<engine::GameObject> canvasG;
    engine::Ref<engine::GameObject> Vertibrak;
    engine::Ref<engine::GameObject> dr_CameraSystem;
    engine::MaterialPtr select_m;
    engine::Ref<engine::GameObject> dr_game;

    void start() override;
    void on_pointer_down() override;
    void search_calltoSmoth();
    void backclick();
};

}  // namespace atlas
