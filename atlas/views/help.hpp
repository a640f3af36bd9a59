// The help panel toggle on "Game" and the help pictures that follow the background colour.
#pragma once

#include <string>

#include "engine/component.hpp"
#include "engine/ui/widgets.hpp"

namespace atlas {

class helpscript : public engine::Component {
public:
    bool clicked = true;  // help closed
    engine::Ref<engine::GameObject> helppanel;
    engine::Ref<engine::GameObject> Helpg;     // the help button, with an image
    engine::Ref<engine::GameObject> G;         // hidden while help is shown
    engine::Color c = engine::Color::white();  // icon while closed
    engine::Color sel{0, 255, 255, 255};       // icon while open

    void click();
    void touchexit();
};

// A help picture in two versions, the one for a white background and the one for a dark one.
class helpimgauto : public engine::Component {
public:
    std::string sprBlack;                      // shown on the white background
    std::string sprWhite;                      // shown on the dark background
    engine::Ref<engine::GameObject> Bgvhange;  // bears the background switch

    void start() override;
    void update() override;
    void exit();

private:
    engine::Ref<engine::UIImage> image_;
};

}  // namespace atlas
