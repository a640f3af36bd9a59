/*
 * Reads a tab-separated list into a map from identifier to name, cleaning both fields on the way,
 * and capitalises names for display.
 */
#include "tools/import/name_list.hpp"

#include <fstream>

namespace import {

namespace {

std::string unquote(std::string s) {
    while (!s.empty() && (s.back() == '\r' || s.back() == ' ')) s.pop_back();
    size_t b = 0;
    while (b < s.size() && s[b] == ' ') ++b;
    s = s.substr(b);
    // Runs after the outer blanks and carriage return are gone, or the closing quote would not be
    // last. Spaces inside the quotes stay.
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') s = s.substr(1, s.size() - 2);
    return s;
}

}  // namespace

bool read_name_list(const std::string& path, std::map<std::string, std::string>& out, std::string* error) {
    std::ifstream in(path);
    if (!in) {
        if (error) *error = path + ": cannot open the name list";
        return false;
    }
    std::string line;
    bool header = true;
    while (std::getline(in, line)) {
        // The mark must go before the comparison with "id", or the header would be stored as a
        // part.
        if (header && line.rfind("\xEF\xBB\xBF", 0) == 0) line = line.substr(3);
        size_t tab = line.find('\t');
        if (tab == std::string::npos) continue;
        std::string id = unquote(line.substr(0, tab)), name = unquote(line.substr(tab + 1));
        if (header) {
            header = false;
            // A first tabbed line with another identifier is kept as data.
            if (id == "id") continue;  // the header line
        }
        if (id.empty() || name.empty()) continue;
        // A repeated identifier takes its last name; entries already in the map stay.
        out[id] = name;
    }
    return true;
}

std::string display_name(const std::string& name) {
    std::string s = name;
    if (!s.empty() && s[0] >= 'a' && s[0] <= 'z') s[0] = char(s[0] - 'a' + 'A');
    return s;
}

}  // namespace import
