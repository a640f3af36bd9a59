// Scene files: one JSON file per scene.
//
//   {
//     "assets": {
//       "meshes":    { "femur": "meshes/male/femur_left.glb", "box": "builtin:cube" },
//       "textures":  { "logo": "textures/logo.png" },
//       "materials": { "bone": { "color": [0.9, 0.86, 0.76, 1], "texture": null,
//                                "render_mode": "opaque" } }
//     },
//     "objects": [
//       { "name": "Game", "active": true, "position": [0, 0, 0], "rotation": [0, 0, 0],
//         "scale": [1, 1, 1],
//         "components": [ { "kind": "kmain", "enabled": true, "Brain": ["Body/Femur"] } ],
//         "children": [ ... ] }
//     ]
//   }
//
// Rotation is Euler degrees in the engine's convention. Links name objects by their full path.
// A file with any error is refused whole, with one message naming the file, the object and the
// field; nothing of it is loaded.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/context.hpp"
#include "engine/deferred_meshes.hpp"
#include "engine/mesh.hpp"
#include "engine/scene.hpp"

namespace engine {

// What can be read off the main thread: the parsed file and its meshes.
struct SceneData {
    std::string path;
    nlohmann::json doc;
    std::map<std::string, MeshPtr> meshes;
    // Those of `meshes` that no object active at load shows, still to be decoded.
    std::shared_ptr<DeferredMeshes> deferred;
};

// Reads and parses the file and loads the meshes that objects active at load show; the others
// are decoded when an object showing them is first switched on. `progress` gets 0..1.
std::unique_ptr<SceneData> read_scene_file(const std::string& path, const Context& ctx, std::string* error,
                                           const std::function<void(float)>& progress = {});
// The same for a file's text already in memory; `path` names it in messages and places
// meshes given relative to the scene file.
std::unique_ptr<SceneData> read_scene_text(const std::string& path, const std::string& text, const Context& ctx,
                                           std::string* error, const std::function<void(float)>& progress = {});
// Builds the scene from parsed data; on the main thread. Its colliders are built at the first
// ray cast, or by Scene::prepare_physics.
std::unique_ptr<Scene> build_scene(const SceneData& data, Context& ctx, std::string* error);
struct ReadScene {
    std::unique_ptr<SceneData> data;
    std::unique_ptr<Scene> scene;  // its colliders not built yet
};
// Reads the file and builds its scene, the objects built while the meshes decode. The data and
// the scene, or no scene and why in `error`: the file's own faults are reported before those of
// its objects, as when read_scene_file and build_scene run one after the other.
ReadScene read_and_build_scene(const std::string& path, Context& ctx, std::string* error);
// Both at once, and the colliders.
std::unique_ptr<Scene> load_scene_file(const std::string& path, Context& ctx, std::string* error);

}  // namespace engine
