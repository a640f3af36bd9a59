// Which system and layer group an imported part belongs to: first by its identifier, then by
// words of its name, else the map's default. The map is a data file of the project
// (content/import/systems.json):
//
// { "systems": { "skeleton": { "parent": "Bones", "colour": [0.89, 0.85, 0.75] }, ... },
//   "ids": { "FMA7088": "organs", ... },
//   "words": [ ["vertebra", "skeleton"], ["artery", "vessels"], ... ],
//   "default": "organs" }
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/math.hpp"

namespace import {

struct SystemInfo {
    std::string parent;  // the layer group the parts of the system go under
    engine::Color colour;
};

struct SystemMap {
    std::map<std::string, SystemInfo> systems;
    std::map<std::string, std::string> ids;
    std::vector<std::pair<std::string, std::string>> words;  // lower-case word, system
    std::string fallback;

    // The system of a part (always one of `systems`).
    std::string system_of(const std::string& id, const std::string& name) const;
};

bool read_system_map(const std::string& path, SystemMap& out, std::string* error);

}  // namespace import
