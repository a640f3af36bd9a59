// Small behaviours that scene objects can bear to give a part a simple behaviour of its own:
// tap-to-highlight with its keeper on "Game", tap-to-hide, tap-to-clear, hover highlight, fixed
// and pulsing materials, and a button that moves an object. None of them calls the selection
// controller. They live in their own namespace because one of them is called `hide`, like the
// controller's operation.
#pragma once

#include <string>
#include <vector>

#include "atlas/selection/kmain.hpp"
#include "engine/component.hpp"
#include "engine/render.hpp"
#include "engine/ui/widgets.hpp"

namespace atlas::behaviour {

// The keeper of the tap-to-highlight behaviour, on "Game"; it also quits on the back key.
class mainscript : public engine::Component {
public:
    bool selctedobj = false;
    std::string mainObdetail;
    engine::Ref<engine::GameObject> backupgo;
    engine::Color Colorbackup;
    std::string mainobjname;

    void start() override;
    void update() override;
    void getcolorback();
};

class copyGobj : public mainscript {
public:
    void start() override;
};

// Tap-to-highlight: the pressed part turns yellow and its name and description are shown.
class objscript : public engine::Component {
public:
    engine::Ref<engine::Text> tex;
    engine::Ref<engine::Text> t;
    engine::Ref<engine::Renderer> rend;
    std::string objscriptOdetail;

    void on_pointer_down() override;
};

// Tap-to-hide: a touch that begins over a part deactivates it.
class newraycast : public engine::Component {
public:
    void update() override;
};

// Hover highlight: the listed objects turn red while the pointer is over this collider.
class colorchangex : public engine::Component {
public:
    Parts components;
    std::vector<engine::Color> originalColor;

    void start() override;
    void on_pointer_over() override;
    void on_pointer_exit() override;
};

class meterialcolor : public engine::Component {
public:
    std::vector<engine::MaterialPtr> materials;
    engine::Ref<engine::Renderer> rend;

    void start() override;
    void update() override;
};

// Pulses between two materials with a period of twice `duration`.
class smothmaterial : public engine::Component {
public:
    engine::MaterialPtr material1, material2;
    float duration = 4;
    engine::Ref<engine::Renderer> rend;
    bool ok = false;

    void start() override;
    void update() override;
};

// Tap-to-clear: a press makes the object's material fully transparent.
class hide : public engine::Component {
public:
    engine::Ref<engine::Renderer> rend;
    void on_pointer_down() override;
};

class changegameobj : public engine::Component {
public:
    engine::Ref<engine::GameObject> changetothis;
    void OnMouseDownbut();
};

// The blend of two materials at `t` in [0, 1]: colours and numbers interpolated linearly.
void blend_material(engine::Material& out, const engine::Material& a, const engine::Material& b, float t);
// A triangle wave that rises from 0 to `length` and falls back, over and over.
float ping_pong(float t, float length);

}  // namespace atlas::behaviour
