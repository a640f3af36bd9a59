/*
 * Both calls reach the registry through the calling component's scene, and a scene without a
 * context, or a context without a registry, ends in engine::miss. The target object is looked up
 * by name on each call.
 */
#include "atlas/views/main_view_calls.hpp"

#include "atlas/scene/names.hpp"
#include "engine/context.hpp"
#include "engine/registry.hpp"
#include "engine/scene.hpp"

namespace atlas::main_view {

namespace {

const engine::Registry& registry(const engine::Component& c) {
    const engine::Context* ctx = c.scene().context();
    if (!ctx || !ctx->registry) engine::miss("no component registry");
    return *ctx->registry;
}

}  // namespace

void click(const engine::Component& from) {
    registry(from).call(from.need_object(names::Canvas), "viewscript", "click", {});
}

// Passes on the anchor's name, not the object itself.
void change_search(const engine::Component& from, engine::GameObject& anchor) {
    registry(from).call(from.need_object(names::Search), "bo", "change", anchor.name());
}

}  // namespace atlas::main_view
