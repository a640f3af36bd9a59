/*
 * Ties the members of the language components to the strings the registry knows them by. The
 * strings are separate from the C++ names: renaming a member leaves its string as it was, while
 * changing a string cuts off whatever still uses the old one.
 */
#include "atlas/kinds.hpp"
#include "atlas/language/languag_btnClick.hpp"
#include "atlas/language/language_seting.hpp"
#include "atlas/language/maltylanguage.hpp"

namespace atlas {

void register_language_kinds(engine::Registry& r) {
    r.kind<maltylanguage>("maltylanguage")
        .field("font", &maltylanguage::font)
        .field("hindikruti", &maltylanguage::hindikruti)
        .field("lebles", &maltylanguage::lebles)
        .field("objnametxt", &maltylanguage::objnametxt)
        .field("objinfo", &maltylanguage::objinfo)
        .field("i", &maltylanguage::i)
        .method("SetLanguage", &maltylanguage::SetLanguage);
    r.kind<languag_btnClick>("languag_btnClick")
        .field("ID", &languag_btnClick::ID)
        .method("on_click", &languag_btnClick::on_click);
    // m_animator and colorsel are overwritten by start, so values set before it do not last; c is
    // left alone and keeps its value.
    r.kind<language_seting>("language_seting")
        .field("clicked", &language_seting::clicked)
        .field("Language_g", &language_seting::Language_g)
        .field("m_animator", &language_seting::m_animator)
        .field("ii", &language_seting::ii)
        .field("c", &language_seting::c)
        .field("colorsel", &language_seting::colorsel)
        .method("click", &language_seting::click);
}

}  // namespace atlas
