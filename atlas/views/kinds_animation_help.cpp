/*
 * Registers the animation panel, help and page-scrolling components, along with ReverseNormals,
 * under string keys. Each chain starts with a kind name and then binds that class's members, so
 * keys such as "c" and "click" can recur from one kind to the next without meaning the same
 * member. Overrides such as helpimgauto::start() and update() are not bound as methods here.
 */
#include "atlas/kinds.hpp"
#include "atlas/views/ReverseNormals.hpp"
#include "atlas/views/ScrollSnapRect.hpp"
#include "atlas/views/animation_panel.hpp"
#include "atlas/views/help.hpp"

namespace atlas {

void register_animation_help_kinds(engine::Registry& r) {
    // The three methods are bound by key alone; a caller that uses a key is not checked by the C++
    // compiler, so a changed string shows up only at run time.
    r.kind<animationpanel>("animationpanel")
        .field("anim", &animationpanel::anim)
        .field("skeleton", &animationpanel::skeleton)
        .field("Sceletonmain", &animationpanel::Sceletonmain)
        .field("ligament", &animationpanel::ligament)
        .field("animationGameobject", &animationpanel::animationGameobject)
        .field("t", &animationpanel::t)
        .field("t1", &animationpanel::t1)
        .field("c", &animationpanel::c)
        .method("walk", &animationpanel::walk)
        .method("run", &animationpanel::run)
        .method("return3d", &animationpanel::return3d);
    r.kind<animationsnd3dobj>("animationsnd3dobj")
        .field("clicked", &animationsnd3dobj::clicked)
        .field("playicon", &animationsnd3dobj::playicon)
        .field("c", &animationsnd3dobj::c)
        .method("click", &animationsnd3dobj::click);
    // clicked is true while help is closed, which is also its default, so setting it to false
    // tells click() that the panel is already open. A value given to sel lasts only until
    // touchexit(), which assigns its own colour before toggling.
    r.kind<helpscript>("helpscript")
        .field("clicked", &helpscript::clicked)
        .field("helppanel", &helpscript::helppanel)
        .field("Helpg", &helpscript::Helpg)
        .field("G", &helpscript::G)
        .field("c", &helpscript::c)
        .field("sel", &helpscript::sel)
        .method("click", &helpscript::click)
        .method("touchexit", &helpscript::touchexit);
    // image_ is not bound: it is private, and start() fills it from the object's own image.
    // Bgvhange has to refer to an object that carries a background component, because update()
    // reads backchange from it.
    r.kind<helpimgauto>("helpimgauto")
        .field("sprBlack", &helpimgauto::sprBlack)
        .field("sprWhite", &helpimgauto::sprWhite)
        .field("Bgvhange", &helpimgauto::Bgvhange)
        .method("exit", &helpimgauto::exit);
    // The keys _pageCount and _currentPage keep their leading underscore, so a lookup has to
    // include it. The page settings and the four page methods are bound in the same chain.
    r.kind<ScrollSnapRect>("ScrollSnapRect")
        .field("startingPage", &ScrollSnapRect::startingPage)
        .field("fastSwipeThresholdTime", &ScrollSnapRect::fastSwipeThresholdTime)
        .field("fastSwipeThresholdDistance", &ScrollSnapRect::fastSwipeThresholdDistance)
        .field("decelerationRate", &ScrollSnapRect::decelerationRate)
        .field("prevButton", &ScrollSnapRect::prevButton)
        .field("nextButton", &ScrollSnapRect::nextButton)
        .field("unselectedPage", &ScrollSnapRect::unselectedPage)
        .field("selectedPage", &ScrollSnapRect::selectedPage)
        .field("pageSelectionIcons", &ScrollSnapRect::pageSelectionIcons)
        .field("prevButtonTem", &ScrollSnapRect::prevButtonTem)
        .field("nextButtonTem", &ScrollSnapRect::nextButtonTem)
        .field("Audioicon", &ScrollSnapRect::Audioicon)
        .field("audic", &ScrollSnapRect::audic)
        .field("_pageCount", &ScrollSnapRect::_pageCount)
        .field("_currentPage", &ScrollSnapRect::_currentPage)
        .field("oname", &ScrollSnapRect::oname)
        .field("info", &ScrollSnapRect::info)
        .field("objname", &ScrollSnapRect::objname)
        .field("infoname", &ScrollSnapRect::infoname)
        .field("colorsel", &ScrollSnapRect::colorsel)
        .field("myScrollRect", &ScrollSnapRect::myScrollRect)
        .method("NextScreen", &ScrollSnapRect::NextScreen)
        .method("PreviousScreen", &ScrollSnapRect::PreviousScreen)
        .method("LerpToPage", &ScrollSnapRect::LerpToPage)
        .method("SetPage", &ScrollSnapRect::SetPage);
    // No field or method is bound, so the registry gets just the kind's name and type.
    r.kind<ReverseNormals>("ReverseNormals");
}

}  // namespace atlas
