// The speech component on "Canvas" of the model scenes: speaks part names on selection while
// speak-names is on, and reads the description ("Content") aloud. Its icons are found by name.
#pragma once

#include "atlas/language/speech_toggles.hpp"

namespace atlas {

class TTSDemoSceneManager : public SpeechToggles {
public:
    // Closes the pop-up menu and the side menu, brings the home panel back, then toggles.
    void play_objectname() override;

protected:
    engine::UIImage& read_aloud_icon() const override;
    engine::UIImage& speak_names_icon() const override;
    std::string text_to_read() const override;
};

}  // namespace atlas
