// Finds content files as Context::resolve does, but lists each folder of each content root once
// instead of asking the file system about every file in turn: a scene names hundreds of mesh
// files in a handful of folders, and each of them would cost a failed look in every root before
// the one that has it.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <unordered_set>

#include "engine/context.hpp"

namespace engine {

class ContentLookup {
public:
    explicit ContentLookup(const Context& ctx) : ctx_(ctx) {}
    // What ctx.resolve(relative) gives.
    std::string resolve(const std::string& relative);

private:
    // The regular files in a folder (symbolic links followed); none where it does not exist, and
    // nothing known where it could not be listed.
    const std::optional<std::unordered_set<std::string>>& listing(const std::string& folder);

    const Context& ctx_;
    std::map<std::string, std::optional<std::unordered_set<std::string>>> listings_;
};

}  // namespace engine
