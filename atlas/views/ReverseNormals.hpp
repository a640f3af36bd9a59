// Turns its object's mesh inside out at creation, so that it is seen from inside.
#pragma once

#include "engine/component.hpp"

namespace atlas {

class ReverseNormals : public engine::Component {
public:
    void start() override;
};

}  // namespace atlas
