// A scene file read and its scene built on a thread of their own while the program does
// something else, such as starting its window and GL context; `take` waits for them. Where
// there are no threads (the single-threaded browser build) both happen in `take` instead.
//
// The reading and building use only the context's registry, content roots and late files,
// which must stay as they are until `take`; the scene built keeps the context for later.
#pragma once

#include <memory>
#include <string>
#include <thread>

#include "engine/context.hpp"
#include "engine/io/scene_file.hpp"

namespace engine {

class SceneReadAhead {
public:
    SceneReadAhead(std::string path, Context& ctx);
    ~SceneReadAhead();
    SceneReadAhead(const SceneReadAhead&) = delete;
    SceneReadAhead& operator=(const SceneReadAhead&) = delete;

    const std::string& path() const { return path_; }
    bool taken() const { return taken_; }
    // What read_and_build_scene gave: the data and its scene, or no scene and why in `error`
    // (and no data either where the file itself was refused). Once only.
    ReadScene take(std::string* error);

private:
    void read();

    std::string path_;
    Context& ctx_;
    ReadScene read_;
    std::string error_;
    bool taken_ = false;
    std::thread worker_;
};

}  // namespace engine
