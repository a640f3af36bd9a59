// The search button on "Canvas": opens and closes the sliding search panel.
#pragma once

#include "engine/animator.hpp"
#include "engine/component.hpp"
#include "engine/ui/widgets.hpp"

namespace atlas {

class search_ : public engine::Component {
public:
    bool clicked = false;
    engine::Ref<engine::GameObject> SearchG;
    engine::Ref<engine::GameObject> ii;  // the button's icon
    engine::Ref<engine::Animator> m_animator;
    engine::Color c = engine::Color::white();
    engine::Color colordesel;
    engine::Ref<engine::ScrollRect> myScrollRect;

    void start() override;
    // Opens the panel when it is closed (where the model on screen allows it), closes it when open.
    void click_();
    // Closes the panel.
    void Anim_moveput();

private:
    void close();
};

}  // namespace atlas
