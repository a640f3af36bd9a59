// A scene file read on a thread of its own while the program does something else, such as
// starting its window and GL context; `take` waits for it. Where there are no threads (the
// single-threaded browser build) the file is read in `take` instead.
//
// The reading uses only the context's content roots and late files, which must stay as they
// are until `take`.
#pragma once

#include <memory>
#include <string>
#include <thread>

#include "engine/context.hpp"
#include "engine/io/scene_file.hpp"

namespace engine {

class SceneReadAhead {
public:
    SceneReadAhead(std::string path, const Context& ctx);
    ~SceneReadAhead();
    SceneReadAhead(const SceneReadAhead&) = delete;
    SceneReadAhead& operator=(const SceneReadAhead&) = delete;

    const std::string& path() const { return path_; }
    bool taken() const { return taken_; }
    // What read_scene_file gave: the data, or null and why in `error`. Once only.
    std::unique_ptr<SceneData> take(std::string* error);

private:
    void read();

    std::string path_;
    const Context& ctx_;
    std::unique_ptr<SceneData> data_;
    std::string error_;
    bool taken_ = false;
    std::thread worker_;
};

}  // namespace engine
