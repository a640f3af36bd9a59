#include "engine/io/json_text.hpp"

#ifdef FABRICA_SIMDJSON
#include <simdjson.h>

#include <vector>
#endif

namespace engine {

#ifdef FABRICA_SIMDJSON

namespace {

using nlohmann::json;
namespace dom = simdjson::dom;

// A value of the parsed document; lists and objects are filled from a stack rather than by
// recursion, so that deep nesting costs no call stack.
void assign_scalar(const dom::element& e, json& out) {
    switch (e.type()) {
        case dom::element_type::INT64: {
            // nlohmann keeps whole numbers of zero and above as unsigned.
            const int64_t v = int64_t(e);
            if (v >= 0)
                out = uint64_t(v);
            else
                out = v;
            break;
        }
        case dom::element_type::UINT64: out = uint64_t(e); break;
        case dom::element_type::DOUBLE: out = double(e); break;
        case dom::element_type::STRING: out = std::string(std::string_view(e)); break;
        case dom::element_type::BOOL: out = bool(e); break;
        case dom::element_type::NULL_VALUE: out = nullptr; break;
        default: break;
    }
}

json to_tree(const dom::element& root) {
    struct Open {
        json* out;
        dom::array::iterator a, a_end;
        dom::object::iterator o, o_end;
        bool is_array;
    };
    std::vector<Open> stack;
    json tree;
    auto open = [&](const dom::element& e, json& out) {
        if (e.type() == dom::element_type::ARRAY) {
            const dom::array a(e);
            out = json::array();
            out.get_ref<json::array_t&>().reserve(a.size());
            stack.push_back({&out, a.begin(), a.end(), {}, {}, true});
        } else if (e.type() == dom::element_type::OBJECT) {
            const dom::object o(e);
            out = json::object();
            stack.push_back({&out, {}, {}, o.begin(), o.end(), false});
        } else {
            assign_scalar(e, out);
        }
    };
    open(root, tree);
    while (!stack.empty()) {
        Open& top = stack.back();
        if (top.is_array) {
            if (top.a == top.a_end) {
                stack.pop_back();
                continue;
            }
            const dom::element e = *top.a;
            ++top.a;
            auto& items = top.out->get_ref<json::array_t&>();
            items.emplace_back();
            open(e, items.back());  // may grow the stack, so `top` is not used after it
        } else {
            if (top.o == top.o_end) {
                stack.pop_back();
                continue;
            }
            const dom::key_value_pair field = *top.o;
            ++top.o;
            // A key given twice keeps its last value, as in nlohmann's own reading.
            json& slot = top.out->get_ref<json::object_t&>()[std::string(field.key)];
            slot = json();
            open(field.value, slot);
        }
    }
    return tree;
}

}  // namespace

std::optional<nlohmann::json> read_json_quickly(const std::string& text, int max_depth) {
    dom::parser parser;
    if (parser.allocate(text.size(), size_t(max_depth)) != simdjson::SUCCESS) return std::nullopt;
    dom::element root;
    if (parser.parse(text.data(), text.size()).get(root) != simdjson::SUCCESS) return std::nullopt;
    return to_tree(root);
}

#else

std::optional<nlohmann::json> read_json_quickly(const std::string&, int) { return std::nullopt; }

#endif

}  // namespace engine
