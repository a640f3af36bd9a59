// Speech with espeak-ng.
//
// espeak-ng keeps one engine per process and does not survive being shut down and started
// again in another output mode, so it is started once, in its asynchronous retrieval mode, and
// every utterance carries where its samples go: the sound device (through SDL's audio queue),
// nowhere (no device, e.g. headless), or a buffer for a WAV file. speak() therefore never
// blocks and never fails for want of a sound card. The voice is process-wide too: the last
// initialise() chooses it for every instance.
#pragma once

#include <memory>
#include <string>

#include "engine/services/services.hpp"

namespace platform {

struct SpeechSink;

class EspeakSpeech : public engine::TextToSpeech {
public:
    enum class Output {
        automatic,  // the sound device when there is one, else silent
        speakers,   // the sound device, falling back to silent when it cannot be opened
        silent,     // synthesised and dropped
    };
    explicit EspeakSpeech(Output output = Output::automatic);
    ~EspeakSpeech() override;

    bool initialise(const std::string& locale) override;
    void speak(const std::string& text) override;
    void stop() override;
    void shutdown() override;
    bool speaking() const override;

    // Whether speech reaches a sound device.
    bool audible() const;
    // The espeak voice chosen by initialise(), e.g. "gmw/en-US"; empty before.
    const std::string& voice() const { return voice_; }

private:
    Output output_;
    std::string voice_;
    std::unique_ptr<SpeechSink> sink_;
};

// The espeak voice for a locale such as "en-US", "pt_BR.UTF-8" or "de": the region's voice when
// espeak has one, else the language's; empty when espeak speaks neither.
std::string espeak_voice_for(const std::string& locale);

// Speaks `text` into a 16-bit mono WAV file; stops what an EspeakSpeech is saying at the time.
bool synthesize_to_wav(const std::string& text, const std::string& locale, const std::string& path,
                       std::string* error = nullptr);

// A sound server or an ALSA playback device is there to speak to.
bool sound_device_present();

}  // namespace platform
