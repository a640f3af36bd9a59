// The monkey: random input for any scene, as runner commands, with the scene's invariants
// checked after every event.
//
// Events are taps anywhere, taps on parts (objects with an enabled collider) and on buttons,
// double taps, drags, pinches, pans, single fingers, the mouse (any button) and its wheel, keys,
// typing into input fields, waits, reading back objects and their components' fields, and now
// and then a command with absurd numbers that must be refused. They depend only
// on the seed and on the scene, so the same seed on the same scene gives the same run. The
// first event after which a check fails ends the run: the events up to it are the shortest
// prefix that shows the failure, and replaying them (`--monkey K --seed S`) reproduces it.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <random>
#include <string>
#include <vector>

#include "engine/runner/script_runner.hpp"

namespace engine {

class Monkey {
public:
    // The runner's output (errors for refused commands are expected) goes where the runner
    // was told; the monkey reports on `report`.
    Monkey(SceneManager& scenes, ScriptRunner& runner, std::ostream& report, uint64_t seed);

    // Further checks: an empty string when all is well, else what is wrong.
    std::vector<std::function<std::string(Scene&)>> checks;
    // Told before each event, with its number (from 1) and its command line.
    std::function<void(long number, const std::string& line)> before_event;

    // Runs `events` events; true when every check held after every one.
    bool run(long events);
    long events_run() const { return done_; }

    // The engine's own checks: every camera's transforms and settings are finite; no destroyed
    // object is left in the scene after a frame; parent and child links agree; the cached
    // activation agrees with the chain of parents.
    static std::string check_scene(Scene& scene);

private:
    std::string next_event(Scene& scene);
    float uniform(float lo, float hi);
    int pick(int n);
    std::string point();
    std::string seconds(float hi);
    std::string shown_field(Scene& scene, const GameObject& o);

    SceneManager& scenes_;
    ScriptRunner& runner_;
    std::ostream& report_;
    uint64_t seed_;
    std::mt19937_64 rng_;
    std::vector<std::string> lines_;
    long done_ = 0;
    std::string last_tapped_;
};

}  // namespace engine
