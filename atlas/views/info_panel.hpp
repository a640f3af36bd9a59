// Helpers of the information panel: putting its text back to the top, deactivating a panel
// when its closing animation ends, and keeping a text box as tall as its text.
#pragma once

#include "engine/component.hpp"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace atlas {

class contentinfore : public engine::Component {
public:
    engine::Ref<engine::GameObject> dr_Content;
    void resetinfo();
};

// Bound to the end of a closing animation.
class infocloseanimation : public engine::Component {
public:
    void done();
};

class textsisefixinfo : public engine::Component {
public:
    void start() override;
    void update() override;

private:
    engine::RectTransform* rect_ = nullptr;
    engine::Text* text_ = nullptr;
};

}  // namespace atlas
