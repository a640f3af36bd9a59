// The reproductive organs of both sexes, the urethra of each, and the breasts, drawn like every
// other shape in the male body's frame; the female ones are moved into the female body by its
// proportions (tools/anatomy_gen/proportions.hpp) like the rest of that body.
#pragma once

#include <vector>

#include "tools/anatomy_gen/body.hpp"

namespace anatomy {

std::vector<Recipe> reproductive_recipes();

}  // namespace anatomy
