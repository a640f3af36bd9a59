// How a field's value is read from a scene file and shown as text. References are by path:
// an object is named by its full path from the root ("Canvas/Panel/Objectname"); a component
// link names the object that bears it (the first component of the field's kind is taken);
// materials, meshes and textures are named by their entry in the file's assets.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/animator.hpp"
#include "engine/binding.hpp"
#include "engine/math.hpp"
#include "engine/object.hpp"
#include "engine/render.hpp"
#include "engine/ui/widgets.hpp"

namespace engine {

// A bad value; the loader adds the file, object and field to the message.
struct FieldError {
    std::string message;
};

class LoadContext {
public:
    virtual ~LoadContext() = default;
    virtual std::shared_ptr<GameObject> object(const std::string& path) = 0;
    virtual MaterialPtr material(const std::string& name) = 0;
    virtual MeshPtr mesh(const std::string& name) = 0;
    virtual TexturePtr texture(const std::string& name) = 0;
    // Checks that `kind` and `method` exist, for control bindings.
    virtual void check_method(const std::string& kind, const std::string& method) = 0;
};

std::string json_type_name(const nlohmann::json& j);
[[noreturn]] void wrong_type(const char* expected, const nlohmann::json& j);
// Numbers of the file as the engine holds them: a value that does not fit is refused, never
// wrapped or rounded to infinity. `what` names the expected value in the message.
float read_float(const nlohmann::json& j, const char* what = "a number");
int read_int(const nlohmann::json& j, const char* what = "an integer");
// The most items a list field may hold.
constexpr size_t kMaxListItems = 100000;
std::string show_string(const std::string& s);
std::string show_object(const GameObject* o);

template <class T, class = void>
struct FieldCodec;

template <>
struct FieldCodec<bool> {
    static void read(const nlohmann::json& j, bool& v, LoadContext&) {
        if (!j.is_boolean()) wrong_type("a boolean", j);
        v = j.get<bool>();
    }
    static std::string show(bool v) { return v ? "true" : "false"; }
};

template <>
struct FieldCodec<int> {
    static void read(const nlohmann::json& j, int& v, LoadContext&) { v = read_int(j); }
    static std::string show(int v) { return std::to_string(v); }
};

template <>
struct FieldCodec<float> {
    static void read(const nlohmann::json& j, float& v, LoadContext&) { v = read_float(j); }
    static std::string show(float v);
};

template <>
struct FieldCodec<std::string> {
    static void read(const nlohmann::json& j, std::string& v, LoadContext&) {
        if (!j.is_string()) wrong_type("a string", j);
        v = j.get<std::string>();
    }
    static std::string show(const std::string& v) { return show_string(v); }
};

void read_floats(const nlohmann::json& j, float* out, int n, const char* what);

template <>
struct FieldCodec<Vec2> {
    static void read(const nlohmann::json& j, Vec2& v, LoadContext&) { read_floats(j, &v.x, 2, "a list of 2 numbers"); }
    static std::string show(Vec2 v) { return to_string(v); }
};
template <>
struct FieldCodec<Vec3> {
    static void read(const nlohmann::json& j, Vec3& v, LoadContext&) { read_floats(j, &v.x, 3, "a list of 3 numbers"); }
    static std::string show(Vec3 v) { return to_string(v); }
};
// Colours: [r, g, b] or [r, g, b, a] on the 0-to-1 scale.
template <>
struct FieldCodec<Color> {
    static void read(const nlohmann::json& j, Color& v, LoadContext&);
    static std::string show(const Color& c) { return to_string(c); }
};
template <>
struct FieldCodec<TextAlign> {
    static void read(const nlohmann::json& j, TextAlign& v, LoadContext&);
    static std::string show(TextAlign a);
};

// A value that may be left unset (null): a setting that, unset, keeps what another part has.
template <class T>
struct FieldCodec<std::optional<T>> {
    static void read(const nlohmann::json& j, std::optional<T>& v, LoadContext& ctx) {
        if (j.is_null()) {
            v.reset();
            return;
        }
        T value{};
        FieldCodec<T>::read(j, value, ctx);
        v = value;
    }
    static std::string show(const std::optional<T>& v) { return v ? FieldCodec<T>::show(*v) : "none"; }
};

template <>
struct FieldCodec<Ref<GameObject>> {
    static void read(const nlohmann::json& j, Ref<GameObject>& v, LoadContext& ctx) {
        if (j.is_null()) {
            v = {};
            return;
        }
        if (!j.is_string()) wrong_type("an object path", j);
        v = Ref<GameObject>(ctx.object(j.get<std::string>()));
    }
    static std::string show(const Ref<GameObject>& v) { return show_object(v.get()); }
};

// A link to a component: the object's path; the object must bear a component of that kind.
template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static void read(const nlohmann::json& j, Ref<T>& v, LoadContext& ctx) {
        if (j.is_null()) {
            v = {};
            return;
        }
        if (!j.is_string()) wrong_type("an object path", j);
        auto o = ctx.object(j.get<std::string>());
        auto c = o->get_component_shared<T>();
        if (!c) throw FieldError{"object '" + j.get<std::string>() + "' has no component of the linked kind"};
        v = Ref<T>(c);
    }
    static std::string show(const Ref<T>& v) { return v ? show_object(&v->game_object()) : "none"; }
};

