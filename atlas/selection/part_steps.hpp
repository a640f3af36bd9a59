// The single steps that the part operations are made of. Each step fetches what it needs from
// the part and ends the operation (engine::Miss) when the part lacks it, so an operation is a
// plain list of steps and a broken part stops it exactly at the step that needed the missing
// piece.
#pragma once

#include "atlas/selection/knowobjects.hpp"
#include "engine/collider.hpp"
#include "engine/need.hpp"
#include "engine/render.hpp"

namespace atlas::step {

inline engine::GameObject& part(const engine::Ref<engine::GameObject>& r) { return engine::need(r); }
inline knowobjects& know(engine::GameObject& o) { return engine::need_component<knowobjects>(&o); }
inline engine::Renderer& renderer(engine::GameObject& o) { return engine::need_component<engine::Renderer>(&o); }
inline engine::MeshCollider& collider(engine::GameObject& o) {
    return engine::need_component<engine::MeshCollider>(&o);
}

inline void activate(engine::GameObject& o, bool on) { o.set_active(on); }
inline void renderer_on(engine::GameObject& o) { renderer(o).set_enabled(true); }
inline void collider_on(engine::GameObject& o, bool on) { collider(o).set_enabled(on); }
inline void give(engine::GameObject& o, engine::MaterialPtr m) { renderer(o).set_material(std::move(m)); }
inline void normal_material(engine::GameObject& o) {
    auto m = engine::need_at(know(o).materials, 0);
    give(o, m);
}
inline void xray_material(engine::GameObject& o) {
    auto m = engine::need_at(know(o).materials, 1);
    give(o, m);
}
inline void state(engine::GameObject& o, int s) { know(o).knmaterial = s; }
inline void set_ACTIVE(engine::GameObject& o, bool a) { know(o).ACTIVE = a; }

// Shown normally: activated, renderer enabled, normal material, collider on, ACTIVE, state 0.
inline void show_normally(engine::GameObject& o) {
    activate(o, true);
    renderer_on(o);
    normal_material(o);
    collider_on(o, true);
    set_ACTIVE(o, true);
    state(o, kNormal);
}

}  // namespace atlas::step
