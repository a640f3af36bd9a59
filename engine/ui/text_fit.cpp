#include "engine/ui/text_fit.hpp"

#include <algorithm>

#include "engine/object.hpp"
#include "engine/scene.hpp"
#include "engine/ui/widgets.hpp"

namespace engine {

void TextFit::late_update() {
    if (fitted_in_ != scene().time().frame_count) fit();
}

void TextFit::fit() {
    fitted_in_ = scene().time().frame_count;
    auto* box = game_object().get_component<RectTransform>();
    if (!box) return;
    std::vector<GameObject*> holders;
    for (auto& ref : texts)
        if (GameObject* o = ref.get()) holders.push_back(o);
    if (texts.empty()) holders.push_back(&game_object());

    // Sizes without any growth are the design; what a text's rectangle lacks of the box's is its
    // padding.
    const Vec2 designed = box->size() - box->grown;
    if (width) {
        float need = 0;
        for (GameObject* h : holders) {
            const Text* t = h->get_component<Text>();
            const auto* r = h->get_component<RectTransform>();
            if (!t || !r || !h->active_in_hierarchy()) continue;
            // One unit more than the widest line, so that rounding never wraps it.
            need = std::max(need, t->preferred_width() + box->size().x - r->size().x + 1);
        }
        if (max_width > 0) need = std::min(need, max_width);
        box->grown.x = std::max(0.0f, need - designed.x);
    }
    if (height) {
        float need = 0;
        for (GameObject* h : holders) {
            const Text* t = h->get_component<Text>();
            const auto* r = h->get_component<RectTransform>();
            if (!t || !r || !h->active_in_hierarchy()) continue;
            need = std::max(need, t->preferred_height() + box->size().y - r->size().y);
        }
        box->grown.y = std::max(0.0f, need - designed.y);
    }
}

}  // namespace engine
