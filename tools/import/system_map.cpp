/*
 * Loads the table that sorts parts into systems and answers lookups from it. read_system_map
 * checks the JSON while filling a local map, systems first, because the identifiers, words and
 * default are each checked against them. That check is what lets system_of return its result
 * without testing that the system exists.
 */
#include "tools/import/system_map.hpp"

#include <algorithm>
#include <cctype>
#include <fstream>

#include <nlohmann/json.hpp>

namespace import {

namespace {

// The cast matters because std::isalpha is undefined for negative values, which a plain char can
// hold for non-ASCII bytes.
bool letter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

// The word (or phrase) stands whole in the text, perhaps with a plural "s".
bool has_word(const std::string& text, const std::string& word) {
    // A hit inside a longer word does not end the search: in "tribal rib" the first "rib" fails
    // and the second matches.
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        size_t end = at + word.size();
        // Steps over one plural "s" before the boundary test, so "rib" matches "ribs" but not
        // "ribbon".
        if (end < text.size() && text[end] == 's') ++end;
        if ((at == 0 || !letter(text[at - 1])) && (end == text.size() || !letter(text[end]))) return true;
    }
    return false;
}

}  // namespace

std::string SystemMap::system_of(const std::string& id, const std::string& name) const {
    if (auto it = ids.find(id); it != ids.end()) return it->second;
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    // The first matching entry wins, so the order in the data file sets the priority: with
    // "vertebra" listed before "artery", a name holding both goes to the system of "vertebra".
    // Only the name is lowered here, so a listed word with a capital never matches.
    for (const auto& [word, system] : words)
        if (has_word(lower, word)) return system;
    return fallback;
}

bool read_system_map(const std::string& path, SystemMap& out, std::string* error) {
    auto fail = [&](const std::string& msg) {
        if (error) *error = path + ": " + msg;
        return false;
    };
    std::ifstream in(path);
    if (!in) return fail("cannot open");
    // With exceptions off, bad JSON comes back as a discarded value, tested next.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return fail("not valid JSON");
    SystemMap m;
    if (!j.contains("systems") || !j["systems"].is_object()) return fail("no \"systems\" object");
    for (auto& [name, s] : j["systems"].items()) {
        if (!s.is_object() || !s.contains("parent") || !s["parent"].is_string())
            return fail("systems." + name + ": needs a \"parent\" name");
        // A missing colour becomes a null value, which fails the array test below and gets the
        // same message as a malformed one.
        const auto& c = s.contains("colour") ? s["colour"] : nlohmann::json();
        if (!c.is_array() || c.size() != 3 || !c[0].is_number() || !c[1].is_number() || !c[2].is_number())
            return fail("systems." + name + ": \"colour\" must be [r, g, b]");
        m.systems[name] = {s["parent"].get<std::string>(),
                           {c[0].get<float>(), c[1].get<float>(), c[2].get<float>(), 1}};
    }
    auto known = [&](const nlohmann::json& v) { return v.is_string() && m.systems.count(v.get<std::string>()); };
    if (j.contains("ids")) {
        if (!j["ids"].is_object()) return fail("\"ids\" must be an object");
        for (auto& [id, s] : j["ids"].items()) {
            if (!known(s)) return fail("ids." + id + ": not one of the systems");
            m.ids[id] = s.get<std::string>();
        }
    }
    if (j.contains("words")) {
        if (!j["words"].is_array()) return fail("\"words\" must be a list");
        for (const auto& w : j["words"]) {
            if (!w.is_array() || w.size() != 2 || !w[0].is_string() || !known(w[1]))
                return fail("\"words\" entries must be [word, system]");
            m.words.emplace_back(w[0].get<std::string>(), w[1].get<std::string>());
        }
    }
    // Required even when identifiers and words are given, since system_of falls back on it when
    // neither matches.
    if (!j.contains("default") || !known(j["default"])) return fail("\"default\" must name one of the systems");
    m.fallback = j["default"].get<std::string>();
    // Reached only when every check has passed, so a failure leaves the caller's map unchanged.
    out = std::move(m);
    return true;
}

}  // namespace import
