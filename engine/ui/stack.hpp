// Keeps a run of interface rectangles apart when some of them grow (a TextFit, or a stack
// inside): each item keeps the distance from the one before it that the design gave it, and is
// moved along the run only as far as that needs. Where nothing grew, nothing moves. An item's
// own TextFit and Stacks are brought up to date before it is placed, so nested runs settle in
// one frame.
#pragma once

#include <string>
#include <vector>

#include "engine/binding.hpp"
#include "engine/ui/rect.hpp"

namespace engine {

class Stack : public Component {
public:
    // From the first item to the last: "down", "up", "left" or "right".
    std::string direction = "down";
    // The run, first to last; the stack's children in their order when none are named. Inactive
    // items take no room.
    std::vector<Ref<GameObject>> items;
    // The least distance between two items, in canvas units: where the design leaves less (a
    // small screen brings them closer), the later item moves away.
    float spacing = 0;
    // The stack's own rectangle grows by as much as its run grew.
    bool hold = true;

    void late_update() override { arrange(); }
    // Fits the items (their own TextFit and Stack first), then moves them and grows the stack.
    void arrange();
};

}  // namespace engine
