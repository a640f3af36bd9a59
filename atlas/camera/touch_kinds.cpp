#include "atlas/kinds.hpp"

namespace atlas {

void register_touch_kinds(engine::Registry&) {}

}  // namespace atlas
