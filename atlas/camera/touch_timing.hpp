// Two touch-timing helpers beside the touch focus: a quick double tap on the model deselects
// the selected part (bgtouchdeselect); a finger resting over half a second before it lifts
// leaves a diagnostic line in "infotext" (TOUCHTIMING).
#pragma once

#include <string>

#include "engine/component.hpp"
#include "engine/input.hpp"

namespace atlas {

class bgtouchdeselect : public engine::Component {
public:
    void update() override;  // the tap test

    float touch_duration() const { return touchDuration; }

private:
    engine::Sequence singleOrDouble();
    void deselect_on_double_tap();

    float touchDuration = 0;
    engine::Touch touch;
};

class TOUCHTIMING : public engine::Component {
public:
    std::string selectobjname;

    void update() override;  // the press timer
    void getclick(std::string name) { selectobjname = std::move(name); }

private:
    float TouchTime = 0;
};

}  // namespace atlas
