/*
 * Registers the three speech components through one template, since they inherit the same public
 * toggles, and adds the plain icon toggle separately. A member added to the shared base needs one
 * entry in the template to reach all three.
 */
#include "atlas/kinds.hpp"
#include "atlas/language/TTSDemoSceneManager.hpp"
#include "atlas/language/TTSDemoSceneManagerinfo.hpp"
#include "atlas/language/audio.hpp"
#include "atlas/language/tts_forscroll.hpp"

namespace atlas {

namespace {

template <class T>
engine::KindBuilder<T> speech_kind(engine::Registry& r, const char* name) {
    // k has a type that depends on T, so the call with an explicit argument type needs the
    // template keyword, or its angle bracket would parse as less-than.
    auto k = r.kind<T>(name);
    k.field("Audio_speak", &T::Audio_speak)
        .field("Audio_objectname", &T::Audio_objectname)
        .field("stringToEdit", &T::stringToEdit)
        .field("c", &T::c)
        .field("colorsel", &T::colorsel)
        .method("play", &T::play)
        .method("play_objectname", &T::play_objectname)
        .template method<std::string>("play_obj", &T::play_obj)
        .method("stop", &T::stop);
    return k;
}

}  // namespace

void register_speech_kinds(engine::Registry& r) {
    speech_kind<TTSDemoSceneManager>(r, "TTSDemoSceneManager");
    speech_kind<TTSDemoSceneManagerinfo>(r, "TTSDemoSceneManagerinfo");
    // The returned builder lets this kind add its three linked references to the shared entries.
    speech_kind<tts_forscroll>(r, "tts_forscroll")
        .field("Audioicon1", &tts_forscroll::Audioicon1)
        .field("Audioiobj", &tts_forscroll::Audioiobj)
        .field("contant", &tts_forscroll::contant);
    r.kind<audio>("audio").field("audi", &audio::audi).field("i", &audio::i).method("active", &audio::active);
}

}  // namespace atlas
