/*
 * Carries out what components ask of their scene: switching on and off, timed sequences and
 * lookups by name. Apart from the enabled flag it keeps no state here; calls go through the owner
 * object to the scene, so a component must be bound to an owner first.
 */
#include "engine/component.hpp"

#include "engine/log.hpp"
#include "engine/scene.hpp"

namespace engine {

void miss(std::string what) { throw Miss{std::move(what)}; }

void Component::set_enabled(bool e) {
    if (e == enabled_) return;
    enabled_ = e;
    scene().mark_physics_dirty(*owner_, false);
    // On an inactive object only the flag changes and no hook runs. The flag is set before the
    // dispatch, so a hook already sees the new state.
    if (!owner_->active_in_hierarchy()) return;
    if (e)
        scene().dispatch("on_enable", this, [this] { on_enable(); });
    else
        scene().dispatch("on_disable", this, [this] { on_disable(); });
}

bool Component::is_active_and_enabled() const { return enabled_ && owner_ && owner_->active_in_hierarchy(); }

const Input& Component::input() const { return scene().input(); }
const Time& Component::time() const { return scene().time(); }

void Component::start_sequence(std::string name, Sequence seq) {
    scene().start_sequence(*this, std::move(name), std::move(seq));
}
void Component::stop_sequence(std::string_view name) { scene().stop_sequences(*this, name); }
void Component::stop_all_sequences() { scene().stop_sequences(*this); }

GameObject& Component::need_object(std::string_view name) const {
    if (GameObject* o = scene().find(name)) return *o;
    // Throws, so no return is needed after it.
    miss("no active object named '" + std::string(name) + "'");
}

bool Component::present(std::string_view name) const { return scene().find(name) != nullptr; }
GameObject* Component::find(std::string_view name) const { return scene().find(name); }

}  // namespace engine
