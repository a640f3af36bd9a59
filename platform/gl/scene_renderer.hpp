// Draws what the main camera sees: each renderer's mesh with its material, lit so that shapes
// read well (a warm key light from the viewer's upper left, a cool fill from the right, a sky
// and ground ambient, a soft rim), opaque parts first, see-through parts blended back to front;
// parts that share a state in one draw call.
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
    // Draw calls of the last draw().
    int draw_calls() const { return draw_calls_; }
    // Triangles the last draw() drew.
    long triangles_drawn() const { return triangles_drawn_; }

private:
    // Every mesh lives in one vertex buffer and one index buffer, so that parts that share a
    // state are drawn in one call. Each vertex carries its mesh's slot: the row of the parts
    // table (a float texture, rebuilt each frame) that holds the placement and colour of the
    // part drawn with it. A mesh shown by several parts at once draws the others on their own,
    // pointing at their rows with a uniform.
    struct GpuMesh {
        std::weak_ptr<const engine::Mesh> source;
        size_t vertices = 0;  // in the shared buffer
        // Index ranges in the shared index buffer: the full mesh, then each level of detail.
        struct Range {
            size_t offset = 0;  // bytes
            int count = 0;
        };
        std::vector<Range> ranges;
        // With base-vertex draws, indices count from the mesh's first vertex, 16 bits for a mesh
        // of up to 65535 vertices; else 32-bit indices into the whole buffer.
        bool short_indices = false;
        bool uv = false;  // its vertices carry texture coordinates (the longer layout)
        int base = 0;     // its first vertex, added to its indices (0 without base-vertex draws)
        size_t index_start = 0, index_bytes = 0;  // all its ranges, in the index buffer
        int winding = 0;                          // closed meshes: +1 when the winding turns outwards, -1 inwards
        int slot = 0;
        long frame = -1;  // the frame its slot's row was last filled for
    };
    struct GpuTexture {
        unsigned texture = 0;
        bool failed = false;
    };
    GpuMesh& mesh(const engine::MeshPtr& m);
    void upload(GpuMesh& g, const engine::Mesh& m);
    void reserve(unsigned& buffer, unsigned target, size_t& capacity, size_t used, size_t more, bool exact = false);
    bool short_indices_for(const engine::Mesh& m) const;
    // Bytes a mesh's index ranges take in the index buffer, with room to align them.
    size_t index_bytes(const engine::Mesh& m) const;
    void rebuild_buffers();
    void compact_buffers();
    void bind_buffers();
    unsigned texture(const engine::Texture* t);
    void fill_row(int row, const SceneDrawItem& item, const SceneDrawList& list);

    // One program per variant: orthographic or perspective, plain or textured.
    struct Program {
        unsigned id = 0;
        int projection = -1, tex = -1, up = -1, transparent = -1, parts = -1, slot = -1;
    };
    const engine::Context* ctx_;
    GlslDialect dialect_;
    bool base_vertex_ = false;  // the context draws with a base vertex
    Program programs_[4];
    long frame_ = 0;
    int draw_calls_ = 0;
    long triangles_drawn_ = 0;
    std::map<const engine::Mesh*, GpuMesh> meshes_;
    std::map<std::string, GpuTexture> textures_;
    unsigned vao_ = 0, vao_uv_ = 0, vbo_ = 0, ibo_ = 0, parts_texture_ = 0;
    size_t vbo_capacity_ = 0, vbo_used_ = 0, ibo_capacity_ = 0, ibo_used_ = 0;  // bytes
    size_t live_vertices_ = 0, dead_vertices_ = 0;
    std::vector<int> free_slots_;
    int next_slot_ = 0;
    int parts_rows_ = 0;  // rows the parts texture has room for
    std::vector<float> table_;
};

}  // namespace platform
