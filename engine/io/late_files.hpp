// Content files that come after the program has started: a browser fetches the models a scene
// holds in reserve once the first frame is up. Until then a scene refers to such a file as if it
// were there (Context::resolve finds it), and the meshes taken from it wait, empty, for it.
#pragma once

#include <mutex>
#include <set>
#include <string>

namespace engine {

class LateFiles {
public:
    // `path`, as Context::resolve gives it (a content root and the relative name), is on its way.
    void expect(const std::string& path);
    // Nothing is awaited any more: the files came, or will not come (whatever needs one of them
    // then finds it missing and says so).
    void settle();
    bool awaited(const std::string& path) const;
    bool any() const;

private:
    mutable std::mutex mutex_;
    std::set<std::string> awaited_;
};

}  // namespace engine
