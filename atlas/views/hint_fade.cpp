/*
 * Fades the hint out once two goals are met. start() records the orbit angles, update() latches
 * turned and selected, and only with both set does the fade clock run, ending in the object's
 * deactivation.
 */
#include "atlas/views/hint_fade.hpp"

#include <algorithm>
#include <cmath>

#include "engine/object.hpp"
#include "engine/time.hpp"

namespace atlas {

void hint_fade::start() {
    if (SmoothOrbitCam* o = orbit.get()) {
        start_x_ = o->rotationXAxis;
        start_y_ = o->rotationYAxis;
    }
}

void hint_fade::update() {
    // Both angle changes count together: 2 and 1.5 degrees make 3.5, past the default 3. Turning
    // back does not clear the flag.
    if (SmoothOrbitCam* o = orbit.get(); o && !turned)
        turned = std::fabs(o->rotationXAxis - start_x_) + std::fabs(o->rotationYAxis - start_y_) > turn_degrees;
    if (kmain* k = game.get(); k && !selected) selected = !k->objectname.empty();
    if (!(turned && selected)) return;
    auto* group = game_object().get_component<engine::CanvasGroup>();
    if (!group) return;
    if (fading_ < 0) fading_ = 0;
    fading_ += time().delta_time;
    // With a 0.6 second fade, 0.15 elapsed gives alpha 0.75. The lower bound on seconds prevents a
    // division by zero.
    group->alpha = std::clamp(1 - fading_ / std::max(seconds, 1e-3f), 0.0f, 1.0f);
    if (group->alpha <= 0) game_object().set_active(false);
}

}  // namespace atlas
