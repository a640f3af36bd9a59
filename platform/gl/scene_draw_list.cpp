/*
 * Turns a scene into lists of things to draw for its main camera. Each live renderer's bounds are
 * projected to clip space; those wholly off one side are counted and dropped, the rest get a depth
 * and a level of detail, and join the opaque or the transparent list. Their boxes together give
 * the pixel rectangle that the drawing can touch. A kept list can later let go of its meshes
 * through forget_meshes, after which mesh_of still finds those that are alive.
 */
#include "platform/gl/scene_draw_list.hpp"

#include <algorithm>
#include <cmath>

#include "engine/camera.hpp"

namespace platform {

namespace {

// The longest of the model matrix's axes: how much it stretches a distance at most.
float max_scale(const engine::Mat4& m) {
    float s = 0;
    for (int c = 0; c < 3; ++c) {
        const float x = m.at(0, c), y = m.at(1, c), z = m.at(2, c);
        // Compares squared lengths, so that one square root at the end is enough.
        s = std::max(s, x * x + y * y + z * z);
    }
    return std::sqrt(s);
}

// Where a box lands in clip space, and whether it lies wholly outside one side of the view.
struct ClipBox {
    float min_x = 1e30f, min_y = 1e30f, max_x = -1e30f, max_y = -1e30f;
    bool outside = false;
};

ClipBox clip_box(const engine::Mat4& clip_from_mesh, engine::Vec3 a, engine::Vec3 b) {
    ClipBox box;
    // How many corners lie beyond each of the six clip planes. Only all eight beyond the same
    // plane prove the box unseen; a large box around the view has corners beyond different planes
    // and is kept.
    int out[6] = {0, 0, 0, 0, 0, 0};
    bool behind = false;
    for (int i = 0; i < 8; ++i) {
        // The three low bits of i choose the corner: 5 takes b.x, a.y and b.z.
        const engine::Vec3 c{(i & 1) ? b.x : a.x, (i & 2) ? b.y : a.y, (i & 4) ? b.z : a.z};
        const engine::Mat4& m = clip_from_mesh;
        const float x = m.at(0, 0) * c.x + m.at(0, 1) * c.y + m.at(0, 2) * c.z + m.at(0, 3);
        const float y = m.at(1, 0) * c.x + m.at(1, 1) * c.y + m.at(1, 2) * c.z + m.at(1, 3);
        const float z = m.at(2, 0) * c.x + m.at(2, 1) * c.y + m.at(2, 2) * c.z + m.at(2, 3);
        const float w = m.at(3, 0) * c.x + m.at(3, 1) * c.y + m.at(3, 2) * c.z + m.at(3, 3);
        // Compared with w before any division, so corners behind the camera are counted too.
        out[0] += x < -w;
        out[1] += x > w;
        out[2] += y < -w;
        out[3] += y > w;
        out[4] += z < -w;
        out[5] += z > w;
        // Dividing by a w that is zero or negative would blow up or mirror the point, so such a
        // corner stays out of the extent.
        if (w <= 1e-6f) {
            behind = true;
            continue;
        }
        box.min_x = std::min(box.min_x, x / w);
        box.max_x = std::max(box.max_x, x / w);
        box.min_y = std::min(box.min_y, y / w);
        box.max_y = std::max(box.max_y, y / w);
    }
    for (int k : out)
        if (k == 8) box.outside = true;
    // A box reaching behind the camera may cover any part of the screen.
    if (behind) box.min_x = box.min_y = -1, box.max_x = box.max_y = 1;
    return box;
}

}  // namespace

SceneDrawList collect_scene_draws(const engine::Scene& scene, float lod_pixels, float lod_edge_pixels) {
    SceneDrawList list;
    const engine::Camera* cam = scene.main_camera();
    if (!cam) return list;
    list.has_camera = true;
    list.orthographic = cam->orthographic;
    list.view = cam->view_matrix();
    list.projection = cam->projection_matrix();
    list.background = cam->background.displayed();
    list.background.a = 1;
    // Pixels per world unit: the same everywhere for an orthographic camera; for a perspective
    // one, this over the distance along the view.
    const float height = float(std::max(scene.screen_height(), 1));
    const float width = float(std::max(scene.screen_width(), 1));
    const engine::Mat4 clip_from_world = list.projection * list.view;
    // Starts inside out, so that the first box sets it and a list without draws leaves the
    // rectangle unset.
    float min_x = 1, min_y = 1, max_x = -1, max_y = -1;
    const float pixels_per_unit = cam->pixels_per_unit();

    for (const engine::Renderer* r : scene.renderers()) {
        const engine::GameObject* obj = &r->game_object();
        if (obj->destroyed() || !obj->active_in_hierarchy()) continue;
        if (!r->enabled() || !r->mesh || !r->shared_material || r->mesh->indices.empty()) continue;
        const engine::Material* m = r->shared_material.get();
        SceneDrawItem item;
        item.renderer = r;
        item.mesh = r->mesh;
        item.material = m;
        item.color = m->color.displayed();
        // Opaque materials ignore the alpha of their colour.
        if (!m->transparent()) item.color.a = 1.0f;
        item.texture = m->main_texture;
        item.model = obj->transform().local_to_world();
        const ClipBox box = clip_box(clip_from_world * item.model, r->mesh->bounds_min, r->mesh->bounds_max);
        if (box.outside) {
            ++list.culled;
            continue;
        }
        item.depth = list.view.transform_point(r->world_center(item.model)).z;
        if (!r->mesh->lods.empty()) {
            float per_unit = pixels_per_unit;
            // The near distance is the least used, so an object whose centre is at or behind the
            // camera does not divide by zero or a negative depth.
            if (!cam->orthographic) per_unit /= std::max(item.depth, cam->near_clip);
            const float stretch = max_scale(item.model) * per_unit;
            // The last level that passes both limits wins, which suits levels stored from fine to
            // coarse. At 1000 pixels per unit, depth 10 and scale 2 the stretch is 200: an error
            // of 0.004 is 0.8 pixels and passes a limit of 1, while 0.02 is 4 pixels and fails. If
            // none passes, item.lod keeps its initial value.
            for (size_t k = 0; k < r->mesh->lods.size(); ++k)
                if (r->mesh->lods[k].error * stretch <= lod_pixels &&
                    r->mesh->lods[k].edge * stretch <= lod_edge_pixels)
                    item.lod = int(k);
        }
        // Invisible items neither widen the rectangle nor count as culled.
        if (m->transparent() && m->color.a <= 0.0f) continue;
        min_x = std::min(min_x, box.min_x);
        min_y = std::min(min_y, box.min_y);
        max_x = std::max(max_x, box.max_x);
        max_y = std::max(max_y, box.max_y);
        if (m->transparent()) {
            list.transparent.push_back(std::move(item));
        } else {
            list.opaque.push_back(std::move(item));
        }
    }
    if (min_x < max_x && min_y < max_y) {
        // Maps -1..1 to 0..size, clamping boxes that reach past the screen: at width 800, 0 gives
        // 400.
        auto pixel = [](float ndc, float size) {
            return int(std::floor((std::clamp(ndc, -1.0f, 1.0f) * 0.5f + 0.5f) * size));
        };
        list.min_x = pixel(min_x, width);
        list.min_y = pixel(min_y, height);
        // One past the last pixel touched, but at most the width: 0.5 gives 601 at width 800, and
        // 1 gives 800 rather than 801.
        list.max_x = std::min(int(width), pixel(max_x, width) + 1);
        list.max_y = std::min(int(height), pixel(max_y, height) + 1);
    }
    // Near to far, so that the depth test can reject hidden fragments early. Being stable, the
    // sort keeps items of equal depth in scene order from frame to frame.
    std::stable_sort(list.opaque.begin(), list.opaque.end(),
                     [](const SceneDrawItem& a, const SceneDrawItem& b) { return a.depth < b.depth; });
    // Far to near, since blending needs what lies behind to be drawn already.
    std::stable_sort(list.transparent.begin(), list.transparent.end(),
                     [](const SceneDrawItem& a, const SceneDrawItem& b) { return a.depth > b.depth; });
    return list;
}

void forget_meshes(SceneDrawList& list) {
    for (auto* items : {&list.opaque, &list.transparent})
        for (SceneDrawItem& item : *items) {
            // The weak reference has to be taken before the reset. Call this once per list: a
            // second call would overwrite it with an empty one, and mesh_of would then give null.
            item.remembered_mesh = item.mesh;
            item.mesh.reset();
        }
}

const engine::Mesh* mesh_of(const SceneDrawItem& item) {
    if (item.mesh) return item.mesh.get();
    // Null once the mesh is gone. The pointer keeps nothing alive, so it is good only while
    // something else owns the mesh.
    return item.remembered_mesh.lock().get();
}

}  // namespace platform
