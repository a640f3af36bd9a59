// Calls from the organ views into the main view menu and the name search, by kind name
// through the registry, so that the organ views build beside those components.
#pragma once

#include "engine/component.hpp"

namespace atlas::main_view {

// `click` of the view menu button `viewscript` on "Canvas".
void click(const engine::Component& from);
// `change` of the name search `bo` on "Search", given the view anchor.
void change_search(const engine::Component& from, engine::GameObject& anchor);

}  // namespace atlas::main_view
