// The selection controller on "Game": the part list of the model on screen, the selected part,
// the part groups that follow it, and the operations on it. View anchors bear a kmain too, used
// only to carry the arrays Brain, Group1 and Group2 that the view switchers hand over.
#pragma once

#include <string>
#include <vector>

#include "engine/camera.hpp"
#include "engine/component.hpp"
#include "engine/render.hpp"
#include "engine/ui/widgets.hpp"

namespace atlas {

using Parts = std::vector<engine::Ref<engine::GameObject>>;

// The highlight colour as the float components (0, 150, 255, 255): above 1 shows as full
// intensity, so this is opaque cyan.
inline constexpr engine::Color kHighlight{0, 150, 255, 255};

class kmain : public engine::Component {
public:
    bool smothzoom = false;
    bool viweclickon = false;
    bool fadeother_click = false;
    bool isparentselectfirst = false;
    engine::Ref<engine::Text> parntname;
    std::string parntnamestring;
    Parts parentchild;
    engine::Ref<engine::GameObject> dr_Content;
    bool hideotheroptionchk = true;
    bool selectedobj = false;
    engine::MaterialPtr Select_material;
    engine::MaterialPtr hide_material;
    engine::Ref<engine::Camera> camera;
    std::string objectname;
    Parts Brain;
    int Objid = 0;
    engine::Ref<engine::Text> imfotextpanel;
    engine::Ref<engine::Text> Objtital;
    engine::Ref<engine::GameObject> fadeimg;
    engine::Ref<engine::GameObject> canvasG;
    engine::Ref<engine::GameObject> hideimg;
    engine::Ref<engine::GameObject> fadeotheropimg;
    engine::Ref<engine::GameObject> hideotheropimg;
    engine::Ref<engine::GameObject> isotext;
    engine::Ref<engine::GameObject> Lay;
    int SelectedGroupobj = 0;
    engine::Color colorsele = kHighlight;
    engine::Color colordesele = engine::Color::white();
    std::string fontsele;
    std::string fontdesele;
    int Languageid = 0;
    bool panel_on_screen = true;
    engine::Ref<engine::ScrollRect> myScrollRect;
    bool iso_click = false;
    Parts Group1, Group2, Group12, Group22;

    void start() override;

    // Selection and the refresh family (kmain_select.cpp, kmain_refresh.cpp).
    void setobjdetails(std::string name);
    void refresh();
    void refreshsearch();
    void refresh_for_search();
    void reset();

    // Small operations (kmain.cpp).
    void inforeset();
    void home();
    void Update_LAYER();
    void moveroparent();
    void panel_on_screenin() { panel_on_screen = true; }
    void panel_on_screenout() { panel_on_screen = false; }
    bool Get_panel_on_screen() const { return panel_on_screen; }
    void setinfomultylanguage() {}

    // Hide, Hide others, deactivate all (kmain_hide.cpp).
    void hide();
    void hideother();
    void viewclickDeactive();
    // X-ray, X-ray others (kmain_xray.cpp).
    void fadeobj();
    void fadeeother();
    // Isolate (kmain_isolate.cpp).
    void kisole();
    void kisoleback();
    // Parent selection (kmain_parent.cpp).
    void isparectselectfun();

    // The part group numbered 1 to 4, or nullptr for any other number.
    Parts* group(int number);
    // An operation label in the selected or the deselected style; colour only when asked.
    void style(const engine::Ref<engine::GameObject>& label, bool selected);
    void style_colour(const engine::Ref<engine::GameObject>& label, bool selected);

private:
    void show_all_and_clear();
    void enter_parent_selection();
};

}  // namespace atlas
