/*
 * start links the image on the component's own object and sets audi, so the first press afterwards
 * clears the flag and paints the image white.
 */
#include "atlas/language/audio.hpp"

namespace atlas {

void audio::start() {
    audi = true;
    i = engine::Ref<engine::UIImage>(game_object().get_component_shared<engine::UIImage>());
}

void audio::active() {
    if (audi) {
        audi = false;
        engine::need(i).color = engine::Color::white();
    } else {
        audi = true;
        engine::need(i).color = engine::Color(1, 0, 0, 1);
    }
}

}  // namespace atlas
