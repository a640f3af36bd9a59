// Draws what the main camera sees: each renderer's mesh with its material, lit so that shapes
// read well (a warm key light from the viewer's upper left, a cool fill from the right, a sky
// and ground ambient, a soft rim), opaque parts first, see-through parts blended back to front.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/context.hpp"
#include "engine/scene.hpp"
#include "platform/gl/gl_shader.hpp"
#include "platform/gl/scene_draw_list.hpp"

namespace platform {

class SceneRenderer {
public:
    explicit SceneRenderer(const engine::Context* ctx, GlslDialect dialect = GlslDialect::gl33);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Compiles the shaders; false with the log in `error`.
    bool init(std::string* error);
    // Clears the bound framebuffer to the camera's background and draws the list into it.
    void draw(const SceneDrawList& list, int width, int height);
    // Forgets uploaded meshes whose mesh is gone.
    void collect_garbage();
    size_t meshes_uploaded() const { return meshes_.size(); }

private:
    struct GpuMesh {
        std::weak_ptr<const engine::Mesh> source;
        unsigned vao = 0, vbo = 0, ibo = 0;
        // Index ranges in the index buffer: the full mesh, then each level of detail.
        struct Range {
            size_t offset = 0;  // bytes
            int count = 0;
        };
        std::vector<Range> ranges;
        int winding = 0;  // closed meshes: +1 when the winding turns outwards, -1 inwards
    };
    struct GpuTexture {
        unsigned texture = 0;
        bool failed = false;
    };
    const GpuMesh& mesh(const engine::MeshPtr& m);
    unsigned texture(const engine::Texture* t);
    void draw_item(const SceneDrawItem& item, const SceneDrawList& list, bool transparent);

    // One program per variant: orthographic or perspective, plain or textured.
    struct Program {
        unsigned id = 0;
        int model_view = -1, projection = -1, normal_matrix = -1, color = -1, tex = -1, up = -1, transparent = -1;
        long frame = -1;          // the frame its per-frame uniforms were set for
        int transparent_set = -1;
    };
    const engine::Context* ctx_;
    GlslDialect dialect_;
    Program programs_[4];
    Program* current_ = nullptr;
    long frame_ = 0;
    std::map<const engine::Mesh*, GpuMesh> meshes_;
    std::map<std::string, GpuTexture> textures_;
};

}  // namespace platform
