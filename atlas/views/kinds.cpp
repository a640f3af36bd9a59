#include "atlas/kinds.hpp"

namespace atlas {

void register_views_kinds(engine::Registry&) {}

}  // namespace atlas
