// The toggle of the sliding language panel on "language_BG".
#pragma once

#include "engine/animator.hpp"
#include "engine/component.hpp"
#include "engine/ui/widgets.hpp"

namespace atlas {

class language_seting : public engine::Component {
public:
    bool clicked = true;  // the panel is off screen
    engine::Ref<engine::GameObject> Language_g;
    engine::Ref<engine::Animator> m_animator;
    engine::Ref<engine::GameObject> ii;  // the toggle button, whose image is tinted
    engine::Color c = engine::Color::white();
    engine::Color colorsel;

    void start() override;
    void click();
};

}  // namespace atlas
