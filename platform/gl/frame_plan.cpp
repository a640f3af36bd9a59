#include "platform/gl/frame_plan.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

bool close(float a, float b) {
    const float scale = std::max({1.0f, std::fabs(a), std::fabs(b)});
    return std::fabs(a - b) <= 2e-6f * scale;
}

bool close(const engine::Mat4& a, const engine::Mat4& b) {
    for (int i = 0; i < 16; ++i)
        if (!close(a.m[i], b.m[i])) return false;
    return true;
}

bool same(engine::Color a, engine::Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

bool same_items(const std::vector<SceneDrawItem>& a, const std::vector<SceneDrawItem>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const SceneDrawItem &x = a[i], &y = b[i];
        if (mesh_of(x) != mesh_of(y) || !mesh_of(x) || x.lod != y.lod || x.texture != y.texture || !same(x.color, y.color) || !close(x.model, y.model))
            return false;
    }
    return true;
}

bool same_ui(const UiDrawList& a, const UiDrawList& b) {
    if (a.vertices.size() != b.vertices.size() || a.commands.size() != b.commands.size()) return false;
    for (size_t i = 0; i < a.commands.size(); ++i) {
        const UiDrawCommand &x = a.commands[i], &y = b.commands[i];
        if (x.texture != y.texture || x.clipped != y.clipped || x.first != y.first || x.count != y.count) return false;
        if (x.clipped && !(x.clip.x == y.clip.x && x.clip.y == y.clip.y && x.clip.w == y.clip.w && x.clip.h == y.clip.h))
            return false;
    }
    for (size_t i = 0; i < a.vertices.size(); ++i) {
        const UiVertex &x = a.vertices[i], &y = b.vertices[i];
        if (!close(x.x, y.x) || !close(x.y, y.y) || x.u != y.u || x.v != y.v || x.r != y.r || x.g != y.g ||
            x.b != y.b || x.a != y.a)
            return false;
    }
    return true;
}

bool same_batch(const engine::BatchRecorder& x, const engine::BatchRecorder& y) {
    const auto &p = x.primitives(), &q = y.primitives();
    if (p.size() != q.size()) return false;
    for (size_t i = 0; i < p.size(); ++i)
        if (p[i].mode != q[i].mode || p[i].first != q[i].first || p[i].count != q[i].count || p[i].material != q[i].material)
            return false;
    const auto &a = x.vertices(), &b = y.vertices();
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].position.x != b[i].position.x || a[i].position.y != b[i].position.y || !same(a[i].color, b[i].color))
            return false;
    return true;
}

}  // namespace

bool same_picture(const FramePlan& a, const FramePlan& b) {
    const SceneDrawList &s = a.scene, &t = b.scene;
    if (a.width != b.width || a.height != b.height) return false;
    if (s.has_camera != t.has_camera || s.orthographic != t.orthographic || !same(s.background, t.background))
        return false;
    if (s.has_camera && (!close(s.view, t.view) || !close(s.projection, t.projection))) return false;
    return same_items(s.opaque, t.opaque) && same_items(s.transparent, t.transparent) && same_ui(a.ui, b.ui) &&
           same_batch(a.batch, b.batch);
}

}  // namespace platform
