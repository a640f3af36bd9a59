// Settings fixed when the program is built (program/CMakeLists.txt): the outside links.
#pragma once

#include "engine/context.hpp"

namespace program {

// Adds the build's settings to the context, keeping any it holds already.
void add_build_settings(engine::Context& ctx);

}  // namespace program
