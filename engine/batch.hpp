// Immediate-mode drawing after the camera has rendered: triangle strips, quads and triangles
// with vertex colours, in screen pixels (origin lower left). Components record in their
// after-render step; the renderer replays and clears the list at the end of the frame.
#pragma once

#include <vector>

#include "engine/math.hpp"

namespace engine {

enum class BatchMode { triangles, triangle_strip, quads };

struct BatchVertex {
    Vec2 position;
    Color color;
};

struct BatchPrimitive {
    BatchMode mode;
    std::vector<BatchVertex> vertices;
};

class BatchRecorder {
public:
    void begin(BatchMode mode);
    void color(Color c) { color_ = c; }
    void vertex(Vec2 p) { open_.vertices.push_back({p, color_}); }
    void vertex(float x, float y) { vertex({x, y}); }
    void end();
    // Triangles of everything recorded, quads and strips expanded.
    std::vector<BatchVertex> triangles() const;
    const std::vector<BatchPrimitive>& primitives() const { return done_; }
    void clear() { done_.clear(); }

private:
    std::vector<BatchPrimitive> done_;
    BatchPrimitive open_{BatchMode::triangles, {}};
    bool recording_ = false;
    Color color_ = Color::white();
};

}  // namespace engine
