// Lets a control show or hide an object: a button's event names this component on the object
// ("SetActive", method "activate", "deactivate" or "set" with a boolean), as content wires a
// panel to appear beside the call that opens it. Works on inactive objects too.
#pragma once

#include "engine/component.hpp"

namespace engine {

class SetActive : public Component {
public:
    void activate() { game_object().set_active(true); }
    void deactivate() { game_object().set_active(false); }
    void set(bool on) { game_object().set_active(on); }
};

}  // namespace engine
