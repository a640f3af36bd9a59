// A search suggestion: its label names a part; a press selects that part (or deselects it when
// it is the selected one), closes the search panel and glides the camera to the part.
#pragma once

#include "engine/component.hpp"
#include "engine/ui/widgets.hpp"

namespace atlas {

class butonclick : public engine::Component {
public:
    engine::Ref<engine::Button> btn;
    engine::Ref<engine::Text> t;
    engine::Ref<engine::GameObject> searchGa;
    engine::Ref<engine::GameObject> dr_Content;

    void start() override;
    void TaskOnClick();
};

}  // namespace atlas
