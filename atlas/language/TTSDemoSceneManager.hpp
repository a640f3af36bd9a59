// The speech component on "Canvas": speaks part names on selection while speak-names is on,
// and reads the description aloud. Speech is always US English.
#pragma once

#include <string>

#include "atlas/selection/kmain.hpp"
#include "engine/component.hpp"

namespace atlas {

class TTSDemoSceneManager : public engine::Component {
public:
    bool Audio_speak = false;
    bool Audio_objectname = false;
    std::string stringToEdit;
    engine::Color c = engine::Color::white();
    engine::Color colorsel = kHighlight;

    void start() override;
    // Stops whatever is being spoken and speaks `text`.
    void play_obj(std::string text);
    // Stops the speech service.
    void stop();
};

}  // namespace atlas
