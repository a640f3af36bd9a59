// Loads scenes by name ("scenes/NAME.json" under the content roots), in the background with
// progress, and swaps the scene on screen between frames. Reloading the scene on screen is the
// only way to reset its state as a whole.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/context.hpp"
#include "engine/scene.hpp"

namespace engine {

struct SceneData;

class LoadOperation {
public:
    float progress() const { return progress_.load(); }
    bool done() const { return done_.load(); }
    // Empty unless the load failed.
    std::string error() const {
        std::lock_guard<std::mutex> l(m_);
        return error_;
    }

private:
    friend class SceneManager;
    std::atomic<float> progress_{0};
    std::atomic<bool> done_{false};
    mutable std::mutex m_;
    std::string error_;
    std::string name, path;
    std::unique_ptr<SceneData> data;
    std::thread worker;
};

class SceneManager {
public:
    explicit SceneManager(Context& ctx) : ctx_(ctx) { ctx_.scenes = this; }
    ~SceneManager();

    // The file of a scene name, or empty.
    std::string path_of(const std::string& name) const;
    // Loads a file now and makes it the scene on screen; false (and the message) on error, in
    // which case the scene on screen stays.
    bool load_now(const std::string& path, std::string* error);
    // Starts loading by name in the background; the swap happens in `poll` once it is done.
    std::shared_ptr<LoadOperation> load_async(const std::string& name);
    // Reloads the scene on screen at the next `poll`.
    void reload() { reload_requested_ = true; }

    // Between frames: swaps in a finished load or a requested reload. Returns true when the
    // scene on screen changed. A failed load leaves the scene on screen and reports the error.
    bool poll(std::string* error);

    Scene* current() const { return current_.get(); }
    const std::string& current_path() const { return current_path_; }
    // Installed by the platform to set up each new scene (screen size, and so on).
    std::function<void(Scene&)> on_scene_ready;

private:
    Context& ctx_;
    std::unique_ptr<Scene> current_;
    std::string current_path_;
    std::shared_ptr<LoadOperation> pending_;
    bool reload_requested_ = false;
};

}  // namespace engine
