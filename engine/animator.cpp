/*
 * Moves an object between two places per slide as boolean parameters change, writing the anchored
 * position when the object has a RectTransform and the local position otherwise.
 */
#include "engine/animator.hpp"

#include "engine/ui/rect.hpp"

namespace engine {

void Animator::set_bool(const std::string& name, bool value) { parameters[name] = value; }

bool Animator::get_bool(const std::string& name) const {
    auto it = parameters.find(name);
    return it != parameters.end() && it->second;
}

Vec3 Animator::current_position() const {
    if (auto* r = game_object().get_component<RectTransform>())
        return {r->anchored_position.x, r->anchored_position.y, 0};
    return transform().local_position();
}

void Animator::set_position(Vec3 p) {
    if (auto* r = game_object().get_component<RectTransform>())
        r->anchored_position = {p.x, p.y};
    else
        transform().set_local_position(p);
}

void Animator::snap() {
    // All slides write the same object's position, so with several the last in the list decides.
    for (auto& s : slides) set_position(get_bool(s.parameter) ? s.when_true : s.when_false);
    placed_ = true;
}

void Animator::advance(float dt) {
    if (!placed_) snap();
    play_clips(dt);
    for (auto& s : slides) {
        Vec3 target = get_bool(s.parameter) ? s.when_true : s.when_false;
        Vec3 cur = current_position();
        Vec3 d = target - cur;
        float len = d.length();
        if (len < 1e-6f) continue;
        // Speed comes from the full distance between the ends: 100 units over 0.5 s is 200 a
        // second, so turning back halfway takes 0.25 s.
        float speed = s.seconds > 0 ? (s.when_true - s.when_false).length() / s.seconds : 1e30f;
        float step = speed * dt;
        set_position(step >= len ? target : cur + d * (step / len));
    }
}

}  // namespace engine
