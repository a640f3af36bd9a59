// The quick JSON reader gives the tree nlohmann's parser gives, value for value and type for
// type, or refuses the text so that nlohmann's parser reads it and names the fault.
#include <gtest/gtest.h>

#include <string>

#include "engine/io/json_text.hpp"

using nlohmann::json;

namespace {

// The same values with the same types all the way down (nlohmann's == takes 1 and 1u and 1.0
// as equal; the scene loader does not).
bool same_tree(const json& a, const json& b) {
    if (a.type() != b.type() || a.size() != b.size()) return false;
    if (a.is_object()) {
        for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib)
            if (ia.key() != ib.key() || !same_tree(*ia, *ib)) return false;
        return true;
    }
    if (a.is_array()) {
        for (size_t i = 0; i < a.size(); ++i)
            if (!same_tree(a[i], b[i])) return false;
        return true;
    }
    return a.dump() == b.dump();
}

std::string nested_lists(int depth) { return std::string(size_t(depth), '[') + std::string(size_t(depth), ']'); }

constexpr int kDepth = 2200;

}  // namespace

TEST(QuickJson, ReadsTheTreeNlohmannReads) {
    const std::string texts[] = {
        R"({"name": "Femur", "active": false, "nothing": null, "position": [0.1, -2, 3e2],
            "children": [{"name": "a", "children": []}, {}], "text": "caf\u00e9 \ud83d\ude00 tab\tend"})",
        R"({"unsigned": 18446744073709551615, "lowest": -9223372036854775808, "zero": 0, "tiny": 1e-400,
            "whole float": 1.0, "minus zero": -0.0, "exponent": 1E5})",
        R"({"b": 1, "a": 2, "b": 3})",  // a key given twice keeps its last value
        R"("a\u0000b")",
        "[]",
        "  7  ",
        nested_lists(kDepth),
    };
    for (const std::string& text : texts) {
        auto quick = engine::read_json_quickly(text, kDepth);
        ASSERT_TRUE(quick) << text.substr(0, 80);
        EXPECT_TRUE(same_tree(*quick, json::parse(text))) << text.substr(0, 80) << "\n" << quick->dump();
    }
}

TEST(QuickJson, RefusesWhatItCannotReadAlike) {
    const std::string texts[] = {
        "",
        "{\"a\": 1,}",
        "{} {}",
        "[1 2]",
        "[1e400]",
        "[18446744073709551616]",  // nlohmann reads it as a float
        "[-9223372036854775809]",
        R"(["\udc00"])",
        R"(["\ud800"])",
        "[\"\xc3\x28\"]",
        "\xEF\xBB\xBF{}",  // nlohmann skips the byte order mark
        "[\"line\nbreak\"]",
        nested_lists(kDepth + 1),
    };
    for (const std::string& text : texts) EXPECT_FALSE(engine::read_json_quickly(text, kDepth)) << text;
}
