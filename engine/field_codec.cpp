/*
 * Turns the JSON values of a scene file into engine fields and shows fields as text. The readers
 * check a value's type and range before they convert it, and throw a FieldError that says what was
 * expected and what was found. Compound readers build on read_float and read_int, and event calls
 * also use the load context to resolve their targets and check their methods.
 */
#include "engine/field_codec.hpp"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>

namespace engine {

std::string json_type_name(const nlohmann::json& j) {
    if (j.is_null()) return "null";
    if (j.is_boolean()) return "a boolean";
    // Asked before is_number, which is true for integers as well.
    if (j.is_number_integer()) return "an integer";
    if (j.is_number()) return "a number";
    if (j.is_string()) return "a string";
    if (j.is_array()) return j.size() == 1 ? "a list of 1 item" : "a list of " + std::to_string(j.size()) + " items";
    return "an object";
}

void wrong_type(const char* expected, const nlohmann::json& j) {
    throw FieldError{std::string("expected ") + expected + ", found " + json_type_name(j)};
}

float read_float(const nlohmann::json& j, const char* what) {
    if (!j.is_number()) wrong_type(what, j);
    double d = j.get<double>();
    // The range is checked while the value is still a double, since converting one beyond the
    // float range is undefined. 1e39 is refused here.
    if (!std::isfinite(d) || std::fabs(d) > double(FLT_MAX)) {
        char b[64];
        std::snprintf(b, sizeof b, "%g", d);
        throw FieldError{std::string("the number ") + b + " is out of range (at most 3.4e38 either way)"};
    }
    return float(d);
}

int read_int(const nlohmann::json& j, const char* what) {
    if (!j.is_number_integer()) wrong_type(what, j);
    // The library stores large positive integers as unsigned. Read as signed, 18446744073709551615
    // would become -1 and pass, so each kind is compared in its own type. A number written as 2.0
    // is no integer and is refused above.
    bool fits = j.is_number_unsigned() ? j.get<uint64_t>() <= uint64_t(INT_MAX)
                                       : j.get<int64_t>() >= INT_MIN && j.get<int64_t>() <= INT_MAX;
    if (!fits) throw FieldError{"the integer " + j.dump() + " is out of range (at most 2147483647 either way)"};
    return j.get<int>();
}

std::string show_string(const std::string& s) { return "\"" + s + "\""; }
std::string show_object(const GameObject* o) { return o ? show_string(o->path()) : "none"; }

std::string FieldCodec<float>::show(float v) {
    char b[32];
    std::snprintf(b, sizeof b, "%g", v);
    return b;
}

// Fills n floats in a row from `out`. The vector codecs pass the address of x, so y and z must
// follow it directly in memory. Numbers before a bad item have already been written when the error
// is thrown.
void read_floats(const nlohmann::json& j, float* out, int n, const char* what) {
    if (!j.is_array() || int(j.size()) != n) wrong_type(what, j);
    for (int i = 0; i < n; ++i) {
        if (!j[i].is_number()) wrong_type(what, j);
        out[i] = read_float(j[i], what);
    }
}

void FieldCodec<Color>::read(const nlohmann::json& j, Color& v, LoadContext&) {
    const char* what = "a colour [r, g, b] or [r, g, b, a]";
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) wrong_type(what, j);
    // Alpha starts at 1, so [0.2, 0.4, 0.6] gives an opaque colour. The target is assigned only
    // once all the numbers have been read.
    float c[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) wrong_type(what, j);
        c[i] = read_float(j[i], what);
    }
    v = {c[0], c[1], c[2], c[3]};
}

// The index of a name is cast to TextAlign and back, so the order here must match the enum's
// values, and the loop bound in the reader must match the number of names.
static const char* kAlignNames[] = {"upper_left",   "upper_center", "upper_right",  "middle_left", "middle_center",
                                    "middle_right", "lower_left",   "lower_center", "lower_right"};

void FieldCodec<TextAlign>::read(const nlohmann::json& j, TextAlign& v, LoadContext&) {
    if (j.is_string())
        for (int i = 0; i < 9; ++i)
            if (j.get<std::string>() == kAlignNames[i]) {
                v = TextAlign(i);
                return;
            }
    // Reached by an unknown name as well as by a value that is no string.
    wrong_type("an alignment such as \"middle_center\"", j);
}
std::string FieldCodec<TextAlign>::show(TextAlign a) { return kAlignNames[int(a)]; }

