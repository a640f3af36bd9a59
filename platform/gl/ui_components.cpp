/*
 * Keeps each object's component lookups for as long as its component list stays the same. A lookup
 * marks its entry as used, and end_frame drops the unmarked ones, so it belongs after the frame's
 * last lookup.
 */
#include "platform/gl/ui_components.hpp"

namespace platform {

namespace {

bool same(const std::vector<std::weak_ptr<engine::Component>>& held,
          const std::vector<std::shared_ptr<engine::Component>>& now) {
    if (held.size() != now.size()) return false;
    // Compares ownership, not addresses: a weak pointer keeps its control block after the
    // component dies, so a new component cannot match it.
    for (size_t i = 0; i < now.size(); ++i)
        if (held[i].owner_before(now[i]) || now[i].owner_before(held[i])) return false;
    return true;
}

}  // namespace

const UiComponents& UiComponentCache::of(const engine::GameObject& o) {
    Entry& e = entries_[&o];
    e.used = true;
    // An empty list counts as not looked up yet, so an object without components is searched on
    // each call.
    if (!e.held.empty() && same(e.held, o.components())) return e.found;
    e.held.assign(o.components().begin(), o.components().end());
    e.found.rect = o.get_component<engine::RectTransform>();
    e.found.canvas = o.get_component<engine::Canvas>();
    e.found.group = o.get_component<engine::CanvasGroup>();
    e.found.scroll = o.get_component<engine::ScrollRect>();
    e.found.image = o.get_component<engine::UIImage>();
    e.found.text = o.get_component<engine::Text>();
    e.found.button = o.get_component<engine::Button>();
    e.found.slider = o.get_component<engine::Slider>();
    e.found.field = o.get_component<engine::InputField>();
    return e.found;
}

void UiComponentCache::end_frame() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (!it->second.used) {
            it = entries_.erase(it);
        } else {
            it->second.used = false;
            ++it;
        }
    }
}

}  // namespace platform
