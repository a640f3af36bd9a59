#include "atlas/language/TTSDemoSceneManager.hpp"

#include "engine/context.hpp"
#include "engine/scene.hpp"

namespace atlas {

namespace {

engine::TextToSpeech* speech_service(const engine::Component& c) {
    engine::Context* ctx = c.scene().context();
    return ctx ? ctx->speech : nullptr;
}

}  // namespace

void TTSDemoSceneManager::start() {
    Audio_speak = false;
    Audio_objectname = false;
    colorsel = kHighlight;
    // Names and descriptions are not translated, so speech is US English whatever the labels.
    if (auto* s = speech_service(*this)) s->initialise("en-US");
}

void TTSDemoSceneManager::play_obj(std::string text) {
    auto* s = speech_service(*this);
    if (!s) engine::miss("no speech service");
    s->stop();
    if (!text.empty()) s->speak(text);
}

void TTSDemoSceneManager::stop() {
    auto* s = speech_service(*this);
    if (!s) engine::miss("no speech service");
    s->stop();
}

}  // namespace atlas
