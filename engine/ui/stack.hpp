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
    // The least distance between two items, in canvas units, when set: where the design leaves
    // less (a small screen brings them closer), the later item moves away.
    float spacing = 0;
    // Instead of keeping the designed distances: an item moves on only where it meets an earlier
    // item that it faces across the run, and then until it is clear of every earlier one by
    // `spacing`. For things that stand beside each other on one screen and meet on another.
    bool clear = false;
    // The stack's own rectangle grows by as much as its run grew, and across the run by as much
    // as its items grew across it.
    bool hold = true;
    // The items share the largest growth across the run (cards in a row stay one height).
    bool even = false;

    // Once a frame, unless an enclosing stack has arranged this one already.
    void late_update() override;
    // Fits the items (their own TextFit and Stack first), then moves them and grows the stack.
    void arrange();

private:
    long arranged_in_ = -1;
};

}  // namespace engine
