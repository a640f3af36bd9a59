// Component kinds by name: how to make one, its fields (read from scene files, shown by the
// runner) and the methods a control may call. One registration per kind is all there is:
//
//   r.kind<kmain>("kmain")
//       .field("smothzoom", &kmain::smothzoom)
//       .field("Brain", &kmain::Brain)
//       .method("hide", &kmain::hide);
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/binding.hpp"
#include "engine/component.hpp"
#include "engine/field_codec.hpp"

namespace engine {

struct FieldInfo {
    std::string name;
    std::function<void(Component&, const nlohmann::json&, LoadContext&)> read;
    std::function<std::string(const Component&)> show;
};

struct MethodInfo {
    std::string name;
    std::function<void(Component&, const CallArg&)> call;
};

struct KindInfo {
    std::string name;
    std::function<std::shared_ptr<Component>()> make;
    std::function<Component*(GameObject&)> fetch;  // the first component of this kind
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    const FieldInfo* field(const std::string& n) const;
    const MethodInfo* method(const std::string& n) const;
};

template <class T>
class KindBuilder {
public:
    explicit KindBuilder(KindInfo& k) : k_(k) {}

    template <class F, class C>
    KindBuilder& field(std::string name, F C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the field must belong to the kind");
        FieldInfo f;
        f.name = std::move(name);
        f.read = [member](Component& c, const nlohmann::json& j, LoadContext& ctx) {
            FieldCodec<F>::read(j, static_cast<T&>(c).*member, ctx);
        };
        f.show = [member](const Component& c) { return FieldCodec<F>::show(static_cast<const T&>(c).*member); };
        k_.fields.push_back(std::move(f));
        return *this;
    }

    // A field kept behind accessors (for example a value that must stay in range).
    template <class F>
    KindBuilder& property(std::string name, std::function<F(const T&)> get, std::function<void(T&, F)> set) {
        FieldInfo f;
        f.name = std::move(name);
        f.read = [set](Component& c, const nlohmann::json& j, LoadContext& ctx) {
            F v{};
            FieldCodec<F>::read(j, v, ctx);
            set(static_cast<T&>(c), v);
        };
        f.show = [get](const Component& c) { return FieldCodec<F>::show(get(static_cast<const T&>(c))); };
        k_.fields.push_back(std::move(f));
        return *this;
    }

    KindBuilder& method(std::string name, void (T::*fn)()) {
        k_.methods.push_back({name, [fn](Component& c, const CallArg&) { (static_cast<T&>(c).*fn)(); }});
        return *this;
    }
    template <class A>
    KindBuilder& method(std::string name, void (T::*fn)(A)) {
        using Arg = std::remove_cvref_t<A>;
        k_.methods.push_back(
            {name, [fn, name](Component& c, const CallArg& a) { (static_cast<T&>(c).*fn)(arg_as<Arg>(a, name)); }});
        return *this;
    }

private:
    template <class Arg>
    static Arg arg_as(const CallArg& a, const std::string& name) {
        if (auto* v = std::get_if<Arg>(&a)) return *v;
        if constexpr (std::is_same_v<Arg, float>) {
            if (auto* i = std::get_if<int>(&a)) return float(*i);
        }
        if constexpr (std::is_same_v<Arg, int>) {
            if (auto* b = std::get_if<bool>(&a)) return *b ? 1 : 0;
        }
        miss("method '" + name + "' called with an argument of the wrong type");
    }
    KindInfo& k_;
};

class Registry {
public:
    template <class T>
    KindBuilder<T> kind(std::string name) {
        auto& k = kinds_[name];
        k.name = name;
        k.make = [name] {
            auto c = std::make_shared<T>();
            c->set_kind(name);
            return std::static_pointer_cast<Component>(c);
        };
        k.fetch = [](GameObject& o) -> Component* { return o.get_component<T>(); };
        by_type_[std::type_index(typeid(T))] = name;
        return KindBuilder<T>(k);
    }
    const KindInfo* find(const std::string& name) const;
    std::vector<std::string> kind_names() const;
    // Calls a method on the first component of that kind on `target`; a missing component or
    // method ends the call under the failure rule.
    void call(GameObject& target, const std::string& kind, const std::string& method, const CallArg& arg) const;
    // The kind's name for a component, from the kinds registered.
    const KindInfo* kind_of(const Component& c) const;

private:
    std::map<std::string, KindInfo> kinds_;
    std::map<std::type_index, std::string> by_type_;
};

// The engine's own kinds: Camera, Renderer, MeshCollider, Animator and the interface elements.
void register_engine_kinds(Registry& r);

}  // namespace engine
