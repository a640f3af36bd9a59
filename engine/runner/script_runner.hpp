// The scripted runner: advances frames at a fixed frame time and carries out one command a
// line, printing deterministic lines. Screen coordinates are pixels, origin lower left.
//
//   frames N | wait SECONDS
//   touch down|move|up FINGER X Y | tap X Y | drag X1 Y1 X2 Y2 SECONDS
//   touches down|move|up X0 Y0 X1 Y1          (fingers 0 and 1 in the same frame)
//   pinch CX CY FROM TO SECONDS                (two fingers FROM..TO pixels apart, about CX CY)
//   pan X1 Y1 X2 Y2 SECONDS                    (two fingers 80 px apart moving together)
//   mouse down|up|move X Y [left|right|middle] | wheel NOTCHES   (the mouse as in a window)
//   key down|up KEY
//   tap-object NAME | click NAME | type NAME TEXT
//   show NAME | show NAME KIND.FIELD
//
// NAME is an object's name or its full path from the scene root ("Canvas/Search/List"), as
// scene files write references; a path tells apart objects that share a name. Quote a NAME
// with blanks: click "Suggestion (3)".
//   screenshot FILE | echo TEXT
//
// `echo` prints once the frames before it are drawn to the end: a line read as it comes says
// how far the run got, the picture included.
// `type NAME TEXT` focuses the field, selects its text and types TEXT over it ("" clears it).
// Every input command advances one frame after it (a tap is two frames: down, up). Lines
// starting with '#' are comments. Coordinates beyond 1e6 pixels, negative separations and
// commands that would run more than max_frames_per_command frames are refused with an error line. An unknown command, or a name that finds nothing, prints an
// error line with the line number and the run goes on. A line longer than kLongestLine bytes
// (no command is; a script read from a device would be one endless line) ends the script with
// an error line.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/mouse_fingers.hpp"
#include "engine/scene_manager.hpp"

namespace engine {

class ScriptRunner {
public:
    ScriptRunner(SceneManager& scenes, std::ostream& out) : scenes_(scenes), out_(out) {}

    float frame_time = 1.0f / 60.0f;
    // No single command runs more frames than this (a day at 60 frames a second is 5.2 million).
    static constexpr int kMaxFramesPerCommand = 10'000'000;
    int max_frames_per_command = kMaxFramesPerCommand;
    static constexpr size_t kLongestLine = 1 << 20;
    // Draws the frame between the two halves of the frame loop, when a renderer exists.
    std::function<void(Scene&)> render;
    // Draws the frames run so far to the end; called before a line that says how far the script
    // got (echo), so that what follows the line took place after those frames were drawn.
    std::function<void()> finish_frames;
    // Writes a screenshot of the last frame; returns an error message or empty.
    std::function<std::string(const std::string& path)> screenshot;
    // Asked after every frame: true once the app has been told to quit, which ends the run.
    std::function<bool()> quit_requested;
    bool quit() const { return quit_; }

    // Runs a whole script; returns the number of error lines printed.
    int run(std::istream& script);
    // One line; `number` is used in error lines.
    void run_line(const std::string& line, int number);
    void frame();
    int errors() const { return errors_; }

private:
    Scene* scene();
    // An object by full path or by name; only active ones unless `active_only` is false.
    GameObject* lookup(const std::string& name, bool active_only);
    void error(int line, const std::string& message);
    void show(int line, const std::string& name, const std::string& field);
    bool screen_point_of(int line, const std::string& name, bool ui, Vec2& out);
    void tap_at(Vec2 p);
    // Two fingers from (a0, a1) to (b0, b1) over `seconds`, then lifted.
    void two_fingers(Vec2 a0, Vec2 a1, Vec2 b0, Vec2 b1, int steps);
    // The frames that `seconds` take; false, with an error line, when there are too many.
    bool frames_for(int line, double seconds, int& frames);

    SceneManager& scenes_;
    std::ostream& out_;
    int errors_ = 0;
    bool quit_ = false;
    MouseFingers mouse_;
    const Scene* mouse_scene_ = nullptr;  // the scene the mouse's fingers are held in
};

// Splits a command line into words; "double quotes" group words with blanks.
std::vector<std::string> split_words(const std::string& line);

}  // namespace engine
