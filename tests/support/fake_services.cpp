/*
 * Points the context at World's own fakes and registry, so the context must not be used after its
 * World is gone.
 */
#include "tests/support/fake_services.hpp"

namespace fakes {

World::World() {
    engine::register_engine_kinds(registry);
    context.preferences = &preferences;
    context.speech = &speech;
    context.capture = &capture;
    context.share = &share;
    context.system = &system;
    context.registry = &registry;
    context.content_roots = {FABRICA_SOURCE_DIR "/content", FABRICA_BINARY_DIR "/content"};
}

}  // namespace fakes
