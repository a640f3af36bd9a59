#include "platform/gl/scene_draw_list.hpp"

#include <algorithm>

#include "engine/camera.hpp"

namespace platform {

SceneDrawList collect_scene_draws(const engine::Scene& scene) {
    SceneDrawList list;
    const engine::Camera* cam = scene.main_camera();
    if (!cam) return list;
    list.has_camera = true;
    list.orthographic = cam->orthographic;
    list.view = cam->view_matrix();
    list.projection = cam->projection_matrix();
    list.background = cam->background.displayed();
    list.background.a = 1;

    for (auto& obj : scene.objects()) {
        if (obj->destroyed() || !obj->active_in_hierarchy()) continue;
        for (const engine::Renderer* r : obj->get_components<engine::Renderer>()) {
            if (!r->enabled() || !r->mesh || !r->shared_material || r->mesh->indices.empty()) continue;
            const engine::Material* m = r->shared_material.get();
            SceneDrawItem item;
            item.renderer = r;
            item.mesh = r->mesh;
            item.material = m;
            item.color = m->color.displayed();
            if (!m->transparent()) item.color.a = 1.0f;
            item.texture = m->main_texture;
            item.model = obj->transform().local_to_world();
            item.depth = list.view.transform_point(r->world_center()).z;
            if (m->transparent()) {
                if (m->color.a <= 0.0f) continue;
                list.transparent.push_back(std::move(item));
            } else {
                list.opaque.push_back(std::move(item));
            }
        }
    }
    std::stable_sort(list.opaque.begin(), list.opaque.end(),
                     [](const SceneDrawItem& a, const SceneDrawItem& b) { return a.depth < b.depth; });
    std::stable_sort(list.transparent.begin(), list.transparent.end(),
                     [](const SceneDrawItem& a, const SceneDrawItem& b) { return a.depth > b.depth; });
    return list;
}

void forget_meshes(SceneDrawList& list) {
    for (auto* items : {&list.opaque, &list.transparent})
        for (SceneDrawItem& item : *items) {
            item.remembered_mesh = item.mesh;
            item.mesh.reset();
        }
}

const engine::Mesh* mesh_of(const SceneDrawItem& item) {
    if (item.mesh) return item.mesh.get();
    return item.remembered_mesh.lock().get();
}

}  // namespace platform
