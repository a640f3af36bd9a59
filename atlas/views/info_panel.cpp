#include "atlas/views/info_panel.hpp"

#include "engine/ui/rect.hpp"
#include "engine/ui/widgets.hpp"

namespace atlas {

// The height the information text starts from, in world units.
inline constexpr float kInfoTop = -0.1023223f;

void contentinfore::resetinfo() {
    auto& t = engine::need(dr_Content).transform();
    engine::Vec3 p = t.position();
    p.y = kInfoTop;
    t.set_position(p);
}

void infocloseanimation::done() { game_object().set_active(false); }

void textsisefixinfo::start() {
    rect_ = game_object().get_component<engine::RectTransform>();
    text_ = game_object().get_component<engine::Text>();
}

void textsisefixinfo::update() {
    if (!rect_) engine::miss("textsisefixinfo needs a rectangle");
    if (!text_) engine::miss("textsisefixinfo needs a text");
    rect_->size_delta.y = text_->preferred_height();  // the width stays as laid out
}

}  // namespace atlas
