#include "engine/context.hpp"

#include <filesystem>

namespace engine {

std::string Context::setting(const std::string& key, const std::string& fallback) const {
    for (auto& [k, v] : settings)
        if (k == key) return v;
    return fallback;
}

std::string Context::resolve(const std::string& relative) const {
    namespace fs = std::filesystem;
    if (fs::path(relative).is_absolute()) return fs::exists(relative) ? relative : "";
    for (auto& root : content_roots) {
        fs::path p = fs::path(root) / relative;
        std::error_code ec;
        if (fs::exists(p, ec)) return p.string();
    }
    return "";
}

}  // namespace engine
