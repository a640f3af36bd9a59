// Animation controllers with boolean parameters. The code only sets parameters; what a
// parameter does is content: each slide moves the object's interface rectangle (or, for a 3D
// object, its local position) to one place while the parameter is true and to another while it
// is false, over a set time; and transform clips (engine/clip.hpp) move objects below the
// controller in a loop, the clip that plays chosen by the parameters.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/clip.hpp"
#include "engine/component.hpp"

namespace engine {

struct Slide {
    std::string parameter;
    Vec3 when_true, when_false;  // anchored position (x, y) for a rectangle, or local position
    float seconds = 0.3f;
};

class Animator : public Component {
public:
    std::map<std::string, bool> parameters;
    std::vector<Slide> slides;
    std::vector<TransformClip> clips;
    float blend_seconds = 0.25f;  // from one clip to the next

    void set_bool(const std::string& name, bool value);
    bool get_bool(const std::string& name) const;
    // Advances every slide by dt; called by the scene once a frame.
    void advance(float dt);
    // Puts every slide at its end state at once (at creation).
    void snap();

    // The clip playing (-1 none) and where in its cycle it is (0 to 1).
    int playing_clip() const { return playing_; }
    float phase() const { return phase_; }

private:
    void play_clips(float dt);
    int chosen_clip() const;
    GameObject* track_target(const std::string& path);
    Vec3 current_position() const;
    void set_position(Vec3 p);
    bool placed_ = false;
    int playing_ = -1, blend_from_ = -1;
    float phase_ = 0, blend_ = 1;
    std::map<std::string, Ref<GameObject>> targets_;
};

}  // namespace engine
