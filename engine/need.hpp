// The system's failure rule in one place: a lookup that finds nothing, or a component that is
// missing, ends the handler at that step; what the handler did before stays done and nothing is
// reported to the user. `need...` throws Miss; the scene's dispatcher (every engine-driven call
// and every control click) catches it and writes one debug line to the log.
#pragma once

#include <string>
#include <string_view>

#include "engine/object.hpp"

namespace engine {

struct Miss {
    std::string what;
};

[[noreturn]] void miss(std::string what);

// The component of kind T on `obj`; ends the handler when obj is null or lacks one.
template <class T>
T& need_component(GameObject* obj) {
    if (!obj) miss("no object");
    if (T* t = obj->get_component<T>()) return *t;
    miss("object '" + obj->name() + "' has no such component");
}

// The target of a scene link; ends the handler when the link is empty or its target is gone.
template <class T>
T& need(const Ref<T>& ref) {
    if (T* t = ref.get()) return *t;
    miss("empty link");
}

// The component of kind T on a linked object.
template <class T>
T& need_component(const Ref<GameObject>& ref) {
    return need_component<T>(ref.get());
}

// Element i of an array; ends the handler when out of range.
template <class Vec>
auto& need_at(Vec& v, size_t i) {
    if (i >= v.size()) miss("index " + std::to_string(i) + " out of range");
    return v[i];
}

}  // namespace engine
