// What outlives a scene: the services of the device, where content lives, and the scene
// manager that loads and reloads scenes. Nothing else survives a scene change.
#pragma once

#include <string>
#include <vector>

#include "engine/services/services.hpp"

namespace engine {

class Registry;
class SceneManager;

struct Context {
    PreferenceStore* preferences = nullptr;
    TextToSpeech* speech = nullptr;
    ScreenCapture* capture = nullptr;
    ShareSheet* share = nullptr;
    SystemServices* system = nullptr;
    SceneManager* scenes = nullptr;
    const Registry* registry = nullptr;
    // Folders searched, in order, for files that content refers to.
    std::vector<std::string> content_roots;
    // Settings of the build (outside links, share texts, ...), by key.
    std::vector<std::pair<std::string, std::string>> settings;

    std::string setting(const std::string& key, const std::string& fallback = "") const;
    // The first existing regular file for a content-relative path, or empty.
    std::string resolve(const std::string& relative) const;
};

}  // namespace engine
