// The organ view switcher on the organ-views panel "Views_select2": each of its buttons shows
// one of the thirteen view models (three whole organs, ten cross-sections), closes the panels
// and side menus, glides the camera to the view's pose and writes the view's title.
//
// Whole-organ views hand their anchor's part lists to the selection controller and refuse to
// run while its latch `viweclickon` is set; cross-section views leave the part lists alone and
// name their cross-section object to the touch focus.
#pragma once

#include <optional>
#include <string>

#include "atlas/selection/kmain.hpp"
#include "engine/animator.hpp"
#include "engine/component.hpp"
#include "engine/render.hpp"

namespace atlas {

// The index of each view model in CUTS_GAMAMEOBJECT.
namespace views {
inline constexpr int colon = 0, liver = 1, pancreas = 2, stomach = 3, villi = 4, breast = 5, kidney = 6, ear = 7,
                     teeth = 8, heart = 9, alveoli = 10, brain = 11, eye = 12;
inline constexpr const char* eye_title = "Eye";
}  // namespace views

class View_select : public engine::Component {
public:
    bool conview = false;
    engine::Ref<engine::GameObject> infopan;
    engine::Ref<engine::GameObject> G_main;
    Parts CUTS_GAMAMEOBJECT;
    engine::MaterialPtr selectionmaterial;
    engine::Ref<engine::Animator> m_animator;  // fetched from the panel when it slides
    int vid = 0;

    void start() override;
    void in_Anim();
    void out_Anim();
    void hidek();
    void alld();
    void viewselectdouble();

    // Whole organs.
    void G_colorf();
    void hart();
    void eyea();
    // Cross-sections.
    void DigestiveSystem_F();
    void Stomach__img_Stomach_F();
    void colon_f();
    void pancer_F();
    void smallvillif();
    void liver_crossf();
    void breast();
    void ear();
    void Alveoli_();
    void kidny();
    void TEETH();

private:
    struct WholeOrgan {
        int vid;
        const char* title;
        const char* anchor;
        bool refresh;
        int clear_button_at;  // the step at which "ButtonOP" is cleared, or 0
    };
    struct CrossSection {
        std::optional<int> vid;  // none: keep the current one
        const char* title;       // nullptr: keep the title
        const char* cut;
        const char* target;      // nullptr: no camera move
        int clear_button_at;     // 0, 3 or 8
        bool vid_early = false;  // vid set at step 8 as well
    };
    void whole_organ(const WholeOrgan& v);
    void cross_section(const CrossSection& v);
    void show_only(int index);
    void close_layer_menu_if_open();
    void slide(bool on_screen);
};

}  // namespace atlas
