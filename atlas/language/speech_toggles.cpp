/*
 * Keeps two toggles over a single speech service, so switching either one off also silences speech
 * begun through the other. Derived classes supply the icons and the text.
 */
#include "atlas/language/speech_toggles.hpp"

#include "engine/context.hpp"
#include "engine/scene.hpp"

namespace atlas {

engine::TextToSpeech& SpeechToggles::service() const {
    engine::Context* ctx = scene().context();
    if (!ctx || !ctx->speech) engine::miss("no speech service");
    return *ctx->speech;
}

void SpeechToggles::start() {
    Audio_speak = false;
    Audio_objectname = false;
    colorsel = kHighlight;
    // Names and descriptions are not translated, so speech is US English whatever the labels.
    service().initialise("en-US");
}

void SpeechToggles::play() {
    if (Audio_speak) {
        Audio_speak = false;
        read_aloud_icon().color = c;
        service().stop();
        return;
    }
    // The flag follows the button, not the voice: stop and play_obj leave it set, so the next
    // press still switches off and restores the tint.
    Audio_speak = true;
    stringToEdit = text_to_read();
    read_aloud_icon().color = colorsel;
    // The service ignores an empty text.
    if (!stringToEdit.empty()) service().speak(stringToEdit);
}

void SpeechToggles::play_objectname() { toggle_speak_names(); }

void SpeechToggles::toggle_speak_names() {
    if (Audio_objectname) {
        Audio_objectname = false;
        speak_names_icon().color = c;
        service().stop();
        return;
    }
    Audio_objectname = true;
    speak_names_icon().color = colorsel;
}

// Audio_objectname is not tested here, so a caller that honours the toggle must check it. An empty
// text still stops current speech.
void SpeechToggles::play_obj(std::string text) {
    auto& s = service();
    s.stop();
    if (!text.empty()) s.speak(text);
}

void SpeechToggles::stop() { service().stop(); }

void SpeechToggles::on_application_quit() { service().shutdown(); }

}  // namespace atlas
