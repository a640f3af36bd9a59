// The speech component of the exit panel's page: the same toggles as the one on "Canvas",
// with the same icons and text found by name, but its speak-names toggle leaves the menus be.
#pragma once

#include "atlas/language/speech_toggles.hpp"

namespace atlas {

class TTSDemoSceneManagerinfo : public SpeechToggles {
protected:
    engine::UIImage& read_aloud_icon() const override;
    engine::UIImage& speak_names_icon() const override;
    std::string text_to_read() const override;
};

}  // namespace atlas
