#include "engine/batch.hpp"

namespace engine {

void BatchRecorder::begin(BatchMode mode) {
    open_ = {mode, {}};
    recording_ = true;
}

void BatchRecorder::end() {
    if (!recording_) return;
    recording_ = false;
    if (!open_.vertices.empty()) done_.push_back(std::move(open_));
    open_ = {BatchMode::triangles, {}};
}

std::vector<BatchVertex> BatchRecorder::triangles() const {
    std::vector<BatchVertex> out;
    for (auto& p : done_) {
        auto& v = p.vertices;
        switch (p.mode) {
            case BatchMode::triangles:
                for (size_t i = 0; i + 2 < v.size(); i += 3) out.insert(out.end(), {v[i], v[i + 1], v[i + 2]});
                break;
            case BatchMode::triangle_strip:
                for (size_t i = 0; i + 2 < v.size(); ++i) out.insert(out.end(), {v[i], v[i + 1], v[i + 2]});
                break;
            case BatchMode::quads:
                for (size_t i = 0; i + 3 < v.size(); i += 4)
                    out.insert(out.end(), {v[i], v[i + 1], v[i + 2], v[i], v[i + 2], v[i + 3]});
                break;
        }
    }
    return out;
}

}  // namespace engine
