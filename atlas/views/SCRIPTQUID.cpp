/*
 * Switches between the whole system and a single cut when its button is pressed. disestive_off
 * tells which of the two is showing, and material_nom picks the cut, its name for the touch focus
 * and the button picture for the way back. Entry 5 has a fixed role in both lists: the object of
 * the whole system, and the picture shown while a cut is open. Presses are ignored until
 * showvertibra is set, as start_target does.
 */
#include "atlas/views/SCRIPTQUID.hpp"

#include "atlas/camera/touchman.hpp"
#include "atlas/scene/names.hpp"
#include "atlas/views/side_menus.hpp"
#include "engine/scene.hpp"

namespace atlas {

// The order must match the numbers given out in setvalues, for example 1 for Liver and "Liver
// Cut". Other numbers, such as the 8 from start_target, give nullptr, and press then leaves the
// touch focus's cut as it was.
const char* SCRIPTQUID::cut_name(int n) {
    static const char* const cuts[] = {"Colon", "Liver Cut", "Pencrease", "Stomach cut", "Villi"};
    return n >= 0 && n < 5 ? cuts[n] : nullptr;
}

void SCRIPTQUID::on_ui_pointer_down(const engine::PointerEvent&) {
    scene().dispatch("SCRIPTQUID press", this, [this] { press(); });
}

// The first four steps of the return to the whole system.
void SCRIPTQUID::whole_system() {
    // Entry 5 is switched off with the rest and then on again, so the list needs at least six
    // entries.
    for (auto& cut : CUTS_GAMAMEOBJECT) engine::need(cut).set_active(false);
    engine::need(engine::need_at(CUTS_GAMAMEOBJECT, 5)).set_active(true);
    disestive_off = false;
    engine::need(img).sprite = engine::need_at(materials_FOR_SCENCE, size_t(material_nom));
}

void SCRIPTQUID::press() {
    if (!showvertibra) return;
    if (disestive_off) {
        engine::need(parant).set_active(true);
        whole_system();
        need<kmain>(names::Game).selectedobj = true;
        auto& info = need<conhide>(names::infopananimation);
        if (info.conview) info.hidek();
        need<engine::Text>(names::Cross_Section_Text).text = "Cross Section";
        // refresh ends with selectedobj false, so after this path nothing is selected, whereas
        // desestive does not refresh and leaves the flag true.
        need<kmain>(names::Game).refresh();
        auto& toggle = engine::need_component<conhide>(infopan);
        toggle.isVertibra = false;
        toggle.panlbuth();
        return;
    }
    auto& toggle = engine::need_component<conhide>(infopan);
    toggle.isVertibra = true;
    toggle.panlbuths();
    if (const char* cut = cut_name(material_nom)) need<touchman>(names::CameraSystem).cut = cut;
    // Leaves exactly the entry at material_nom active; a number beyond the list switches them all
    // off.
    for (size_t i = 0; i < CUTS_GAMAMEOBJECT.size(); ++i)
        engine::need(CUTS_GAMAMEOBJECT[i]).set_active(int(i) == material_nom);
    disestive_off = true;
    engine::need(parant).set_active(false);
    engine::need(img).sprite = engine::need_at(materials_FOR_SCENCE, 5);
    // While a cut is shown, Hide, X-ray and their "others" forms find nothing selected and only
    // refresh the layers.
    need<kmain>(names::Game).selectedobj = false;
    need<engine::Text>(names::Cross_Section_Text).text = "Digestive";
}

void SCRIPTQUID::start_target() {
    showvertibra = true;
    material_nom = 8;
}

// Returns to the whole system without reactivating parant, refreshing the parts or resetting the
// infopan toggle, which the return path in press does.
void SCRIPTQUID::desestive() {
    whole_system();
    need<kmain>(names::Game).selectedobj = true;
    auto& info = need<conhide>(names::infopananimation);
    if (info.conview) info.hidek();
    need<engine::Text>(names::Cross_Section_Text).text = "Cross Section";
}

void SCRIPTQUID::disestive() { whole_system(); }

// The button picture follows the number passed in, but a known name then overrides material_nom:
// "Liver" with 7 shows picture 7 and selects cut 1. Names must match exactly, including the full
// stop in "Stomach." and "Pancreas."; any other name keeps the given number.
void SCRIPTQUID::setvalues(std::string s, int material_no) {
    lodelevelname = s;
    need<engine::Text>(names::Cross_Section_Text).text = s;
    need<engine::UIImage>(names::Buttonvertibra).sprite = engine::need_at(materials_FOR_SCENCE, size_t(material_no));
    material_nom = material_no;
    if (s == "GallBladder")
        material_nom = 2;
    else if (s == "Large Intestine")
        material_nom = 0;
    else if (s == "Liver")
        material_nom = 1;
    else if (s == "Villi")
        material_nom = 4;
    else if (s == "Stomach.")
        material_nom = 3;
    else if (s == "Pancreas.")
        material_nom = 2;
}

}  // namespace atlas
