// Loads scenes by name ("scenes/NAME.json" under the content roots), in the background with
// progress, and swaps the scene on screen between frames. Reloading the scene on screen is the
// only way to reset its state as a whole.
//
// A background load runs in three stages, each reported in `progress`:
//   reading   (worker thread)  the file is read and parsed and its meshes are read: 0 to 0.8,
//                              by the share of that work done;
//   building  (main thread)    objects and components are made at the next poll: 0.85;
//   colliders (own thread)     the ray-cast structures start building at the poll after: 0.9
//                              (the new scene's first ray cast waits for them);
// and at the poll after that the new scene replaces the one on screen and `done` turns true.
// Only the newest request counts: a second load cancels the first, and a reload of the scene on
// screen cancels a load that scene started (the scene that asked for it is thrown away).
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/background_release.hpp"
#include "engine/context.hpp"
#include "engine/scene.hpp"

namespace engine {

struct SceneData;
class SceneReadAhead;

class LoadOperation {
public:
    ~LoadOperation();
    const std::string& name() const { return name_; }
    // 0 to 1; 1 once the new scene is on screen.
    float progress() const { return progress_.load(); }
    // True once the load has ended, in success or failure.
    bool done() const { return done_.load(); }
    bool failed() const { return done() && !error().empty(); }
    // Empty unless the load failed (or was cancelled).
    std::string error() const {
        std::lock_guard<std::mutex> l(m_);
        return error_;
    }

private:
    friend class SceneManager;
    enum class Stage { reading, building, colliders, ready };
    void finish(std::string error);

    std::atomic<float> progress_{0};
    std::atomic<bool> done_{false};
    std::atomic<bool> read_{false};       // the worker has finished
    std::atomic<bool> cancelled_{false};  // set by the main thread; the worker stops early
    mutable std::mutex m_;
    std::string error_;
    std::string name_, path_;
    std::unique_ptr<SceneData> data_;
    std::unique_ptr<Scene> scene_;
    Stage stage_ = Stage::reading;
    std::thread worker_;
};

class SceneManager {
public:
    explicit SceneManager(Context& ctx) : ctx_(ctx) { ctx_.scenes = this; }
    ~SceneManager();

    // The file of a scene name, or empty.
    std::string path_of(const std::string& name) const;
    // Loads a file now and makes it the scene on screen; false (and the message) on error, in
    // which case the scene on screen stays. A file being read ahead (of the same path, not taken
    // yet) is taken from `ahead` rather than read again.
    bool load_now(const std::string& path, std::string* error, SceneReadAhead* ahead = nullptr);
    // Starts loading by name in the background; the swap happens in `poll` once it is done.
    // A scene name that finds no file fails at once.
    std::shared_ptr<LoadOperation> load_async(const std::string& name);
    // Reloads the scene on screen at the next `poll`.
    void reload() { reload_requested_ = true; }
    // The background load under way, if any.
    const std::shared_ptr<LoadOperation>& pending() const { return pending_; }

    // Between frames: takes a background load one stage further, or carries out a requested
    // reload. Returns true when the scene on screen changed. A failed load leaves the scene on
    // screen, logs one line and reports the message.
    bool poll(std::string* error);

    Scene* current() const { return current_.get(); }
    const std::string& current_path() const { return current_path_; }
    // Installed by the platform to set up each new scene (screen size, and so on).
    std::function<void(Scene&)> on_scene_ready;

private:
    void cancel_pending(const std::string& why);
    bool advance_pending(std::string* error);
    void fail(LoadOperation& op, const std::string& message, std::string* error);
    void join_finished_workers();

    Context& ctx_;
    std::unique_ptr<Scene> current_;
    std::string current_path_;
    std::shared_ptr<LoadOperation> pending_;
    // Cancelled loads whose worker may still be reading; joined once it has finished.
    std::vector<std::shared_ptr<LoadOperation>> retired_;
    bool reload_requested_ = false;
    // The parsed file of the last scene built, freed beside the scene's first frame.
    BackgroundRelease spent_;
};

}  // namespace engine
