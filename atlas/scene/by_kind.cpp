/*
 * Finds the target object by name, then has the registry run a method chosen by kind and method
 * strings, so the caller needs no C++ type for the component.
 */
#include "atlas/scene/by_kind.hpp"

#include "engine/context.hpp"
#include "engine/registry.hpp"
#include "engine/scene.hpp"

namespace atlas {

void call_by_kind(const engine::Component& from, std::string_view object, const std::string& kind,
                  const std::string& method, const engine::CallArg& arg) {
    engine::GameObject& target = from.need_object(object);
    engine::Context* ctx = from.scene().context();
    if (!ctx || !ctx->registry) engine::miss("no registry to find kind '" + kind + "'");
    ctx->registry->call(target, kind, method, arg);
}

}  // namespace atlas
