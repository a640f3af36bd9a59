#include "atlas/kinds.hpp"

namespace atlas {

void register_language_kinds(engine::Registry&) {}

}  // namespace atlas
