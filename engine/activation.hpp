// Lets a control show or hide an object: a button's event names this component on the object
// ("SetActive", method "activate", "deactivate" or "set" with a boolean), as content wires a
// panel to appear beside the call that opens it. Works on inactive objects too.
//
// LinkedActivation: objects shown and hidden together with the one that bears it, so that
// content can treat several roots as one (a model made of several systems, say).
#pragma once

#include <vector>

#include "engine/component.hpp"

namespace engine {

class SetActive : public Component {
public:
    void activate() { game_object().set_active(true); }
    void deactivate() { game_object().set_active(false); }
    void set(bool on) { game_object().set_active(on); }
};

class LinkedActivation : public Component {
public:
    std::vector<Ref<GameObject>> objects;
    void on_enable() override { set_all(true); }
    void on_disable() override { set_all(false); }

private:
    void set_all(bool on) {
        for (auto& r : objects)
            if (GameObject* o = r.get()) o->set_active(on);
    }
};

}  // namespace engine
