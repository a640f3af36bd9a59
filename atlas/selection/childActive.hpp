// The children of a parent object or a layer group, as the parent selection and the layer
// buttons see them.
#pragma once

#include "atlas/selection/kmain.hpp"
#include "engine/component.hpp"

namespace atlas {

class childActive : public engine::Component {
public:
    Parts Childgameobject;

    void Activechild();
    void DeActivechild();
    void Activeall();
};

}  // namespace atlas
