// The entries of a parts file and of the files it includes, in order, as the content tool and
// the scene generator read them.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace test_support {

inline nlohmann::json read_parts_file(const std::string& path) {
    nlohmann::json all = nlohmann::json::array();
    std::ifstream in(path);
    if (!in) return all;
    const nlohmann::json doc = nlohmann::json::parse(in);
    for (const auto& p : doc.at("parts")) all.push_back(p);
    for (const auto& f : doc.value("include", nlohmann::json::array())) {
        const auto more = read_parts_file((std::filesystem::path(path).parent_path() / f.get<std::string>()).string());
        for (const auto& p : more) all.push_back(p);
    }
    return all;
}

}  // namespace test_support
