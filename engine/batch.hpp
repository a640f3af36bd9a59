// Immediate-mode drawing after the camera has rendered: triangle strips, quads and triangles
// with vertex colours, in screen pixels (origin lower left). Components record in their
// after-render step; the renderer replays and clears the list at the end of the frame. What a
// frame recorded and no renderer drew is dropped before the next frame's after-render step,
// so a scene that is never drawn does not pile batches up.
//
// Recording reuses its storage: once a frame's worth of batches has been seen, recording the
// same amount again allocates nothing.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/math.hpp"

namespace engine {

struct Material;

enum class BatchMode { triangles, triangle_strip, quads };

struct BatchVertex {
    Vec2 position;
    Color color;
};

// One begin/end pair: `count` vertices from `first` in the recorder's vertex list.
struct BatchPrimitive {
    BatchMode mode;
    size_t first = 0, count = 0;
    // What it is drawn with: a material draws unlit, unculled and opaque unless the material is
    // transparent; none blends the vertex colours over the picture.
    std::shared_ptr<const Material> material;
};

class BatchRecorder {
public:
    // The material of the batches begun from now on; null for plain blended colours.
    void set_material(std::shared_ptr<const Material> m) { material_ = std::move(m); }
    void begin(BatchMode mode);
    void color(Color c) { color_ = c; }
    void vertex(Vec2 p) {
        if (recording_) vertices_.push_back({p, color_});
    }
    void vertex(float x, float y) { vertex({x, y}); }
    void end();

    // Primitives with vertices; a batch begun and ended empty draws nothing and is not kept.
    const std::vector<BatchPrimitive>& primitives() const { return done_; }
    // Batches begun since the last clear, empty ones included.
    int begun() const { return begun_; }
    const std::vector<BatchVertex>& vertices() const { return vertices_; }
    // The vertices of one primitive as triangles (quads and strips expanded), appended to `out`.
    void append_triangles(const BatchPrimitive& p, std::vector<BatchVertex>& out) const;
    // Triangles of everything recorded.
    std::vector<BatchVertex> triangles() const;
    void clear();
    // The frame's recording is over; `drop_unseen` clears it unless a renderer did already.
    void seal() { sealed_ = true; }
    void drop_unseen() {
        if (sealed_) clear();
    }

private:
    std::vector<BatchPrimitive> done_;
    std::vector<BatchVertex> vertices_;
    BatchMode mode_ = BatchMode::triangles;
    size_t first_ = 0;
    bool recording_ = false;
    int begun_ = 0;
    bool sealed_ = false;
    Color color_ = Color::white();
    std::shared_ptr<const Material> material_;
};

}  // namespace engine
