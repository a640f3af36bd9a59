#include "platform/web/web_speech.hpp"

#include <emscripten.h>

#include "engine/log.hpp"

namespace platform {

namespace {

// 0: no speech in this browser; 1: speech. Voices may arrive later (Chromium lists them
// asynchronously), so the voice is picked again at each utterance.
EM_JS(int, js_speech_available, (), {
    if (typeof window.speechSynthesis === "undefined") return 0;
    window.speechSynthesis.getVoices();  // starts the browser listing its voices
    return 1;
});

// 0 when nothing could be queued: the browser lists no voice (yet, or at all).
EM_JS(int, js_speech_say, (const char* text, const char* locale), {
    var synth = window.speechSynthesis;
    var lang = UTF8ToString(locale);
    var voices = synth.getVoices();
    var wanted = lang.toLowerCase().replace("_", "-");
    var voice = null;
    for (var i = 0; i < voices.length && !voice; ++i)
        if (voices[i].lang.toLowerCase().replace("_", "-") === wanted) voice = voices[i];
    for (var i = 0; i < voices.length && !voice; ++i)
        if (voices[i].lang.toLowerCase().startsWith(wanted.split("-")[0])) voice = voices[i];
    if (voices.length === 0) return 0;
    var u = new SpeechSynthesisUtterance(UTF8ToString(text));
    u.lang = lang;
    if (voice) u.voice = voice;
    synth.speak(u);
    if (window.fabricaSpoken) window.fabricaSpoken.push(UTF8ToString(text));
    return 1;
});

EM_JS(void, js_speech_cancel, (), { if (window.speechSynthesis) window.speechSynthesis.cancel(); });

EM_JS(int, js_speech_busy, (), {
    var s = window.speechSynthesis;
    return s && (s.speaking || s.pending) ? 1 : 0;
});

}  // namespace

bool WebSpeech::initialise(const std::string& locale) {
    if (!locale.empty()) locale_ = locale;
    ready_ = js_speech_available() != 0;
    if (!ready_) engine::log::info("this browser has no speech; names will not be spoken");
    return ready_;
}

void WebSpeech::speak(const std::string& text) {
    if (!ready_ || !js_speech_say(text.c_str(), locale_.c_str()))
        engine::log::info("no voice to say \"" + text + "\"");
}

void WebSpeech::stop() {
    if (ready_) js_speech_cancel();
}

void WebSpeech::shutdown() {
    stop();
    ready_ = false;
}

bool WebSpeech::speaking() const { return ready_ && js_speech_busy() != 0; }

}  // namespace platform
