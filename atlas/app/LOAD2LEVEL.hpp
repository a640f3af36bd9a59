// The introduction of a model scene: the camera turns by itself until the first touch, which
// ends the introduction animation, shows the model and stops the turning.
#pragma once

#include "engine/component.hpp"
#include "engine/ui/widgets.hpp"

namespace atlas {

class LOAD2LEVEL : public engine::Component {
public:
    engine::Ref<engine::GameObject> ANIM;
    engine::Ref<engine::GameObject> OBJ;
    engine::Ref<engine::Text> objname;
    engine::Ref<engine::Text> Content;
    bool first = true;

    void start() override;
    void update() override;
    // Ends the introduction without a touch, keeping the title and description: for a scene
    // that opens on a view restored from a picture. Holds even before the creation step.
    void end_introduction();

private:
    bool ended_ = false;
};

}  // namespace atlas
