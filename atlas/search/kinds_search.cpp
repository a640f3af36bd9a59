/*
 * Registers the search classes under string names, with the fields and methods that can be reached
 * through them. The strings are independent of the C++ identifiers, so renaming a member does not
 * change the name that callers use.
 */
#include "atlas/kinds.hpp"
#include "atlas/search/bo.hpp"
#include "atlas/search/butonclick.hpp"
#include "atlas/search/search_.hpp"

namespace atlas {

void register_search_kinds(engine::Registry& r) {
    r.kind<search_>("search_")
        .field("clicked", &search_::clicked)
        .field("SearchG", &search_::SearchG)
        .field("ii", &search_::ii)
        .field("m_animator", &search_::m_animator)
        .field("c", &search_::c)
        .field("colordesel", &search_::colordesel)
        .field("myScrollRect", &search_::myScrollRect)
        .method("click_", &search_::click_)
        .method("Anim_moveput", &search_::Anim_moveput);
    // The name "change" is bound to change_to, which takes the anchor as a string and resolves it,
    // because bo::change itself wants a GameObject reference.
    r.kind<bo>("bo")
        .field("planets", &bo::planets)
        .field("mainInputField", &bo::mainInputField)
        .field("brain", &bo::brain)
        .field("items", &bo::items)
        .method("change", &bo::change_to)
        .method("check", &bo::check);
    r.kind<butonclick>("butonclick")
        .field("btn", &butonclick::btn)
        .field("t", &butonclick::t)
        .field("searchGa", &butonclick::searchGa)
        .field("dr_Content", &butonclick::dr_Content)
        .method("TaskOnClick", &butonclick::TaskOnClick);
}

}  // namespace atlas
