// The interface components of each object the interface list visits, looked up once and kept
// while the object keeps the same components: finding them by kind every frame costs more than
// the rest of building the list.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/scene.hpp"
#include "engine/ui/rect.hpp"
#include "engine/ui/widgets.hpp"

namespace platform {

// The first component of each kind on an object, as GameObject::get_component finds it.
struct UiComponents {
    engine::RectTransform* rect = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::CanvasGroup* group = nullptr;
    engine::ScrollRect* scroll = nullptr;
    engine::UIImage* image = nullptr;
    engine::Text* text = nullptr;
    engine::Button* button = nullptr;
    engine::Slider* slider = nullptr;
    engine::InputField* field = nullptr;
};

class UiComponentCache {
public:
    const UiComponents& of(const engine::GameObject& o);
    // Forgets the objects not asked about since the last call.
    void end_frame();
    size_t size() const { return entries_.size(); }

private:
    struct Entry {
        // The components the lookups were made on. Held weakly, so that an object at the
        // address of one that is gone can never pass for it.
        std::vector<std::weak_ptr<engine::Component>> held;
        UiComponents found;
        bool used = true;
    };
    std::unordered_map<const engine::GameObject*, Entry> entries_;
};

}  // namespace platform
