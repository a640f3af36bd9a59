#include "atlas/kinds.hpp"

namespace atlas {

void register_camera_kinds(engine::Registry&) {}

}  // namespace atlas
