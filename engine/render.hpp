// Rendering state: what the renderer in platform/ draws. Nothing here draws.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/component.hpp"
#include "engine/mesh.hpp"

namespace engine {

struct Texture {
    std::string name;
    std::string path;  // file it was loaded from, resolved against the content roots
    int width = 0, height = 0;
};
using TexturePtr = std::shared_ptr<Texture>;

struct Material {
    std::string name;
    Color color = Color::white();
    TexturePtr main_texture;
    // "opaque", or "transparent" (blended, drawn back to front after opaque parts)
    std::string render_mode = "opaque";
    std::map<std::string, float> floats;
    std::map<std::string, Color> colors;
    bool transparent() const { return render_mode == "transparent"; }
};
using MaterialPtr = std::shared_ptr<Material>;

// Draws `mesh` with `shared_material`. Assigning a material shares it with everything else
// that uses it; `material_instance()` gives this renderer a copy of its own on first use, as a
// colour change of one part needs.
class Renderer : public Component {
public:
    MeshPtr mesh;
    MaterialPtr shared_material;

    Material& material_instance();
    bool has_instance() const { return instance_; }
    void set_material(MaterialPtr m) {
        shared_material = std::move(m);
        instance_ = false;
    }
    // World-space box of the mesh, as placed by the object's transform.
    void world_bounds(Vec3& min, Vec3& max) const;
    Vec3 world_center() const;
    // The same, for a placement worked out already (the object's local_to_world).
    void world_bounds(const Mat4& local_to_world, Vec3& min, Vec3& max) const;
    Vec3 world_center(const Mat4& local_to_world) const;

private:
    bool instance_ = false;
};

}  // namespace engine
