#include "engine/io/scene_read_ahead.hpp"

#include <exception>
#include <system_error>

namespace engine {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kThreads = false;
#else
constexpr bool kThreads = true;
#endif

SceneReadAhead::SceneReadAhead(std::string path, Context& ctx) : path_(std::move(path)), ctx_(ctx) {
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
        read_ = read_and_build_scene(path_, ctx_, &error_);
    } catch (const std::exception& e) {
        // The reader and builder report their own faults; this is what they could not (memory
        // running out).
        read_ = {};
        error_ = path_ + ": " + e.what();
    }
}

ReadScene SceneReadAhead::take(std::string* error) {
    if (taken_) {
        if (error) *error = path_ + ": already taken";
        return {};
    }
    taken_ = true;
    if (worker_.joinable())
        worker_.join();
    else
        read();
    if (!read_.scene && error) *error = error_;
    return std::move(read_);
}

}  // namespace engine
