/*
 * Turns text into speech through one process-wide espeak engine and routes the samples to
 * whichever sink came with the utterance. Engine::get starts espeak on first use, and synth passes
 * the sink as user data, which on_samples gets back on espeak's thread. A sink must therefore
 * outlive its utterance: EspeakSpeech cancels before dropping its own, and synthesize_to_wav waits
 * for the end before its buffer goes away. The engine's mutex guards the current voice and the
 * locale cache, which all users share.
 */
#include "platform/desktop/espeak_tts.hpp"

#include <SDL.h>
#include <espeak-ng/speak_lib.h>
#include <glob.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

#include "platform/io/wav_io.hpp"

namespace platform {

// Receives the samples of the utterances it was passed with, on espeak's thread.
struct SpeechSink {
    virtual ~SpeechSink() = default;
    virtual void write(const int16_t* samples, int count) = 0;
};

namespace {

// Stands in when there is no device, so that sink_ is set and speak() takes the same path as with
// speakers.
struct DiscardSink : SpeechSink {
    void write(const int16_t*, int) override {}
};

// Written on espeak's thread, read on the caller's once synthesis is over: espeak's own wait
// for the end is a polling sleep, which orders nothing, so the samples go through a lock.
struct BufferSink : SpeechSink {
    void write(const int16_t* s, int count) override {
        std::lock_guard lock(mutex);
        samples.insert(samples.end(), s, s + count);
    }
    std::vector<int16_t> take() {
        std::lock_guard lock(mutex);
        return std::move(samples);
    }

private:
    std::mutex mutex;
    std::vector<int16_t> samples;
};

struct SpeakerSink : SpeechSink {
    SDL_AudioDeviceID device = 0;
    // Closes the device before giving back the audio subsystem. The quit matches the one
    // successful init in open(), which happens before a sink exists; a failed init therefore
    // creates no sink and needs no quit.
    ~SpeakerSink() override {
        if (device) SDL_CloseAudioDevice(device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    void write(const int16_t* s, int count) override {
        // SDL counts bytes, not samples: 1024 samples are 2048 bytes. It copies them, so espeak
        // may reuse its buffer once this returns.
        SDL_QueueAudio(device, s, static_cast<Uint32>(count) * sizeof(int16_t));
    }
    static std::unique_ptr<SpeakerSink> open(int sample_rate) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
        auto sink = std::make_unique<SpeakerSink>();
        SDL_AudioSpec want{};
        want.freq = sample_rate;
        want.format = AUDIO_S16SYS;
        want.channels = 1;
        want.samples = 1024;
        // The null callback in the spec selects SDL's queue, which write() feeds. With no changes
        // allowed, SDL converts for the hardware itself, so espeak's rate and mono format can be
        // queued unaltered.
        sink->device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
        if (sink->device == 0) return nullptr;  // the destructor still balances the init
        // A device opens paused; without this the queue would fill and nothing would be heard.
        SDL_PauseAudioDevice(sink->device, 0);
        return sink;
    }
};

// espeak calls this with a null wav at the end of synthesis, which must not reach a sink.
// Returning 0 tells espeak to carry on; 1 would abort the utterance.
int on_samples(short* wav, int count, espeak_EVENT* events) {
    if (wav && count > 0 && events && events->user_data) static_cast<SpeechSink*>(events->user_data)->write(wav, count);
    return 0;
}

// The one espeak engine of the process.
struct Engine {
    std::mutex mutex;  // voice look-ups and changes, and WAV synthesis
    int sample_rate = 0;
    std::string voice;
    // espeak_ListVoices rebuilds espeak's voice list, so it is asked once per locale.
    std::map<std::string, std::string> voice_by_locale;

    // The static is built once, even when threads race to the first call. A failed start leaves a
    // sample rate that is not positive, so later calls keep returning null and do not try again.
    static Engine* get() {
        static Engine engine;
        return engine.sample_rate > 0 ? &engine : nullptr;
    }

    Engine() {
        // Without the DONT_EXIT flag espeak would end the whole process when its data is missing.
        sample_rate = espeak_Initialize(AUDIO_OUTPUT_RETRIEVAL, 100, nullptr, espeakINITIALIZE_DONT_EXIT);
        if (sample_rate > 0) espeak_SetSynthCallback(on_samples);
    }

    // Call with the mutex held. On failure the recorded name stays that of the voice still loaded,
    // so the shortcut above the espeak call remains right.
    bool set_voice(const std::string& name) {
        if (name == voice) return true;
        if (espeak_SetVoiceByName(name.c_str()) != EE_OK) return false;
        voice = name;
        return true;
    }

