// The speech component of the scrolling pages: its icons and the text it reads are linked by
// the scene. Speak-names starts on, with its icon left as the scene tints it.
#pragma once

#include "atlas/language/speech_toggles.hpp"

namespace atlas {

class tts_forscroll : public SpeechToggles {
public:
    engine::Ref<engine::GameObject> Audioicon1;  // the read-aloud icon
    engine::Ref<engine::GameObject> Audioiobj;   // the speak-names icon
    engine::Ref<engine::Text> contant;           // the text to read

    void start() override;

protected:
    engine::UIImage& read_aloud_icon() const override;
    engine::UIImage& speak_names_icon() const override;
    std::string text_to_read() const override;
};

}  // namespace atlas
