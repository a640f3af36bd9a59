/*
 * Turns scene files into the scene on screen, either at once through load_now or in stages through
 * load_async and poll. For a background load a worker thread reads the file into the operation;
 * the main thread then builds the scene, starts its colliders and swaps it in, one stage per poll.
 * Both threads share the operation: data_ and error_ pass under its mutex, while progress,
 * cancellation and completion are atomics. Poll between frames, because a swap destroys the scene
 * that was on screen.
 */
#include "engine/scene_manager.hpp"

#include "engine/io/scene_file.hpp"
#include "engine/io/scene_read_ahead.hpp"
#include "engine/log.hpp"

namespace engine {

namespace {

// Thrown through the reader's progress report to stop a cancelled load early.
struct Cancelled {};

// The reader's own 0 to 1 is scaled into the first share, so a file half read shows 0.5 * 0.8 =
// 0.4. The other two are fixed marks and must stay in rising order, or progress would run
// backwards.
constexpr float kReadShare = 0.8f, kBuilt = 0.85f, kCollidersBuilt = 0.9f;

}  // namespace

// A std::thread destroyed while joinable terminates the program, so whoever drops the last
// reference waits here for the worker.
LoadOperation::~LoadOperation() {
    if (worker_.joinable()) worker_.join();
}

// The message is stored before done_ turns true, so a caller that sees done() already finds the
// final error(), and failed() can rely on it.
void LoadOperation::finish(std::string error) {
    {
        std::lock_guard<std::mutex> l(m_);
        error_ = std::move(error);
    }
    done_ = true;
}

SceneManager::~SceneManager() {
    // The flag is raised before any join, so the pending worker winds down while the retired ones,
    // flagged when they were cancelled, are waited for.
    if (pending_) pending_->cancelled_ = true;
    for (auto& op : retired_)
        if (op->worker_.joinable()) op->worker_.join();
    if (pending_ && pending_->worker_.joinable()) pending_->worker_.join();
    // A manager constructed later on the same context has put itself here, and its registration
    // must survive this one's end.
    if (ctx_.scenes == this) ctx_.scenes = nullptr;
}

std::string SceneManager::path_of(const std::string& name) const {
    // The name is tried as a scene first and then as a path of its own: "intro" looks for
    // "scenes/intro.json", then for "intro".
    std::string p = ctx_.resolve("scenes/" + name + ".json");
    if (p.empty()) p = ctx_.resolve(name);
    return p;
}

bool SceneManager::load_now(const std::string& path, std::string* error, SceneReadAhead* ahead) {
    std::unique_ptr<SceneData> data;
    std::unique_ptr<Scene> scene;
    // The read-ahead result can be used once and only for the same path; otherwise the file is
    // read here and the caller waits for it.
    if (ahead && !ahead->taken() && ahead->path() == path) {
        // Read and built beside whatever the program did meanwhile.
        auto read = ahead->take(error);
        data = std::move(read.data);
        scene = std::move(read.scene);
    } else {
        data = read_scene_file(path, ctx_, error);
        if (data) scene = build_scene(*data, ctx_, error);
    }
    // Up to this point the members are untouched, which is why a failed load leaves the old scene
    // running.
    if (!scene) return false;
    spent_.release(std::move(data));
    // The colliders start building once the first frame is collected (Scene::end_frame), so
    // that the build's threads do not compete with its creation steps; a cast before then
    // builds them at once.
    if (current_) current_.reset();  // the old scene goes before the new one starts
    current_ = std::move(scene);
    // On a reload `path` refers to current_path_ itself, so it must not be cleared or changed
    // before this assignment.
    current_path_ = path;
    if (on_scene_ready) on_scene_ready(*current_);
    return true;
}

// Ends the pending operation for its caller at once, without waiting for the worker. An operation
// whose worker is not yet joined moves to retired_, since the worker still uses it through a raw
// pointer.
void SceneManager::cancel_pending(const std::string& why) {
    if (!pending_) return;
    auto op = std::move(pending_);
    pending_.reset();
    op->cancelled_ = true;
    log::info("scene load of '" + op->name_ + "' cancelled: " + why);
    op->finish("cancelled: " + why);
    if (op->worker_.joinable()) retired_.push_back(std::move(op));
}

void SceneManager::join_finished_workers() {
    for (size_t i = 0; i < retired_.size();) {
        // read_ is the last thing a worker sets, so joining after it hardly blocks; workers still
        // reading are left for a later poll.
        if (retired_[i]->read_) {
            if (retired_[i]->worker_.joinable()) retired_[i]->worker_.join();
            retired_.erase(retired_.begin() + long(i));
        } else {
            ++i;
        }
    }
}

std::shared_ptr<LoadOperation> SceneManager::load_async(const std::string& name) {
    auto op = std::make_shared<LoadOperation>();
    op->name_ = name;
    op->path_ = path_of(name);
    // This check comes before cancel_pending, so a misspelt name does not cost the load already
    // under way.
    if (op->path_.empty()) {
        std::string message = "no scene named '" + name + "' in the content folders";
        log::error("scene load failed: " + message);
        op->finish(message);
        return op;
    }
    cancel_pending("a newer load of '" + name + "' started");
    pending_ = op;
    // The worker gets no shared_ptr: if it held the last one, the destructor would run on the
    // worker and try to join its own thread.
    LoadOperation* raw = op.get();  // the manager keeps the operation until its worker is joined
    const Context& ctx = ctx_;
    op->worker_ = std::thread([raw, &ctx] {
        std::string err;
        std::unique_ptr<SceneData> data;
        try {
            data = read_scene_file(raw->path_, ctx, &err, [raw](float p) {
                // Cancellation is noticed only when the reader reports progress, so a cancelled
                // worker may run on until its next report.
                if (raw->cancelled_) throw Cancelled{};
                raw->progress_ = p * kReadShare;
            });
        } catch (const Cancelled&) {
            data.reset();
            err = "cancelled";
        }
        {
            std::lock_guard<std::mutex> l(raw->m_);
            raw->data_ = std::move(data);
            // An error already present is the message cancel_pending stored, and it is kept in
            // place of the worker's shorter one.
            if (!raw->data_ && raw->error_.empty()) raw->error_ = err.empty() ? "the file could not be read" : err;
        }
        if (!raw->cancelled_) raw->progress_ = kReadShare;
        // Set last, after the result is stored: from here on the main thread may join the worker
        // and take the data.
        raw->read_ = true;
    });
    return op;
}

void SceneManager::fail(LoadOperation& op, const std::string& message, std::string* error) {
    log::error("scene load failed: " + message);
    op.finish(message);
    if (error) *error = message;
}

// One stage per poll, so that each stage's progress is seen for at least one frame.
bool SceneManager::advance_pending(std::string* error) {
    LoadOperation& op = *pending_;
    switch (op.stage_) {
        case LoadOperation::Stage::reading: {
            if (!op.read_) return false;
            if (op.worker_.joinable()) op.worker_.join();
            std::unique_ptr<SceneData> data;
            std::string err;
            {
                std::lock_guard<std::mutex> l(op.m_);
                data = std::move(op.data_);
                err = op.error_;
                // The worker's message is taken out here; on failure fail() puts it back through
                // finish(), which also marks the operation done.
                op.error_.clear();
            }
            if (!data) {
                // `op` refers to the object pending_ owns, so a second reference must hold it
                // while pending_ is emptied and the failure reported.
                auto keep = pending_;
                pending_.reset();
                fail(op, err, error);
                return false;
            }
            // Objects and components are built on the main thread, within this one poll.
            op.scene_ = build_scene(*data, ctx_, &err);
            spent_.release(std::move(data));
            if (!op.scene_) {
                auto keep = pending_;
                pending_.reset();
                fail(op, err, error);
                return false;
            }
            op.stage_ = LoadOperation::Stage::building;
            op.progress_ = kBuilt;
            return false;
        }
        case LoadOperation::Stage::building:
            op.scene_->prepare_physics_in_background();  // every collider's ray-cast structure
            op.stage_ = LoadOperation::Stage::colliders;
            op.progress_ = kCollidersBuilt;
            return false;
        case LoadOperation::Stage::colliders:
        case LoadOperation::Stage::ready: {
            // pending_ is emptied before on_scene_ready runs, so a load started from that callback
            // becomes the new pending one instead of cancelling this finished one; `keep` holds
            // `op` alive until the return.
            auto keep = pending_;
            pending_.reset();
            current_.reset();
            current_ = std::move(op.scene_);
            current_path_ = op.path_;
            op.stage_ = LoadOperation::Stage::ready;
            op.progress_ = 1;
            op.finish("");
            log::info("scene '" + op.name_ + "' loaded in the background is on screen");
            if (on_scene_ready) on_scene_ready(*current_);
            return true;
        }
    }
    return false;
}

bool SceneManager::poll(std::string* error) {
    join_finished_workers();
    // A reload goes before a pending load and cancels it. The flag is cleared first, so a reload
    // that fails is not repeated at every poll.
    if (reload_requested_) {
        reload_requested_ = false;
        cancel_pending("the scene on screen was reloaded");
        std::string err;
        if (!load_now(current_path_, &err)) {
            log::error("scene reload failed: " + err);
            if (error) *error = err;
            return false;
        }
        return true;
    }
    if (pending_) return advance_pending(error);
    return false;
}

}  // namespace engine
