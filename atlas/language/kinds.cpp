#include "atlas/kinds.hpp"
#include "atlas/language/TTSDemoSceneManager.hpp"

namespace atlas {

void register_language_kinds(engine::Registry& r) {
    r.kind<TTSDemoSceneManager>("TTSDemoSceneManager")
        .field("Audio_speak", &TTSDemoSceneManager::Audio_speak)
        .field("Audio_objectname", &TTSDemoSceneManager::Audio_objectname)
        .field("stringToEdit", &TTSDemoSceneManager::stringToEdit)
        .field("c", &TTSDemoSceneManager::c)
        .field("colorsel", &TTSDemoSceneManager::colorsel)
        .method("play_obj", &TTSDemoSceneManager::play_obj)
        .method("stop", &TTSDemoSceneManager::stop);
}

}  // namespace atlas
