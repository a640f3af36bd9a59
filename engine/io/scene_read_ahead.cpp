#include "engine/io/scene_read_ahead.hpp"

#include <exception>
#include <system_error>

namespace engine {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kThreads = false;
#else
constexpr bool kThreads = true;
#endif

SceneReadAhead::SceneReadAhead(std::string path, const Context& ctx) : path_(std::move(path)), ctx_(ctx) {
    if (!kThreads) return;
    try {
        worker_ = std::thread([this] { read(); });
    } catch (const std::system_error&) {
        // No thread to be had: `take` reads it.
    }
}

SceneReadAhead::~SceneReadAhead() {
    if (worker_.joinable()) worker_.join();
}

void SceneReadAhead::read() {
    try {
        data_ = read_scene_file(path_, ctx_, &error_);
    } catch (const std::exception& e) {
        // The reader reports its own faults; this is what it could not (memory running out).
        data_.reset();
        error_ = path_ + ": " + e.what();
    }
}

std::unique_ptr<SceneData> SceneReadAhead::take(std::string* error) {
    if (taken_) {
        if (error) *error = path_ + ": already taken";
        return nullptr;
    }
    taken_ = true;
    if (worker_.joinable())
        worker_.join();
    else
        read();
    if (!data_ && error) *error = error_;
    return std::move(data_);
}

}  // namespace engine
