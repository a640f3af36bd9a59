// A quick first reading of JSON text into nlohmann's tree. nlohmann's own parser spends most of
// a large scene file's load in its lexer; this reads the text with a vectorised parser and then
// builds the same tree.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// The tree nlohmann::json::parse would give for `text`, or nothing where this reader refuses
// the text: broken JSON, lists and objects nested more than `max_depth` deep, numbers past 64
// bits, or a build without the quick parser. The caller then reads it with nlohmann's parser,
// whose message names where the text broke.
std::optional<nlohmann::json> read_json_quickly(const std::string& text, int max_depth);

}  // namespace engine
