/*
 * Shows and hides groups of body parts by layer, and slides the layer menu in and out. A click on
 * a layer_show_hide button walks its named groups through each_group(), changes each part, then
 * asks layer_manage to refresh. That refresh calls fstatus_() on each button, which works the
 * status out from the parts' own state and so decides what the next click does. layermenu_script
 * handles the menu's animation and closes the information panel when the menu opens.
 */
#include "atlas/views/layers.hpp"

#include "atlas/camera/SmoothOrbitCam.hpp"
#include "atlas/scene/names.hpp"
#include "atlas/selection/childActive.hpp"
#include "atlas/selection/part_steps.hpp"
#include "atlas/views/side_menus.hpp"
#include "engine/ui/widgets.hpp"

namespace atlas {

namespace {

// Pairs the flag and the name of one numbered slot as member pointers, so that a loop can reach
// members that are separate fields.
struct Slot {
    bool layer_show_hide::*used;
    std::string layer_show_hide::*name;
};

// Order matters: the entry at index i belongs to slot i + 2, so slot 2 is at index 0 and slot 18
// at index 16.
constexpr Slot kSlots[] = {
    {&layer_show_hide::onjname_2_, &layer_show_hide::objname2},
    {&layer_show_hide::onjname_3_, &layer_show_hide::objname3},
    {&layer_show_hide::onjname_4_, &layer_show_hide::objname4},
    {&layer_show_hide::onjname_5_, &layer_show_hide::objname5},
    {&layer_show_hide::onjname_6_, &layer_show_hide::objname6},
    {&layer_show_hide::onjname_7_, &layer_show_hide::objname7},
    {&layer_show_hide::onjname_8_, &layer_show_hide::objname8},
    {&layer_show_hide::onjname_9_, &layer_show_hide::objname9},
    {&layer_show_hide::onjname_10_, &layer_show_hide::objname10},
    {&layer_show_hide::onjname_11_, &layer_show_hide::objname11},
    {&layer_show_hide::onjname_12_, &layer_show_hide::objname12},
    {&layer_show_hide::onjname_13_, &layer_show_hide::objname13},
    {&layer_show_hide::onjname_14_, &layer_show_hide::objname14},
    {&layer_show_hide::onjname_15_, &layer_show_hide::objname15},
    {&layer_show_hide::onjname_16_, &layer_show_hide::objname16},
    {&layer_show_hide::onjname_17_, &layer_show_hide::objname17},
    {&layer_show_hide::onjname_18_, &layer_show_hide::objname18},
};

}  // namespace

// k has to be from 2 to 18. Slot 1 has no entry, and the index is not checked.
bool& layer_show_hide::used(int k) { return this->*kSlots[k - 2].used; }
std::string& layer_show_hide::name(int k) { return this->*kSlots[k - 2].name; }

// Calls visit for objname1 and then for each used slot in rising order, stopping as soon as visit
// returns false. The presence tests apply only to one given name in slot 2 and one in slot 5;
// other names go straight to visit, which looks the group up by name.
void layer_show_hide::each_group(const std::function<bool(const std::string&)>& visit) {
    if (!visit(objname1)) return;
    for (int k = 2; k <= 18; ++k) {
        if (!used(k)) continue;
        const std::string& n = name(k);
        // Groups that exist only in some models are skipped while their objects are absent;
        // presence is tested when the group's turn comes.
        if (k == 2 && n == names::Female_Muslce_Ok && !present(n)) continue;
        if (k == 5 && n == names::Breast && !present(n)) continue;
        if (!visit(n)) return;
    }
}

// status holds whether the layer was last found fully shown, so true means this click hides it.
// The method does not flip status itself; the refresh at the end recomputes it from the parts.
void layer_show_hide::onclick() {
    using namespace step;
    need<kmain>(names::Game).hideotheroptionchk = true;
    each_group([this](const std::string& g) {
        parentchild = need<childActive>(g).Childgameobject;
        for (auto& r : Parts(parentchild)) {
            engine::GameObject& p = part(r);
            if (status) {
                // The kHidden mark is what fstatus_() reads later, so deactivating a part without
                // it would leave the layer counted as shown.
                state(p, kHidden);
                activate(p, false);
            } else {
                // Showing undoes more than the deactivation: it also restores the renderer,
                // material, state and collider, so a part altered by other means comes back in its
                // normal form.
                activate(p, true);
                set_ACTIVE(p, true);
                renderer_on(p);
                normal_material(p);
                state(p, kNormal);
                collider_on(p, true);
            }
        }
        return true;
    });
    need<layer_manage>(names::Layer_menu).Update_LAYER();
}

// True only if no part is hidden. One hidden part ends both the part loop and the group walk: with
// groups of 2 and 3 parts and the fourth part hidden, status is set to true three times, then
// false, and the fifth part is not read. The result is also stored in status, which onclick()
// relies on.
bool layer_show_hide::fstatus_() {
    each_group([this](const std::string& g) {
        parentchild = need<childActive>(g).Childgameobject;
        for (auto& r : parentchild) {
            if (step::know(step::part(r)).knmaterial == kHidden) {
                status = false;
                return false;
            }
            status = true;
        }
        return true;
    });
    // With no part in any group, the stored status stands.
    return status;
}

void layer_manage::start() { colorsele = engine::Color(0, 255, 255, 255); }

// Does nothing while names::Myapp is absent, which leaves the buttons' status as it was. Each
// object in Gstatus needs both a layer_show_hide and an image.
void layer_manage::Update_LAYER() {
    if (!present(names::Myapp)) return;
    for (size_t i = 0; i < Gstatus.size(); ++i) {
        bool all_shown = engine::need_component<layer_show_hide>(Gstatus[i]).fstatus_();
        if (i >= Gstatus_sta.size()) engine::miss("Gstatus_sta is shorter than Gstatus");
        Gstatus_sta[i] = all_shown;
        engine::need_component<engine::UIImage>(Gstatus[i]).color = all_shown ? colorsele : myColor;
    }
}

// Same refresh as Update_LAYER(), but without the presence test and without recolouring the
// buttons.
void layer_manage::chek_status() {
    for (size_t i = 0; i < Gstatus.size(); ++i) {
        bool all_shown = engine::need_component<layer_show_hide>(Gstatus[i]).fstatus_();
        if (i >= Gstatus_sta.size()) engine::miss("Gstatus_sta is shorter than Gstatus");
        Gstatus_sta[i] = all_shown;
    }
}

void layermenu_script::start() {
    conviewd = false;
    auto a = engine::need(Canvasob).get_component_shared<engine::Animator>();
    if (!a) engine::miss("Canvasob has no animation controller");
    outview = engine::Ref<engine::Animator>(a);
}

// Toggles the menu, with conviewd true while it is open. Without the organ model, or while the
// animation panel is present, the call has no effect, so callers cannot assume that conviewd has
// changed.
void layermenu_script::hidek() {
    if (!present(names::Organ) || present(names::animation_Panel)) return;
    if (conviewd) {
        need<engine::Animator>(names::layerSideMenuInOut).set_bool(flags::back, false);
        engine::need(outview).set_bool(flags::back, false);
        need<SmoothOrbitCam>(names::CameraSystem).fadeval(true, 1, panels::parent);
        conviewd = false;
    } else {
        engine::need(outview).set_bool(flags::back, true);
        engine::need(outview).set_bool(flags::seetstop, true);
        auto& orbit = need<SmoothOrbitCam>(names::CameraSystem);
        orbit.fadeval(false, 1, panels::INFOHI);
        orbit.fadeval(false, 1, panels::parent);
        engine::need_component<engine::Animator>(&game_object()).set_bool(flags::back, true);
        conviewd = true;
    }
    auto& info = need<conhide>(names::infopananimation);
    // conviewd already has its new value here, so the information panel is put away only when the
    // menu has just opened.
    if (info.conview && conviewd) info.hidek_forinfoclick();
}

// Carries out the closing half of hidek() without its presence tests. It is not a toggle, so
// calling it on a closed menu leaves the menu closed.
void layermenu_script::option() {
    need<engine::Animator>(names::layerSideMenuInOut).set_bool(flags::back, false);
    engine::need(outview).set_bool(flags::back, false);
    need<SmoothOrbitCam>(names::CameraSystem).fadeval(true, 1, panels::parent);
    conviewd = false;
}

}  // namespace atlas
