// Calls into a component known only by its kind's name, through the scene-file registry. Used
// where this build may not hold that kind yet: a kind that is not registered, an object that
// is not present or lacks the component, or a method the kind does not offer ends the handler
// at that step, like any other failed lookup.
#pragma once

#include <string>
#include <string_view>

#include "engine/binding.hpp"
#include "engine/component.hpp"

namespace atlas {

void call_by_kind(const engine::Component& from, std::string_view object, const std::string& kind,
                  const std::string& method, const engine::CallArg& arg = {});

}  // namespace atlas
