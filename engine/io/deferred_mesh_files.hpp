// The meshes of a scene file that no active object shows when it loads, or whose files are
// still on their way: decoded from their files when an object showing them is first switched on
// and its file is there.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/deferred_meshes.hpp"
#include "engine/mesh.hpp"

namespace engine {

class LateFiles;

class DeferredMeshFiles : public DeferredMeshes {
public:
    struct File {
        std::string name;      // as the scene file gives it
        std::string resolved;  // where it was found
    };
    // `scene_file` names the scene in messages. A file that `late` awaits is not read: the meshes
    // wanted of it wait until it no longer does.
    explicit DeferredMeshFiles(std::string scene_file, const LateFiles* late = nullptr)
        : scene_file_(std::move(scene_file)), late_(late) {}

    // Mesh `index` of `file` goes into `mesh` (empty until then) when first needed, moved so
    // that `origin` becomes its own origin. `field` names its entry in messages.
    void add(std::shared_ptr<Mesh> mesh, const File& file, size_t index, std::optional<Vec3> origin, std::string field);

    void load_for(GameObject& root) override;
    size_t pending() const override;
    size_t waiting() const override;

private:
    struct Entry {
        std::shared_ptr<Mesh> mesh;
        size_t file = 0, index = 0;
        std::optional<Vec3> origin;
        std::string field;
        bool wanted = false;  // an active object showed it while its file was still on its way
    };
    std::string scene_file_;
    const LateFiles* late_;
    mutable std::mutex mutex_;
    std::vector<File> files_;
    std::map<std::string, size_t> file_numbers_;
    std::map<const Mesh*, Entry> entries_;
};

}  // namespace engine
