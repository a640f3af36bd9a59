// A persistent call that a scene file binds to a control event: "call METHOD of the KIND on
// OBJECT, with ARG". Methods are those the registry lists for the kind.
#pragma once

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "engine/object.hpp"

namespace engine {

using CallArg = std::variant<std::monostate, bool, int, float, std::string>;

struct Binding {
    Ref<GameObject> target;
    std::string kind;
    std::string method;
    CallArg arg;
};

// An event as controls raise it: persistent calls from the scene, then listeners added in code.
class Event {
public:
    std::vector<Binding> bindings;
    std::vector<std::function<void()>> listeners;
    // Each call runs under the failure rule on its own: a failed lookup ends that call only.
    void invoke(const CallArg& dynamic_arg = {}) const;
    void add_listener(std::function<void()> f) { listeners.push_back(std::move(f)); }
};

}  // namespace engine
