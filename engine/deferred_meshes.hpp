// Meshes that a scene decodes only when an object that shows them is first switched on, so
// that models and views held in reserve cost no memory and no load time until they are shown.
// Until then such a mesh is empty (no vertices, bounds at its origin); so is one whose file is
// still on its way (engine/io/late_files.hpp) until the file has come.
#pragma once

#include <cstddef>

namespace engine {

class GameObject;

class DeferredMeshes {
public:
    virtual ~DeferredMeshes() = default;
    // Decodes the meshes still missing from the renderers and colliders of `root` and of its
    // children that are active in the hierarchy. A file that cannot be read is reported and
    // leaves its meshes empty.
    virtual void load_for(GameObject& root) = 0;
    // Meshes not decoded yet.
    virtual size_t pending() const = 0;
    // Of those, the ones an active object shows whose files have not come yet.
    virtual size_t waiting() const { return 0; }
};

}  // namespace engine
