#include "engine/io/content_lookup.hpp"

#include <filesystem>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

// A relative name of plain folders and a file: no empty, "." or ".." parts. Plain strings,
// because a scene names hundreds of files and paths cost a part list each.
bool plain_name(const std::string& s) {
    if (s.empty() || s.front() == '/' || s.back() == '/') return false;
    size_t start = 0;
    while (start <= s.size()) {
        size_t end = s.find('/', start);
        if (end == std::string::npos) end = s.size();
        const size_t n = end - start;
        if (n == 0 || (n == 1 && s[start] == '.') || (n == 2 && s[start] == '.' && s[start + 1] == '.')) return false;
        start = end + 1;
    }
    return true;
}

}  // namespace

const std::optional<std::unordered_set<std::string>>& ContentLookup::listing(const std::string& folder) {
    auto it = listings_.find(folder);
    if (it != listings_.end()) return it->second;
    std::optional<std::unordered_set<std::string>> files;
    std::error_code ec;
    fs::directory_iterator entries(folder, ec);
    if (!ec) {
        files.emplace();
        for (; entries != fs::directory_iterator(); entries.increment(ec)) {
            std::error_code type_ec;
            if (entries->is_regular_file(type_ec)) files->insert(entries->path().filename().string());
        }
        if (ec) files.reset();  // stopped part way: ask about each file instead
    } else if (ec == std::errc::no_such_file_or_directory || ec == std::errc::not_a_directory) {
        files.emplace();  // nothing can be found under it
    }
    return listings_.emplace(folder, std::move(files)).first->second;
}

std::string ContentLookup::resolve(const std::string& relative) {
    // Only plain names are looked up in listings; the rest as the context does.
    if (!plain_name(relative)) return ctx_.resolve(relative);
    const size_t slash = relative.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : relative.substr(0, slash);
    const std::string file = relative.substr(slash + 1);
    for (const std::string& root : ctx_.content_roots) {
        // As fs::path(root) / relative spells it.
        std::string in_root = root;
        if (!in_root.empty() && in_root.back() != '/') in_root += '/';
        const auto& files = listing(folder.empty() ? (in_root.empty() ? "." : in_root) : in_root + folder);
        std::string p = in_root + relative;
        bool found;
        if (files) {
            found = files->count(file) > 0;
        } else {
            std::error_code ec;
            found = fs::is_regular_file(p, ec);
        }
        if (found) return p;
    }
    // Not in any root: files still on their way, and whatever the listings missed.
    return ctx_.resolve(relative);
}

}  // namespace engine
