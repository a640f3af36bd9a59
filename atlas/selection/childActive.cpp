/*
 * Switches a stored list of objects on or off together, with one variant that also triggers the
 * view change.
 */
#include "atlas/selection/childActive.hpp"

#include "atlas/camera/SmoothOrbitViewchanger.hpp"
#include "engine/log.hpp"

namespace atlas {

void childActive::Activechild() {
    // Loops over a temporary list, so a change to Childgameobject during set_active does not
    // disturb the loop. The children are active before onclick runs.
    for (auto& r : Parts(Childgameobject)) engine::need(r).set_active(true);
    engine::need_component<SmoothOrbitViewchanger>(&game_object()).onclick();
}

void childActive::DeActivechild() {
    for (auto& r : Parts(Childgameobject)) engine::need(r).set_active(false);
}

void childActive::Activeall() {
    engine::log::info("ok in fadechild");
    for (auto& r : Parts(Childgameobject)) engine::need(r).set_active(true);
}

}  // namespace atlas
