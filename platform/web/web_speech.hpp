// Speech through the browser's Web Speech API (speechSynthesis): a voice of the asked locale
// (US English for the atlas), the browser's own queue, cancel. Where the browser has no
// speech, or no voice at all, texts are logged and nothing is heard.
#pragma once

#include <string>

#include "engine/services/services.hpp"

namespace platform {

class WebSpeech : public engine::TextToSpeech {
public:
    bool initialise(const std::string& locale) override;
    void speak(const std::string& text) override;
    void stop() override;
    void shutdown() override;
    bool speaking() const override;

private:
    std::string locale_ = "en-US";
    bool ready_ = false;
};

}  // namespace platform
