// Animation controllers with boolean parameters. The code only sets parameters; what a
// parameter does is content: each slide moves the object's interface rectangle (or, for a 3D
// object, its local position) to one place while the parameter is true and to another while it
// is false, over a set time.
#pragma once

#include <map>
#include <string>
#include <vector>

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

    void set_bool(const std::string& name, bool value);
    bool get_bool(const std::string& name) const;
    // Advances every slide by dt; called by the scene once a frame.
    void advance(float dt);
    // Puts every slide at its end state at once (at creation).
    void snap();

private:
    Vec3 current_position() const;
    void set_position(Vec3 p);
    bool placed_ = false;
};

}  // namespace engine
