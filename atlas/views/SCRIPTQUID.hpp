// The digestive cross-section target: a picture button that switches between the whole
// digestive system and one of its cross-sections; its picture and caption always offer the
// other state.
#pragma once

#include <string>
#include <vector>

#include "atlas/selection/kmain.hpp"
#include "engine/component.hpp"
#include "engine/ui/widgets.hpp"

namespace atlas {

class SCRIPTQUID : public engine::Component {
public:
    Parts CUTS_GAMAMEOBJECT;  // 0-4 colon, liver cut, pancreas, stomach cut, villi; 5 the whole system
    std::vector<std::string> materials_FOR_SCENCE;  // the pictures, same indices
    int material_nom = 0;
    bool disestive_off = false;
    bool showvertibra = false;
    engine::Ref<engine::GameObject> parant;
    engine::Ref<engine::GameObject> infopan;
    engine::Ref<engine::UIImage> img;
    std::string lodelevelname;

    // A press on the target, on its collider or on its picture.
    void on_pointer_down() override { press(); }
    int ui_events() const override { return ui_press; }
    void on_ui_pointer_down(const engine::PointerEvent&) override;

    void press();
    void start_target();  // `start`, bound to a control
    void desestive();
    void disestive();
    void setvalues(std::string s, int material_no);

    // The cut name of a cross-section index, or nullptr.
    static const char* cut_name(int material_nom);

private:
    void whole_system();
};

}  // namespace atlas
