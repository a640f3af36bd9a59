// The selectable part: its own materials, descriptions, parent and material state. A press on
// the part only opens the touch focus's double-tap window; the selection happens in backclick,
// which the touch focus calls late in the frame in which the touch ends.
#pragma once

#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/render.hpp"
#include "engine/ui/widgets.hpp"

namespace atlas {

// Material states of a part.
inline constexpr int kNormal = 0;
inline constexpr int kXray = 1;
inline constexpr int kHidden = 3;

class knowobjects : public engine::Component {
public:
    engine::Ref<engine::GameObject> parentobject;
    bool ACTIVE = true;
    int knmaterial = kNormal;
    std::vector<std::string> objectinfo;
    std::vector<engine::MaterialPtr> materials;
    engine::Ref<engine::Text> parntname;
    engine::Ref<engine::GameObject> dr_game;
    engine::Ref<engine::GameObject> dr_CameraSystem;
    engine::Ref<engine::GameObject> dr_Content;

    void start() override;
    void on_pointer_down() override;

    void backclick();
    void search_calltoSmoth();
    void onclick_touch() {}
    bool IsPointerOverUIObject() const;

    // The description shown after a deselection; its two web addresses are build settings.
    std::string placeholder_text() const;
};

}  // namespace atlas
