/*
 * Fills one registry by passing it to each subsystem's registration function in turn; the kinds of
 * a new subsystem get in this way only once its call is added here.
 */
#include "atlas/kinds.hpp"

namespace atlas {

void register_kinds(engine::Registry& r) {
    register_selection_kinds(r);
    register_touch_kinds(r);
    register_camera_kinds(r);
    register_views_kinds(r);
    register_language_kinds(r);
    register_app_kinds(r);
    register_animation_help_kinds(r);
    register_organ_views_kinds(r);
    register_brain_choice_kinds(r);
    register_menus_kinds(r);
    register_model_choice_kinds(r);
    register_speech_kinds(r);
    register_search_kinds(r);
    register_drawing_kinds(r);
    register_hint_kinds(r);
}

}  // namespace atlas
