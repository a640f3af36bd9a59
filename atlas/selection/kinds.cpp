#include "atlas/kinds.hpp"

namespace atlas {

void register_selection_kinds(engine::Registry&) {}

}  // namespace atlas