    bool synth(const std::string& text, SpeechSink* sink) {
        // The size includes the terminating zero, as espeak requires. The call queues the text and
        // returns, so true means accepted, not spoken.
        return espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, sink) ==
               EE_OK;
    }
};

// "pt_BR.UTF-8" loses everything from the '.' on and becomes "pt-br", the form of espeak's
// language tags; "de_DE@euro" becomes "de-de".
std::string normalise_locale(std::string locale) {
    locale = locale.substr(0, locale.find_first_of(".@"));
    for (char& c : locale) c = c == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return locale;
}

// Voices of MBROLA need diphone databases of their own, which are seldom installed.
std::string first_speakable_voice(const std::string& language) {
    espeak_VOICE wanted{};
    wanted.languages = language.c_str();
    // With a language given, espeak lists the matches best first and ends the list with a null
    // pointer, so the first acceptable entry is the one to take.
    const espeak_VOICE** voices = espeak_ListVoices(&wanted);
    for (int i = 0; voices && voices[i]; ++i) {
        const char* id = voices[i]->identifier;
        if (id && std::strncmp(id, "mb/", 3) != 0) return id;
    }
    return {};
}

// Called with the engine's mutex held.
std::string voice_for(Engine& engine, const std::string& locale) {
    const std::string tag = normalise_locale(locale);
    if (tag.empty()) return {};
    if (auto it = engine.voice_by_locale.find(tag); it != engine.voice_by_locale.end()) return it->second;
    std::string voice = first_speakable_voice(tag);
    if (voice.empty()) {
        // Falls back from region to language, "pt-br" to "pt". A tag without a dash equals its own
        // language and is not looked up twice.
        const std::string language = tag.substr(0, tag.find('-'));
        if (language != tag) voice = first_speakable_voice(language);
    }
    // An empty result is stored too, so a locale espeak cannot speak is also searched for once.
    engine.voice_by_locale[tag] = voice;
    return voice;
}

}  // namespace

std::string espeak_voice_for(const std::string& locale) {
    Engine* engine = Engine::get();
    if (!engine) return {};
    std::lock_guard lock(engine->mutex);
    return voice_for(*engine, locale);
}

// Looks for signs of a sound system without opening anything, cheapest first, so true does not
// promise that a device will open. In ALSA's device names the final 'p' marks playback; capture
// devices end in 'c' and do not match.
bool sound_device_present() {
    if (const char* server = std::getenv("PULSE_SERVER"); server && *server) return true;
    struct stat st;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        for (const char* socket : {"/pulse/native", "/pipewire-0"})
            if (::stat((std::string(runtime) + socket).c_str(), &st) == 0) return true;
    }
    glob_t found{};
    bool any = ::glob("/dev/snd/pcmC*D*p", 0, nullptr, &found) == 0 && found.gl_pathc > 0;
    globfree(&found);
    return any;
}

EspeakSpeech::EspeakSpeech(Output output) : output_(output) {}

EspeakSpeech::~EspeakSpeech() { shutdown(); }

bool EspeakSpeech::initialise(const std::string& locale) {
    Engine* engine = Engine::get();
    if (!engine) return false;
    {
        std::lock_guard lock(engine->mutex);
        const std::string voice = voice_for(*engine, locale);
        if (voice.empty() || !engine->set_voice(voice)) return false;
        voice_ = voice;
    }
    // Made on the first successful call and kept, so calling again changes the voice without
    // reopening the device. A device that will not open leads to silence, not to a false result.
    if (!sink_) {
        bool want_speakers = output_ == Output::speakers || (output_ == Output::automatic && sound_device_present());
        if (want_speakers) sink_ = SpeakerSink::open(engine->sample_rate);
        if (!sink_) sink_ = std::make_unique<DiscardSink>();
    }
    return true;
}

void EspeakSpeech::speak(const std::string& text) {
    Engine* engine = Engine::get();
    if (!engine || !sink_ || text.empty()) return;
    std::lock_guard lock(engine->mutex);
    // Another instance may have changed the shared voice since initialise(), so it is set again
    // under the same lock as the synthesis.
    engine->set_voice(voice_);
    engine->synth(text, sink_.get());
}

void EspeakSpeech::stop() {
    if (!Engine::get() || !sink_) return;
    // Cancel first, then clear: the other way round, espeak could queue more samples after the
    // clearing. The cancel reaches every instance, as they share the engine.
    espeak_Cancel();
    if (auto* speakers = dynamic_cast<SpeakerSink*>(sink_.get())) SDL_ClearQueuedAudio(speakers->device);
}

// An empty sink_ marks the stopped state, so a second call, such as the destructor's, does
// nothing. The engine keeps running, and initialise() can make a new sink later.
void EspeakSpeech::shutdown() {
    if (!sink_) return;
    // Cancelling waits for espeak's thread, so no sample is delivered to the sink after this.
    stop();
    sink_.reset();
    voice_.clear();
}

bool EspeakSpeech::speaking() const {
    if (!Engine::get() || !sink_) return false;
    if (espeak_IsPlaying()) return true;
    // Synthesis runs ahead of playback, so samples may still wait in the queue when espeak has
    // finished.
    auto* speakers = dynamic_cast<SpeakerSink*>(sink_.get());
    return speakers && SDL_GetQueuedAudioSize(speakers->device) > 0;
}

// The cast of an empty sink_ gives null, so this is false before initialise() and after
// shutdown().
bool EspeakSpeech::audible() const { return dynamic_cast<SpeakerSink*>(sink_.get()) != nullptr; }

bool synthesize_to_wav(const std::string& text, const std::string& locale, const std::string& path,
                       std::string* error) {
    auto fail = [&](const std::string& message) {
        if (error) *error = message;
        return false;
    };
    Engine* engine = Engine::get();
    if (!engine) return fail("espeak-ng could not start (is espeak-ng-data installed?)");
    BufferSink buffer;
    {
        // Held until the old voice is back, so no speak() can slip in with another voice or add to
        // the queue being waited for.
        std::lock_guard lock(engine->mutex);
        const std::string voice = voice_for(*engine, locale);
        if (voice.empty()) return fail("espeak-ng has no voice for " + locale);
        const std::string previous = engine->voice;
        espeak_Cancel();
        if (!engine->set_voice(voice)) return fail("espeak-ng cannot load the voice " + voice);
        bool ok = engine->synth(text, &buffer);
        // Waits until all samples are in the buffer, which lives on this stack frame; returning
        // sooner would leave espeak writing to a dead object.
        espeak_Synchronize();
        // Restored before ok is checked, so a failed synthesis also leaves the earlier voice in
        // place.
        if (!previous.empty()) engine->set_voice(previous);
        if (!ok) return fail("espeak-ng cannot synthesise the text");
    }
    // Written after the lock is released, so slow disk work does not hold up speech.
    return write_wav(path, buffer.take(), engine->sample_rate, error);
}

}  // namespace platform
