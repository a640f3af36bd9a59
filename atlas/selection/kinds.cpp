/*
 * Binds the selection classes and the small behaviours to the string names under which the
 * registry knows them. register_selection_kinds fills the registry it is given, and the two keeper
 * kinds share one helper for their common members. The strings are separate from the C++
 * identifiers, so a member can be renamed in code while its registered name stays. Removing an
 * entry, however, makes a call_by_kind that relies on it end at that step.
 */
#include "atlas/kinds.hpp"
#include "atlas/selection/behaviours.hpp"
#include "atlas/selection/childActive.hpp"
#include "atlas/selection/kmain.hpp"
#include "atlas/selection/knowobjects.hpp"

namespace atlas {

namespace {

// Lists the keeper's members once for both mainscript and copyGobj. The field pointers name
// mainscript because copyGobj inherits those fields and adds none of its own. T::getcolorback
// finds the inherited method for copyGobj, and would pick up a version declared there.
template <class T>
void mainscript_fields(engine::KindBuilder<T> k) {
    using behaviour::mainscript;
    k.field("selctedobj", &mainscript::selctedobj)
        .field("mainObdetail", &mainscript::mainObdetail)
        .field("backupgo", &mainscript::backupgo)
        .field("Colorbackup", &mainscript::Colorbackup)
        .field("mainobjname", &mainscript::mainobjname)
        .method("getcolorback", &T::getcolorback);
}

}  // namespace

void register_selection_kinds(engine::Registry& r) {
    // Several of these fields are shared state for the search code: objectname and selectedobj
    // hold the selection that butonclick reads and changes, Brain is the part list bo takes its
    // names from, and panel_on_screen can keep search_::click_ from opening the panel. A value
    // written through the registry therefore affects those classes as well.
    r.kind<kmain>("kmain")
        .field("smothzoom", &kmain::smothzoom)
        .field("viweclickon", &kmain::viweclickon)
        .field("fadeother_click", &kmain::fadeother_click)
        .field("isparentselectfirst", &kmain::isparentselectfirst)
        .field("parntname", &kmain::parntname)
        .field("parntnamestring", &kmain::parntnamestring)
        .field("parentchild", &kmain::parentchild)
        .field("dr_Content", &kmain::dr_Content)
        .field("hideotheroptionchk", &kmain::hideotheroptionchk)
        .field("selectedobj", &kmain::selectedobj)
        .field("Select_material", &kmain::Select_material)
        .field("hide_material", &kmain::hide_material)
        .field("camera", &kmain::camera)
        .field("objectname", &kmain::objectname)
        .field("Brain", &kmain::Brain)
        .field("Objid", &kmain::Objid)
        .field("imfotextpanel", &kmain::imfotextpanel)
        .field("Objtital", &kmain::Objtital)
        .field("fadeimg", &kmain::fadeimg)
        .field("canvasG", &kmain::canvasG)
        .field("hideimg", &kmain::hideimg)
        .field("fadeotheropimg", &kmain::fadeotheropimg)
        .field("hideotheropimg", &kmain::hideotheropimg)
        .field("isotext", &kmain::isotext)
        .field("Lay", &kmain::Lay)
        .field("SelectedGroupobj", &kmain::SelectedGroupobj)
        .field("colorsele", &kmain::colorsele)
        .field("colordesele", &kmain::colordesele)
        .field("fontsele", &kmain::fontsele)
        .field("fontdesele", &kmain::fontdesele)
        .field("Languageid", &kmain::Languageid)
        .field("panel_on_screen", &kmain::panel_on_screen)
        .field("myScrollRect", &kmain::myScrollRect)
        .field("iso_click", &kmain::iso_click)
        .field("Group1", &kmain::Group1)
        .field("Group2", &kmain::Group2)
        .field("Group12", &kmain::Group12)
        .field("Group22", &kmain::Group22)
        .method("setobjdetails", &kmain::setobjdetails)
        .method("refresh", &kmain::refresh)
        .method("refreshsearch", &kmain::refreshsearch)
        .method("refresh_for_search", &kmain::refresh_for_search)
        .method("reset", &kmain::reset)
        .method("inforeset", &kmain::inforeset)
        .method("home", &kmain::home)
        .method("Update_LAYER", &kmain::Update_LAYER)
        .method("moveroparent", &kmain::moveroparent)
        .method("panel_on_screenin", &kmain::panel_on_screenin)
        .method("panel_on_screenout", &kmain::panel_on_screenout)
        .method("setinfomultylanguage", &kmain::setinfomultylanguage)
        .method("hide", &kmain::hide)
        .method("hideother", &kmain::hideother)
        .method("viewclickDeactive", &kmain::viewclickDeactive)
        .method("fadeobj", &kmain::fadeobj)
        .method("fadeeother", &kmain::fadeeother)
        .method("kisole", &kmain::kisole)
        .method("kisoleback", &kmain::kisoleback)
        .method("isparectselectfun", &kmain::isparectselectfun);

    // The search relies on two of these members: knmaterial tells butonclick whether a deselected
    // part goes back to X-ray, and search_calltoSmoth runs on the part named by the pressed
    // suggestion.
    r.kind<knowobjects>("knowobjects")
        .field("parentobject", &knowobjects::parentobject)
        .field("ACTIVE", &knowobjects::ACTIVE)
        .field("knmaterial", &knowobjects::knmaterial)
        .field("objectinfo", &knowobjects::objectinfo)
        .field("materials", &knowobjects::materials)
        .field("parntname", &knowobjects::parntname)
        .field("dr_game", &knowobjects::dr_game)
        .field("dr_CameraSystem", &knowobjects::dr_CameraSystem)
        .field("dr_Content", &knowobjects::dr_Content)
        .method("backclick", &knowobjects::backclick)
        .method("search_calltoSmoth", &knowobjects::search_calltoSmoth)
        .method("onclick_touch", &knowobjects::onclick_touch);

    // All three methods work on Childgameobject. Activechild also needs a SmoothOrbitViewchanger
    // on the same object, so an object used with it must bear both kinds.
    r.kind<childActive>("childActive")
        .field("Childgameobject", &childActive::Childgameobject)
        .method("Activechild", &childActive::Activechild)
        .method("DeActivechild", &childActive::DeActivechild)
        .method("Activeall", &childActive::Activeall);

    using namespace behaviour;
    mainscript_fields(r.kind<mainscript>("mainscript"));
    // Deriving from mainscript in C++ adds nothing to the registry, so copyGobj needs an entry and
    // a name of its own.
    mainscript_fields(r.kind<copyGobj>("copyGobj"));
    // A press fills t and rend, and tex when the description label is active. objscriptOdetail is
    // only read there, so it has to be set beforehand.
    r.kind<objscript>("objscript")
        .field("tex", &objscript::tex)
        .field("t", &objscript::t)
        .field("rend", &objscript::rend)
        .field("objscriptOdetail", &objscript::objscriptOdetail);
    // There is nothing to bind, as the work is done in update; the entry makes the kind known by
    // name.
    r.kind<newraycast>("newraycast");
    // components is the input; start rebuilds originalColor from it, so colours set before start
    // are discarded.
    r.kind<colorchangex>("colorchangex")
        .field("components", &colorchangex::components)
        .field("originalColor", &colorchangex::originalColor);
    r.kind<meterialcolor>("meterialcolor")
        .field("materials", &meterialcolor::materials)
        .field("rend", &meterialcolor::rend);
    // ok is false by default, so the pulse needs it set as well as both materials. start finds
    // rend itself.
    r.kind<smothmaterial>("smothmaterial")
        .field("material1", &smothmaterial::material1)
        .field("material2", &smothmaterial::material2)
        .field("duration", &smothmaterial::duration)
        .field("rend", &smothmaterial::rend)
        .field("ok", &smothmaterial::ok);
    // The registered name is plain "hide", without the namespace. The kmain method of that name is
    // listed under its own kind, so the two stay apart.
    r.kind<behaviour::hide>("hide").field("rend", &behaviour::hide::rend);
    // OnMouseDownbut is an ordinary method, not an override of an engine handler, so it is bound
    // here to be callable by name. changetothis must be set before it is called.
    r.kind<changegameobj>("changegameobj")
        .field("changetothis", &changegameobj::changetothis)
        .method("OnMouseDownbut", &changegameobj::OnMouseDownbut);
}

}  // namespace atlas
