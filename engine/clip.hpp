// Transform clips: keyframed local rotations (and, where given, positions) of objects below an
// animation controller, played in a loop. Which clip plays is chosen by the controller's boolean
// parameters; a change of clip blends from the old pose to the new over a short time and keeps
// the cycle's phase, so that a walk turns into a run without a stumble.
//
// In a scene file, an "Animator" lists its clips:
//   "clips": [ { "name": "walk", "parameter": "change", "when": true, "seconds": 1.1,
//                "tracks": [ { "target": "Pelvis/Hip L", "rotations": [[x, y, z], ...],
//                              "positions": [[x, y, z], ...] } ] } ]
// A track's keys are spread evenly over the clip, the first at its start; after the last key the
// clip blends back into the first, so a cycle loops without a jump. Rotations are Euler degrees
// in the engine's convention; "positions" may be left out. "target" is a path below the
// controller's object ("" is the object itself).
#pragma once

#include <string>
#include <vector>

#include "engine/math.hpp"

namespace engine {

struct ClipTrack {
    std::string target;
    std::vector<Vec3> rotations;
    std::vector<Vec3> positions;
};

struct TransformClip {
    std::string name;
    std::string parameter;  // the clip plays while this parameter ...
    bool when = true;       // ... has this value
    float seconds = 1;      // one cycle
    std::vector<ClipTrack> tracks;
};

// A track's local rotation and position at `phase` (0 to 1 of the cycle).
struct TrackPose {
    Quat rotation;
    Vec3 position;
    bool has_position = false;
};
TrackPose sample(const ClipTrack& track, float phase);

}  // namespace engine
