// A second placing of an interface rectangle for a narrow canvas (a phone held upright, a small
// window): where it stands, how large it is, where its slides take it and how large its text
// is, and the picture it shows (a rounded panel, drawn at its narrow size or stretched by its
// border). The rectangle's own fields are the wide placing; the object switches between the two
// as the canvas turns narrow or wide, at once, with its slides at their ends.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/animator.hpp"
#include "engine/ui/rect.hpp"
#include "engine/ui/widgets.hpp"

namespace engine {

class ScreenLayout : public Component {
public:
    Vec2 anchor_min{0.5f, 0.5f}, anchor_max{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchored_position;
    Vec2 size_delta{100, 100};
    // The slides of the object's Animator, in their order; only where they go is taken (a
    // shorter list leaves the later slides as they are).
    std::vector<Slide> slides;
    int font_size = 0;                   // of the object's Text; 0 keeps it
    std::optional<TextAlign> alignment;  // of the object's Text; unset keeps it
    std::string sprite;                  // of the object's Image; empty keeps it
    float sprite_border = 0;             // the Image's border with that sprite
    // Whether the object's TextFit widens the box for its text; unset keeps it. A box laid out
    // in a share of a narrow screen takes its text on more lines instead.
    std::optional<bool> fit_width;

    void start() override { follow(); }
    void update() override { follow(); }
    bool narrow_applied() const { return narrow_; }

private:
    struct Placing {
        Vec2 anchor_min, anchor_max, pivot, anchored_position, size_delta;
        std::vector<Slide> slides;
        int font_size = 0;
        std::optional<TextAlign> alignment;
        std::string sprite;
        float sprite_border = 0;
        std::optional<bool> fit_width;
    };
    void follow();
    Placing current() const;
    void apply(const Placing& p);

    bool narrow_ = false;
    Placing wide_;
};

}  // namespace engine
