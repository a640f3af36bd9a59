/*
 * Answers the base class's three questions, which icon each toggle tints and what text is read, by
 * fresh name lookups; the toggling itself is inherited unchanged.
 */
#include "atlas/language/TTSDemoSceneManagerinfo.hpp"

#include "atlas/scene/names.hpp"

namespace atlas {

engine::UIImage& TTSDemoSceneManagerinfo::read_aloud_icon() const { return need<engine::UIImage>(names::Audioicon); }
engine::UIImage& TTSDemoSceneManagerinfo::speak_names_icon() const { return need<engine::UIImage>(names::audio_obj); }
std::string TTSDemoSceneManagerinfo::text_to_read() const { return need<engine::Text>(names::Content).text; }

}  // namespace atlas