void FieldCodec<std::map<std::string, bool>>::read(const nlohmann::json& j, std::map<std::string, bool>& v,
                                                   LoadContext&) {
    if (!j.is_object()) wrong_type("an object of booleans", j);
    // The file's entries replace the old ones; nothing is merged.
    v.clear();
    for (auto& [k, b] : j.items()) {
        if (!b.is_boolean()) throw FieldError{"'" + k + "': expected a boolean, found " + json_type_name(b)};
        v[k] = b.get<bool>();
    }
}
std::string FieldCodec<std::map<std::string, bool>>::show(const std::map<std::string, bool>& v) {
    std::string s = "{";
    bool first = true;
    for (auto& [k, b] : v) {
        s += (first ? "" : ", ") + k + ": " + (b ? "true" : "false");
        first = false;
    }
    return s + "}";
}

static CallArg read_arg(const nlohmann::json& a) {
    if (a.is_null()) return {};
    if (a.is_boolean()) return a.get<bool>();
    // Integers come before general numbers, so 3 stays an int while 3.0 becomes a float.
    if (a.is_number_integer()) return read_int(a);
    if (a.is_number()) return read_float(a);
    if (a.is_string()) return a.get<std::string>();
    wrong_type("a boolean, number or string argument", a);
}

void FieldCodec<Event>::read(const nlohmann::json& j, Event& v, LoadContext& ctx) {
    if (!j.is_array()) wrong_type("a list of calls", j);
    if (j.size() > kMaxListItems) throw FieldError{"a list of " + std::to_string(j.size()) + " calls, too many"};
    // Earlier bindings are dropped first; if a later call turns out bad, the ones read before it
    // stay in the list.
    v.bindings.clear();
    for (size_t i = 0; i < j.size(); ++i) {
        const auto& c = j[i];
        std::string at = "call " + std::to_string(i) + ": ";
        // All three keys must be known to exist before they are read below, because indexing a
        // constant JSON object with a missing key is undefined.
        if (!c.is_object() || !c.contains("target") || !c.contains("kind") || !c.contains("method"))
            throw FieldError{at + "expected {\"target\", \"kind\", \"method\"}"};
        for (auto& [k, _] : c.items())
            if (k != "target" && k != "kind" && k != "method" && k != "arg")
                throw FieldError{at + "unknown key '" + k + "'"};
        if (!c["target"].is_string() || !c["kind"].is_string() || !c["method"].is_string())
            throw FieldError{at + "target, kind and method must be strings"};
        Binding b;
        // The path is resolved while loading, so the binding holds a reference to the object and
        // not its name.
        b.target = Ref<GameObject>(ctx.object(c["target"].get<std::string>()));
        b.kind = c["kind"].get<std::string>();
        b.method = c["method"].get<std::string>();
        ctx.check_method(b.kind, b.method);
        if (c.contains("arg")) b.arg = read_arg(c["arg"]);
        v.bindings.push_back(std::move(b));
    }
}

// Gives text such as ["Canvas/Panel" kmain.open], with none in place of an empty target.
std::string FieldCodec<Event>::show(const Event& e) {
    std::string s = "[";
    for (size_t i = 0; i < e.bindings.size(); ++i) {
        auto& b = e.bindings[i];
        s += (i ? ", " : "") + show_object(b.target.get()) + " " + b.kind + "." + b.method;
    }
    return s + "]";
}

void FieldCodec<Slide>::read(const nlohmann::json& j, Slide& v, LoadContext&) {
    if (!j.is_object() || !j.contains("parameter") || !j["parameter"].is_string())
        throw FieldError{"expected {\"parameter\", \"when_true\", \"when_false\", \"seconds\"}"};
    v.parameter = j["parameter"].get<std::string>();
    auto pos = [](const nlohmann::json& p, Vec3& out) {
        if (!p.is_array() || (p.size() != 2 && p.size() != 3)) wrong_type("a position [x, y] or [x, y, z]", p);
        // z stays 0 when only two numbers are given: [3, 4] becomes (3, 4, 0).
        float f[3] = {0, 0, 0};
        for (size_t i = 0; i < p.size(); ++i) {
            if (!p[i].is_number()) wrong_type("a position [x, y] or [x, y, z]", p);
            f[i] = read_float(p[i]);
        }
        out = {f[0], f[1], f[2]};
    };
    if (!j.contains("when_true") || !j.contains("when_false"))
        throw FieldError{"a slide needs when_true and when_false"};
    pos(j["when_true"], v.when_true);
    pos(j["when_false"], v.when_false);
    // Without "seconds" the slide keeps the duration it came in with.
    if (j.contains("seconds")) {
        v.seconds = read_float(j["seconds"], "a number of seconds");
    }
}

std::string FieldCodec<Slide>::show(const Slide& s) {
    return "{" + s.parameter + ": " + to_string(s.when_true) + " / " + to_string(s.when_false) + "}";
}

}  // namespace engine
