#include "engine/scene_manager.hpp"

#include "engine/io/scene_file.hpp"
#include "engine/log.hpp"

namespace engine {

SceneManager::~SceneManager() {
    if (pending_ && pending_->worker.joinable()) pending_->worker.join();
    if (ctx_.scenes == this) ctx_.scenes = nullptr;
}

std::string SceneManager::path_of(const std::string& name) const {
    std::string p = ctx_.resolve("scenes/" + name + ".json");
    if (p.empty()) p = ctx_.resolve(name);
    return p;
}

bool SceneManager::load_now(const std::string& path, std::string* error) {
    auto scene = load_scene_file(path, ctx_, error);
    if (!scene) return false;
    if (current_) current_.reset();  // the old scene goes before the new one starts
    current_ = std::move(scene);
    current_path_ = path;
    if (on_scene_ready) on_scene_ready(*current_);
    return true;
}

std::shared_ptr<LoadOperation> SceneManager::load_async(const std::string& name) {
    auto op = std::make_shared<LoadOperation>();
    op->name = name;
    op->path = path_of(name);
    if (op->path.empty()) {
        op->error_ = "no scene named '" + name + "'";
        op->done_ = true;
        return op;
    }
    if (pending_ && pending_->worker.joinable()) pending_->worker.join();
    pending_ = op;
    LoadOperation* raw = op.get();
    const Context& ctx = ctx_;
    op->worker = std::thread([raw, &ctx] {
        std::string err;
        auto data = read_scene_file(raw->path, ctx, &err, [raw](float p) { raw->progress_ = p * 0.9f; });
        {
            std::lock_guard<std::mutex> l(raw->m_);
            raw->data = std::move(data);
            raw->error_ = err;
        }
        raw->done_ = true;
    });
    return op;
}

bool SceneManager::poll(std::string* error) {
    if (pending_ && pending_->done()) {
        auto op = pending_;
        pending_.reset();
        if (op->worker.joinable()) op->worker.join();
        std::string err = op->error();
        if (!op->data) {
            log::error("scene load failed: " + err);
            if (error) *error = err;
            return false;
        }
        auto scene = build_scene(*op->data, ctx_, &err);
        if (!scene) {
            log::error("scene load failed: " + err);
            std::lock_guard<std::mutex> l(op->m_);
            op->error_ = err;
            if (error) *error = err;
            return false;
        }
        op->progress_ = 1;
        current_.reset();
        current_ = std::move(scene);
        current_path_ = op->path;
        if (on_scene_ready) on_scene_ready(*current_);
        reload_requested_ = false;
        return true;
    }
    if (reload_requested_) {
        reload_requested_ = false;
        std::string err;
        if (!load_now(current_path_, &err)) {
            log::error("scene reload failed: " + err);
            if (error) *error = err;
            return false;
        }
        return true;
    }
    return false;
}

}  // namespace engine
