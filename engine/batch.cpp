/*
 * Collects vertices into one shared list, with a primitive marking each finished range, and
 * expands those ranges into separate triangles on request.
 */
#include "engine/batch.hpp"

namespace engine {

void BatchRecorder::begin(BatchMode mode) {
    // A batch left open is dropped, as if it had never been begun.
    if (recording_) vertices_.resize(first_);
    mode_ = mode;
    first_ = vertices_.size();
    recording_ = true;
    ++begun_;
}

void BatchRecorder::end() {
    if (!recording_) return;
    recording_ = false;
    const size_t count = vertices_.size() - first_;
    if (count > 0) done_.push_back({mode_, first_, count, material_});
}

void BatchRecorder::clear() {
    // Vectors keep their capacity when cleared, which lets the next frame reuse the storage; the
    // current colour and material carry over too.
    done_.clear();
    vertices_.clear();
    recording_ = false;
    first_ = 0;
    begun_ = 0;
    sealed_ = false;
}

void BatchRecorder::append_triangles(const BatchPrimitive& p, std::vector<BatchVertex>& out) const {
    const BatchVertex* v = vertices_.data() + p.first;
    const size_t n = p.count;
    switch (p.mode) {
        case BatchMode::triangles:
            // Testing i + 2 < n rather than i < n - 2 keeps the unsigned count from wrapping for n
            // below 2; leftover vertices are ignored.
            for (size_t i = 0; i + 2 < n; i += 3) out.insert(out.end(), {v[i], v[i + 1], v[i + 2]});
            break;
        case BatchMode::triangle_strip:
            // Five vertices give three triangles, with the vertex order not swapped on odd ones.
            for (size_t i = 0; i + 2 < n; ++i) out.insert(out.end(), {v[i], v[i + 1], v[i + 2]});
            break;
        case BatchMode::quads:
            for (size_t i = 0; i + 3 < n; i += 4)
                out.insert(out.end(), {v[i], v[i + 1], v[i + 2], v[i], v[i + 2], v[i + 3]});
            break;
    }
}

std::vector<BatchVertex> BatchRecorder::triangles() const {
    std::vector<BatchVertex> out;
    for (auto& p : done_) append_triangles(p, out);
    return out;
}

}  // namespace engine
