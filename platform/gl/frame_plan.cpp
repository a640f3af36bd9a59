/*
 * Tells whether two collected frames would look alike, which FrameRenderer uses to leave out
 * drawing. The picture test asks for the scene first, then the interface, then the batch, and
 * stops at the first difference. Scene parts may shift by a fraction of a pixel, judged by
 * projecting their bounds through each frame's own camera, while colours, textures and counts must
 * agree exactly. A part without a mesh counts as different, which costs no more than a redraw.
 */
#include "platform/gl/frame_plan.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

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

// Both plans' cameras and framing, to tell how far a part moves on screen between them.
struct Views {
    engine::Mat4 clip_a, clip_b;  // clip space from world
    float half_width, half_height;
    // Consulted by steady() only when a corner cannot be projected; otherwise two differing
    // cameras are fine as long as the parts land in the same place.
    bool cameras_close;
};

struct Clip {
    float x, y, w;
};

// Multiplies the point, with w taken as 1, by rows 0, 1 and 3. Row 2 would give depth, which has
// no say in where a corner lands on screen.
Clip clip_of(const engine::Mat4& m, engine::Vec3 c) {
    return {m.at(0, 0) * c.x + m.at(0, 1) * c.y + m.at(0, 2) * c.z + m.at(0, 3),
            m.at(1, 0) * c.x + m.at(1, 1) * c.y + m.at(1, 2) * c.z + m.at(1, 3),
            m.at(3, 0) * c.x + m.at(3, 1) * c.y + m.at(3, 2) * c.z + m.at(3, 3)};
}

// Whether a mesh with these bounds lands on the same pixels under both placements. Corners at
// or behind the camera have no place on screen, so there the matrices themselves must agree.
bool steady(const Views& v, const engine::Mat4& model_a, const engine::Mat4& model_b, engine::Vec3 lo,
            engine::Vec3 hi) {
    // Each placement goes through its own camera, so a part that moves along with the camera still
    // counts as steady.
    const engine::Mat4 a = v.clip_a * model_a, b = v.clip_b * model_b;
    for (int i = 0; i < 8; ++i) {
        // The three low bits of i pick the corner: 5 is binary 101, which takes hi.x, lo.y and
        // hi.z.
        const engine::Vec3 c{(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
        const Clip p = clip_of(a, c), q = clip_of(b, c);
        if (p.w <= 1e-6f || q.w <= 1e-6f) return v.cameras_close && close(model_a, model_b);
        // After the division by w the screen spans -1 to 1, so half the size turns a difference
        // into pixels. At a width of 1280, a difference of 0.0001 is 0.064 pixels, which is over
        // the limit of 0.05.
        const float dx = (p.x / p.w - q.x / q.w) * v.half_width, dy = (p.y / p.w - q.y / q.w) * v.half_height;
        if (dx * dx + dy * dy > kSteadyPixels * kSteadyPixels) return false;
    }
    return true;
}

bool same(engine::Color a, engine::Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// The bounds of one mesh serve both placements, which holds because the meshes were found to be
// the same just before. The projection comes last, being the dearest test.
bool same_item(const Views& v, const SceneDrawItem& x, const SceneDrawItem& y) {
    const engine::Mesh* mesh = mesh_of(x);
    return x.renderer == y.renderer && mesh == mesh_of(y) && mesh && x.lod == y.lod && x.texture == y.texture &&
           same(x.color, y.color) && steady(v, x.model, y.model, mesh->bounds_min, mesh->bounds_max);
}

// Opaque parts may come in any order, since the depth test decides what shows: parts at the
// same depth (a left and a right bone seen from the front) trade places as the camera creeps.
// See-through parts blend in the order drawn, so theirs must agree.
bool same_items(const Views& v, const std::vector<SceneDrawItem>& a, const std::vector<SceneDrawItem>& b,
                bool any_order) {
    if (a.size() != b.size()) return false;
    // Most of the work ends here when nothing changed order: equal leading parts are passed over,
    // and only the rest is sorted.
    size_t i = 0;
    while (i < a.size() && same_item(v, a[i], b[i])) ++i;
    if (i == a.size()) return true;
    if (!any_order) return false;
    // Pointers are sorted and not the parts themselves, so both plans keep the order they are
    // drawn in.
    std::vector<const SceneDrawItem*> x, y;
    for (size_t k = i; k < a.size(); ++k) {
        x.push_back(&a[k]);
        y.push_back(&b[k]);
    }
    // std::less orders pointers to unrelated objects consistently, which a plain < does not
    // promise.
    auto by_renderer = [](const SceneDrawItem* p, const SceneDrawItem* q) {
        return std::less<const engine::Renderer*>()(p->renderer, q->renderer);
    };
    std::sort(x.begin(), x.end(), by_renderer);
    std::sort(y.begin(), y.end(), by_renderer);
    for (size_t k = 0; k < x.size(); ++k)
        if (!same_item(v, *x[k], *y[k])) return false;
    return true;
}

// The few commands are compared before the vertices. A clip rectangle counts only where clipping
// is on, and vertex positions have the small tolerance of close(), while texture coordinates and
// colours have none.
bool same_ui(const UiDrawList& a, const UiDrawList& b) {
    if (a.vertices.size() != b.vertices.size() || a.commands.size() != b.commands.size()) return false;
    for (size_t i = 0; i < a.commands.size(); ++i) {
        const UiDrawCommand &x = a.commands[i], &y = b.commands[i];
        if (x.texture != y.texture || x.clipped != y.clipped || x.first != y.first || x.count != y.count) return false;
        if (x.clipped &&
            !(x.clip.x == y.clip.x && x.clip.y == y.clip.y && x.clip.w == y.clip.w && x.clip.h == y.clip.h))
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

// Positions are compared exactly and by x and y alone; a difference in z does not make the batches
// differ.
bool same_batch(const engine::BatchRecorder& x, const engine::BatchRecorder& y) {
    const auto &p = x.primitives(), &q = y.primitives();
    if (p.size() != q.size()) return false;
    for (size_t i = 0; i < p.size(); ++i)
        if (p[i].mode != q[i].mode || p[i].first != q[i].first || p[i].count != q[i].count ||
            p[i].material != q[i].material)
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
    return same_scene(a, b) && same_ui(a.ui, b.ui) && same_batch(a.batch, b.batch);
}

bool same_scene(const FramePlan& a, const FramePlan& b) {
    const SceneDrawList &s = a.scene, &t = b.scene;
    // The sizes must agree before anything is projected, since the half sizes below are taken from
    // `a` and used for both plans.
    if (a.width != b.width || a.height != b.height) return false;
    if (s.has_camera != t.has_camera || s.orthographic != t.orthographic || !same(s.background, t.background))
        return false;
    Views v;
    v.clip_a = s.projection * s.view;
    v.clip_b = t.projection * t.view;
    v.half_width = 0.5f * float(a.width);
    v.half_height = 0.5f * float(a.height);
    v.cameras_close = close(s.view, t.view) && close(s.projection, t.projection);
    return same_items(v, s.opaque, t.opaque, true) && same_items(v, s.transparent, t.transparent, false);
}

}  // namespace platform
