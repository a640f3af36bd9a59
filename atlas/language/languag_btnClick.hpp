// A language button: switches the labels to its language and closes the language panel.
#pragma once

#include "engine/component.hpp"

namespace atlas {

class languag_btnClick : public engine::Component {
public:
    int ID = 0;  // 0 to 5
    void on_click();
};

}  // namespace atlas
