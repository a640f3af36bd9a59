/*
 * Registers hint_fade with its references, settings and progress flags. The starting angles and
 * fade clock stay private, as start() and update() maintain them.
 */
#include "atlas/kinds.hpp"
#include "atlas/views/hint_fade.hpp"

namespace atlas {

void register_hint_kinds(engine::Registry& r) {
    r.kind<hint_fade>("hint_fade")
        .field("orbit", &hint_fade::orbit)
        .field("game", &hint_fade::game)
        .field("seconds", &hint_fade::seconds)
        .field("turn_degrees", &hint_fade::turn_degrees)
        .field("turned", &hint_fade::turned)
        .field("selected", &hint_fade::selected);
}

}  // namespace atlas
