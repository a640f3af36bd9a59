/*
 * Takes icons and text from linked references; play reads contant afresh at each switch-on, so
 * later changes to it are heard.
 */
#include "atlas/language/tts_forscroll.hpp"

namespace atlas {

void tts_forscroll::start() {
    // The base start clears both toggles, so it must run before speak-names is set.
    SpeechToggles::start();
    Audio_objectname = true;
    stringToEdit = engine::need(contant).text;
}

engine::UIImage& tts_forscroll::read_aloud_icon() const { return engine::need_component<engine::UIImage>(Audioicon1); }
engine::UIImage& tts_forscroll::speak_names_icon() const { return engine::need_component<engine::UIImage>(Audioiobj); }
std::string tts_forscroll::text_to_read() const { return engine::need(contant).text; }

}  // namespace atlas
