// Registers every component kind of the atlas with the scene-file registry.
#pragma once

#include "engine/registry.hpp"

namespace atlas {

void register_kinds(engine::Registry& r);

// One registration function per subsystem or topic, each in its folder's kinds*.cpp.
void register_selection_kinds(engine::Registry& r);
void register_touch_kinds(engine::Registry& r);
void register_camera_kinds(engine::Registry& r);
void register_views_kinds(engine::Registry& r);
void register_language_kinds(engine::Registry& r);
// Loading, the introduction and the exit panel (atlas/app/kinds_app.cpp).
void register_app_kinds(engine::Registry& r);
// The animation panel, help and the page scroller (atlas/views/kinds_animation_help.cpp).
void register_animation_help_kinds(engine::Registry& r);
void register_organ_views_kinds(engine::Registry& r);
void register_brain_choice_kinds(engine::Registry& r);
void register_menus_kinds(engine::Registry& r);
void register_model_choice_kinds(engine::Registry& r);
void register_speech_kinds(engine::Registry& r);
void register_search_kinds(engine::Registry& r);
void register_drawing_kinds(engine::Registry& r);
void register_hint_kinds(engine::Registry& r);

}  // namespace atlas
