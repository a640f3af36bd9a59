/*
 * Applies the language, then calls the panel's toggle, which closes the panel only if it is open
 * at that moment.
 */
#include "atlas/language/languag_btnClick.hpp"

#include "atlas/language/language_seting.hpp"
#include "atlas/language/maltylanguage.hpp"
#include "atlas/scene/names.hpp"

namespace atlas {

void languag_btnClick::on_click() {
    need<maltylanguage>(names::Canvas).SetLanguage(ID);
    need<language_seting>(names::language_BG).click();
}

}  // namespace atlas
