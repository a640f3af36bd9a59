// The animation view's panel: walk, run and back to the 3D model; and the button that turns
// the camera's automatic rotation on and off.
#pragma once

#include "engine/animator.hpp"
#include "engine/component.hpp"
#include "engine/ui/widgets.hpp"

namespace atlas {

class animationpanel : public engine::Component {
public:
    engine::Ref<engine::GameObject> anim;                              // the animated model
    engine::Ref<engine::GameObject> skeleton, Sceletonmain, ligament;  // objects of the 3D model
    engine::Ref<engine::GameObject> animationGameobject;  // its controller's "change": true walks, false runs
    engine::Ref<engine::Text> t;                          // label of the run button
    engine::Ref<engine::Text> t1;                         // label of the walk button
    engine::Color c;                                      // the highlight colour, set at creation
    engine::Ref<engine::Animator> outview;                // set at creation

    void start() override;
    void walk();
    void run();
    void return3d();
};

class animationsnd3dobj : public engine::Component {
public:
    bool clicked = true;  // automatic rotation off
    engine::Ref<engine::GameObject> playicon;
    engine::Color c = engine::Color::white();  // the icon while rotation is off

    void click();
};

}  // namespace atlas
