// Grows a rectangle so that its text fits. Text is never drawn under the canvas's least text
// size, so on a small screen a box drawn for the text at the interface's scale can be too small
// for it: the box gives the text room instead of cutting or overlapping it.
#pragma once

#include <vector>

#include "engine/binding.hpp"
#include "engine/ui/rect.hpp"

namespace engine {

class TextFit : public Component {
public:
    // The objects whose Texts are fitted (this object when none are named): this object itself,
    // or ones that stand in its rectangle and grow with it. The box holds the largest.
    std::vector<Ref<GameObject>> texts;
    // Sideways: the rectangle widens to hold each text on one line, up to `max_width` canvas
    // units when that is set (past it the text wraps). Upwards: it grows to hold the text's lines
    // at its width. Never smaller than its own size.
    bool width = false, height = true;
    float max_width = 0;

    // Once a frame, unless an enclosing stack has fitted this one already.
    void late_update() override;
    // Sets the rectangle's growth for the texts as they are now.
    void fit();

private:
    long fitted_in_ = -1;
};

}  // namespace engine
