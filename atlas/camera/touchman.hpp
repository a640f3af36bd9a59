// The touch focus on "CameraSystem": decides, late in the frame in which the first finger
// lifts, whether the touch was a tap on a part (select or deselect it), a tap on empty space
// (close the menus, deselect) or a drag (nothing). Press handlers of the parts record their
// press here and open the 0.5-second double-tap window.
#pragma once

#include <string>

#include "engine/component.hpp"

namespace atlas {

class touchman : public engine::Component {
public:
    bool objectcanselect = true;
    bool uiBlockingforallmenu = false;
    bool objclickcalltoknow = false;
    bool allhidetap = false;
    bool dobletapzom = false;
    engine::Ref<engine::GameObject> Gameo;
    engine::Ref<engine::GameObject> slidemenu;
    engine::Ref<engine::GameObject> layermenu;
    engine::Ref<engine::GameObject> infoh;
    engine::Ref<engine::GameObject> c;
    engine::Ref<engine::GameObject> cp;
    std::string objectname;
    std::string cut;

    void start() override;
    void late_update() override;

    void startdoublezoom();
    void refresh();

    // The pan gain for an orthographic size.
    static float pan_speed_for(float orthographic_size);

private:
    engine::Sequence Example();
    void tap_on_part();
    void tap_on_empty_space();
};

}  // namespace atlas
