/*
 * Runs an event's bindings, each dispatched separately through the registry of its target's scene,
 * then its listeners, which run even when every binding was skipped.
 */
#include "engine/binding.hpp"

#include "engine/context.hpp"
#include "engine/registry.hpp"
#include "engine/scene.hpp"

namespace engine {

void Event::invoke(const CallArg& dynamic_arg) const {
    for (const Binding& b : bindings) {
        GameObject* target = b.target.get();
        if (!target) continue;
        Scene& scene = target->scene();
        const Registry* reg = scene.context() ? scene.context()->registry : nullptr;
        if (!reg) continue;
        // A binding with no argument of its own passes on the caller's.
        const CallArg& arg = std::holds_alternative<std::monostate>(b.arg) ? dynamic_arg : b.arg;
        scene.dispatch(b.method.c_str(), nullptr, [&] { reg->call(*target, b.kind, b.method, arg); });
    }
    for (auto& l : listeners) l();
}

}  // namespace engine
