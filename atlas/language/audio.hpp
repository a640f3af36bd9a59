// A two-state icon: each press turns its image white or red, in turn.
#pragma once

#include "engine/component.hpp"
#include "engine/ui/widgets.hpp"

namespace atlas {

class audio : public engine::Component {
public:
    bool audi = true;
    engine::Ref<engine::UIImage> i;

    void start() override;
    void active();
};

}  // namespace atlas
