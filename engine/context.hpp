// What outlives a scene: the services of the device, where content lives, and the scene
// manager that loads and reloads scenes. Nothing else survives a scene change.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/services/services.hpp"

namespace engine {

class Registry;
class SceneManager;
class Scene;
class LateFiles;

// The PNG note under which a picture of the frame carries the view it shows.
inline constexpr const char* view_note_key = "Fabrica view";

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
    // Content files still on their way (engine/io/late_files.hpp), where some come late.
    LateFiles* late_files = nullptr;
    // Settings of the build (outside links, share texts, ...), by key.
    std::vector<std::pair<std::string, std::string>> settings;

    // Describes the view a scene shows, for the note of every picture taken of it; set by the
    // program (the engine knows nothing of what a view is made of).
    std::function<std::string(Scene&)> describe_view;

    std::string setting(const std::string& key, const std::string& fallback = "") const;
    // The first existing regular file for a content-relative path, else where a file still on
    // its way will be, or empty.
    std::string resolve(const std::string& relative) const;
};

}  // namespace engine
