// The brain model choices: the single-colour or the multi-colour brain, optionally with
// hemispheres removed. What a choice removes comes back only when the scene is reloaded.
#pragma once

#include "engine/component.hpp"

namespace atlas {

class Viewscene_Script : public engine::Component {
public:
    engine::Ref<engine::GameObject> Brain_color, GameBrain_color;
    engine::Ref<engine::GameObject> Brainmulty_color, GameBrainmulty_color;
    engine::Ref<engine::GameObject> paneleview;
    engine::Ref<engine::GameObject> ii;

    void lodescene1();  // single colour
    void lodescene2();  // multi-colour
    void lodescene3();  // single colour without "Leftbrain" and "Left cerebellum"
    void lodescene4();  // multi-colour without "Leftbrain" and "Rightbrain"

private:
    void choose(bool multi_colour, const char* remove1, const char* remove2);
};

}  // namespace atlas
