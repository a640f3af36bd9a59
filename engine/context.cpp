/*
 * Looks up build settings by key and turns content-relative paths into file paths. The content
 * roots are tried in order.
 */
#include "engine/context.hpp"

#include <filesystem>

#include "engine/io/late_files.hpp"

namespace engine {

std::string Context::setting(const std::string& key, const std::string& fallback) const {
    for (auto& [k, v] : settings)
        if (k == key) return v;
    return fallback;
}

std::string Context::resolve(const std::string& relative) const {
    namespace fs = std::filesystem;
    // Only regular files count; a name the file system refuses (too long, say) finds nothing.
    std::error_code ec;
    if (relative.empty()) return "";
    // An absolute path bypasses the content roots.
    if (fs::path(relative).is_absolute()) return fs::is_regular_file(relative, ec) ? relative : "";
    for (auto& root : content_roots) {
        fs::path p = fs::path(root) / relative;
        if (fs::is_regular_file(p, ec)) return p.string();
    }
    // A second pass, so that a file present in a later root wins over one still awaited in an
    // earlier root.
    if (late_files)
        for (auto& root : content_roots)
            if (std::string p = (fs::path(root) / relative).string(); late_files->awaited(p)) return p;
    return "";
}

}  // namespace engine
