/*
 * Wires a context to the services and registry held beside it, so a copied World would still point
 * into the original.
 */
#include "fuzz/targets/world.hpp"

#include "atlas/kinds.hpp"

namespace fuzz {

World::World() {
    engine::register_engine_kinds(registry);
    atlas::register_kinds(registry);
    context.preferences = &preferences;
    context.speech = &speech;
    context.capture = &capture;
    context.share = &share;
    context.system = &system;
    context.registry = &registry;
    context.content_roots = {FABRICA_SOURCE_DIR "/content"};
}

World& world() {
    // Preferences stored during one input remain for the next.
    static World w;
    return w;
}

}  // namespace fuzz
