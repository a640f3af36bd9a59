// The help panel toggle on "Game" and the help pictures that follow the background colour.
#pragma once

#include <string>

#include "engine/component.hpp"

namespace atlas {

class helpscript : public engine::Component {
public:
    bool clicked = true;  // help closed
    engine::Ref<engine::GameObject> helppanel;
    engine::Ref<engine::GameObject> Helpg;  // the help button, with an image
    engine::Ref<engine::GameObject> G;      // hidden while help is shown
    engine::Color c = engine::Color::white();  // icon while closed
    engine::Color sel{0, 255, 255, 255};        // icon while open

    void click();
    void touchexit();
};

}  // namespace atlas