template <>
struct FieldCodec<MaterialPtr> {
    static void read(const nlohmann::json& j, MaterialPtr& v, LoadContext& ctx) {
        if (j.is_null()) {
            v = nullptr;
            return;
        }
        if (!j.is_string()) wrong_type("a material name", j);
        v = ctx.material(j.get<std::string>());
    }
    static std::string show(const MaterialPtr& m) { return m ? show_string(m->name) : "none"; }
};
template <>
struct FieldCodec<MeshPtr> {
    static void read(const nlohmann::json& j, MeshPtr& v, LoadContext& ctx) {
        if (j.is_null()) {
            v = nullptr;
            return;
        }
        if (!j.is_string()) wrong_type("a mesh name", j);
        v = ctx.mesh(j.get<std::string>());
    }
    static std::string show(const MeshPtr& m) { return m ? show_string(m->name) : "none"; }
};
template <>
struct FieldCodec<TexturePtr> {
    static void read(const nlohmann::json& j, TexturePtr& v, LoadContext& ctx) {
        if (j.is_null()) {
            v = nullptr;
            return;
        }
        if (!j.is_string()) wrong_type("a texture name", j);
        v = ctx.texture(j.get<std::string>());
    }
    static std::string show(const TexturePtr& t) { return t ? show_string(t->name) : "none"; }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void read(const nlohmann::json& j, std::vector<T>& v, LoadContext& ctx) {
        if (!j.is_array()) wrong_type("a list", j);
        if (j.size() > kMaxListItems)
            throw FieldError{"a list of " + std::to_string(j.size()) + " items, more than the " +
                             std::to_string(kMaxListItems) + " a field may hold"};
        v.clear();
        v.reserve(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            T item{};
            try {
                FieldCodec<T>::read(j[i], item, ctx);
            } catch (FieldError& e) {
                e.message = "item " + std::to_string(i) + ": " + e.message;
                throw;
            }
            v.push_back(std::move(item));
        }
    }
    static std::string show(const std::vector<T>& v) {
        std::string s = "[";
        for (size_t i = 0; i < v.size(); ++i) s += (i ? ", " : "") + FieldCodec<T>::show(v[i]);
        return s + "]";
    }
};

template <>
struct FieldCodec<std::map<std::string, bool>> {
    static void read(const nlohmann::json& j, std::map<std::string, bool>& v, LoadContext& ctx);
    static std::string show(const std::map<std::string, bool>& v);
};

// A control event: a list of {"target": PATH, "kind": KIND, "method": NAME, "arg": VALUE}.
template <>
struct FieldCodec<Event> {
    static void read(const nlohmann::json& j, Event& v, LoadContext& ctx);
    static std::string show(const Event& e);
};

// An animation slide: {"parameter": NAME, "when_true": [x, y(, z)], "when_false": [...], "seconds": S}.
template <>
struct FieldCodec<Slide> {
    static void read(const nlohmann::json& j, Slide& v, LoadContext& ctx);
    static std::string show(const Slide& s);
};

}  // namespace engine
