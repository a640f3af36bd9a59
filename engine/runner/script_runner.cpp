/*
 * Runs text commands against the current scene: fingers, mouse, keys, typing, waiting and reading
 * values back. run() reads lines and passes them to run_line(), which splits and checks the words,
 * feeds the scene's input and calls frame() to let the scene react. Input is set first and the
 * frame follows, so each step of a gesture gets a frame of its own. A frame can also change or
 * drop the current scene, so gestures fetch it again after each one. Bad commands go to error(),
 * which counts them and lets the script go on.
 */
#include "engine/runner/script_runner.hpp"

#include <cmath>
#include <istream>
#include <ostream>
#include <sstream>

#include "engine/camera.hpp"
#include "engine/collider.hpp"
#include "engine/registry.hpp"
#include "engine/render.hpp"
#include "engine/ui/rect.hpp"
#include "engine/ui/widgets.hpp"

namespace engine {

// A quote only switches the quoted state, so it may open or close inside a word: tap-object "a b"
// gives two words, and a"b c"d gives the one word ab cd. An unclosed quote runs to the end of the
// line.
std::vector<std::string> split_words(const std::string& line) {
    std::vector<std::string> out;
    std::string cur;
    bool quoted = false, have = false;
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
            // Marks a word even when nothing is between the quotes, so "" yields an empty word
            // instead of vanishing.
            have = true;
        } else if (!quoted && (c == ' ' || c == '\t')) {
            if (have) out.push_back(cur);
            cur.clear();
            have = false;
        } else {
            cur += c;
            have = true;
        }
    }
    if (have) out.push_back(cur);
    return out;
}

Scene* ScriptRunner::scene() { return scenes_.current(); }

// A path that matches nothing falls through to the search by plain name, but one that matches an
// inactive object gives null under active_only without trying further.
GameObject* ScriptRunner::lookup(const std::string& name, bool active_only) {
    Scene* s = scene();
    if (!s) return nullptr;
    // A full path, as scene files write references, tells apart objects of the same name.
    if (name.find('/') != std::string::npos)
        if (GameObject* o = s->find_path(name)) return !active_only || o->active_in_hierarchy() ? o : nullptr;
    if (GameObject* o = s->find(name)) return o;
    if (active_only) return nullptr;
    // An inactive object can still be shown, to see that it is inactive.
    for (auto& obj : s->objects())
        if (obj->name() == name && !obj->destroyed()) return obj.get();
    return nullptr;
}

// Only reports and counts; the caller must return by itself. The count is what run() returns.
void ScriptRunner::error(int line, const std::string& message) {
    out_ << "error: line " << line << ": " << message << "\n";
    ++errors_;
}

void ScriptRunner::frame() {
    Scene* s = scene();
    if (!s || quit_) return;
    // Buttons held in the old scene must not carry over into a new one, so the mouse state starts
    // again whenever the scene differs from the last frame's.
    if (s != mouse_scene_) {
        mouse_.reset();
        mouse_scene_ = s;
    }
    mouse_.update(*s);
    s->begin_frame(frame_time);
    if (render) render(*s);
    s->end_frame();
    std::string err;
    // A false result without a message prints nothing. A failed load belongs to no script line, so
    // it is written without a number and is not added to errors_.
    if (!scenes_.poll(&err) && !err.empty()) out_ << "error: scene load: " << err << "\n";
    // Asked last, so the frame in progress is complete. Once quit_ is set, frame() returns at
    // once, and a command still looping over its frames runs out without touching the scene.
    if (quit_requested && quit_requested()) {
        quit_ = true;
        out_ << "quit\n";
    }
}

namespace {

// Like std::getline, but stops after `longest` bytes of a line, with `too_long` set.
bool read_line(std::istream& in, std::string& line, size_t longest, bool& too_long) {
    line.clear();
    too_long = false;
    std::streambuf* buf = in.rdbuf();
    if (!buf || !in.good()) return false;
    bool any = false;
    for (;;) {
        const int c = buf->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            in.setstate(std::ios::eofbit);
            // A last line without a newline still counts as a line; only an end with nothing read
            // before it returns false.
            return any;
        }
        any = true;
        if (c == '\n') return true;
        // Tested after the newline check, so a line of exactly `longest` bytes passes and the next
        // byte is what makes it too long.
        if (line.size() == longest) {
            too_long = true;
            return true;
        }
        line += char(c);
    }
}

}  // namespace

int ScriptRunner::run(std::istream& script) {
    std::string line;
    int n = 0;
    bool too_long = false;
    while (!quit_ && read_line(script, line, kLongestLine, too_long)) {
        // Counted before anything is skipped, so blank lines and comments keep error numbers in
        // step with the script.
        ++n;
        if (too_long) {
            // Its end may never come (a device, a stream of garbage): the script ends here.
            error(n, "the line is longer than " + std::to_string(kLongestLine) +
                         " bytes, which no command is; the script ends here");
            break;
        }
        // Scripts with CRLF line ends would otherwise carry the carriage return into their last
        // word.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        run_line(line, n);
        // A program driving the run through pipes sees each answer before it sends more.
        out_.flush();
    }
    return errors_;
}

// The whole word must be the number: "5x" uses one character of two and is refused. std::stof
// throws on words that are no number or out of range, and accepts "nan" and "inf", which the
// finite test then turns away.
static bool parse_float(const std::string& s, float& v) {
    try {
        size_t used = 0;
        v = std::stof(s, &used);
        return used == s.size() && std::isfinite(v);
    } catch (...) {
        return false;
    }
}

// Pointer coordinates beyond this many pixels are refused: no screen is that large, and such
// values only overflow the arithmetic of cameras and rays.
constexpr float kMaxCoordinate = 1e6f;

static bool parse_coord(const std::string& s, float& v) { return parse_float(s, v) && std::fabs(v) <= kMaxCoordinate; }

// "2.5" stops at the dot, with one character used of three, and is refused rather than cut to 2. v
// may have been written even when the result is false.
static bool parse_int(const std::string& s, int& v) {
    try {
        size_t used = 0;
        v = std::stoi(s, &used);
        return used == s.size();
    } catch (...) {
        return false;
    }
}

bool ScriptRunner::frames_for(int line, double seconds, int& frames) {
    // Rounds up to whole frames, less a small allowance for float error. With a frame_time of
    // 0.02, 0.1 seconds divides to about 5.0000002, which would round up to 6; taking off 1e-4
    // gives 5. A true part frame still counts: 0.11 seconds gives 6.
    double k = std::ceil(seconds / double(frame_time) - 1e-4);
    // Written as a negated comparison so that NaN is refused too, and so that the conversion to
    // int below stays in range.
    if (!(k <= double(max_frames_per_command))) {
        error(line, "that is more than " + std::to_string(max_frames_per_command) + " frames for one command");
        return false;
    }
    frames = std::max(0, int(k));
    return true;
}

// Down and up go into separate frames, so the scene sees the finger held for one frame before it
// lifts.
void ScriptRunner::tap_at(Vec2 p) {
    Scene* s = scene();
    if (!s) return;
    s->input().touch_down(0, p);
    frame();
    if ((s = scene())) s->input().touch_up(0, p);
    frame();
}

// Fingers 0 and 1 go down at a0 and a1, move in straight lines to b0 and b1, and lift there. This
// takes steps + 2 frames: one for down, one for each move and one for up. If the scene goes away
// midway, the gesture ends without an up.
void ScriptRunner::two_fingers(Vec2 a0, Vec2 a1, Vec2 b0, Vec2 b1, int steps) {
    Scene* s = scene();
    if (!s) return;
    s->input().touch_down(0, a0);
    s->input().touch_down(1, a1);
    frame();
    // A gesture of zero seconds still makes one move, straight to the end, and t never divides by
    // zero.
    steps = std::max(1, steps);
    for (int i = 1; i <= steps; ++i) {
        float t = float(i) / float(steps);
        if (!(s = scene())) return;
        s->input().touch_move(0, a0 + (b0 - a0) * t);
        s->input().touch_move(1, a1 + (b1 - a1) * t);
        frame();
    }
    if (!(s = scene())) return;
    s->input().touch_up(0, b0);
    s->input().touch_up(1, b1);
    frame();
}

bool ScriptRunner::screen_point_of(int line, const std::string& name, bool ui, Vec2& out) {
    Scene* s = scene();
    GameObject* o = lookup(name, true);
    // A found object implies a current scene, so s needs no null test of its own below.
    if (!o) {
        error(line, "no active object named '" + name + "'");
        return false;
    }
    if (ui) {
        auto* r = o->get_component<RectTransform>();
        if (!r) {
            error(line, "'" + name + "' is not an interface element");
            return false;
        }
        out = r->screen_rect().center();
        return true;
    }
    Camera* cam = s->main_camera();
    if (!cam) {
        error(line, "the scene has no active camera");
        return false;
    }
    Vec3 c = o->transform().position();
    // The object's origin may lie away from its visible shape, so the centre of the mesh's world
    // box is aimed at when there is a renderer.
    if (auto* r = o->get_component<Renderer>()) c = r->world_center();
    Vec3 sp = cam->world_to_screen_point(c);
    // Points on the edge count as on screen. A negative depth is refused as well, since x and y
    // alone could still look valid there.
    if (sp.x < 0 || sp.y < 0 || sp.x > s->screen_width() || sp.y > s->screen_height() || sp.z < 0) {
        error(line, "'" + name + "' is not on screen");
        return false;
    }
    out = {sp.x, sp.y};
    return true;
}

void ScriptRunner::show(int line, const std::string& name, const std::string& field) {
    Scene* s = scene();
    GameObject* o = lookup(name, false);
    if (!o) {
        error(line, "no object named '" + name + "'");
        return;
    }
    const Registry* reg = s->context() ? s->context()->registry : nullptr;
    if (!field.empty()) {
        // Split at the first dot: "Camera.near_clip" gives kind "Camera" and field "near_clip".
        // Without a registry no kind can be looked up, so that case ends here too.
        auto dot = field.find('.');
        if (dot == std::string::npos || !reg) {
            error(line, "expected KIND.FIELD, found '" + field + "'");
            return;
        }
        std::string kind = field.substr(0, dot), fname = field.substr(dot + 1);
        const KindInfo* k = reg->find(kind);
        if (!k) {
            error(line, "unknown component kind '" + kind + "'");
            return;
        }
        Component* c = k->fetch(*o);
        if (!c) {
            error(line, "'" + name + "' has no " + kind);
            return;
        }
        // Answered before the field table is searched, so it works for every registered kind
        // without being registered as a field.
        if (fname == "enabled") {
            out_ << name << " " << field << " = " << (c->enabled() ? "true" : "false") << "\n";
            return;
        }
        const FieldInfo* f = k->field(fname);
        if (!f) {
            error(line, kind + " has no field '" + fname + "'");
            return;
        }
        out_ << name << " " << field << " = " << f->show(*c) << "\n";
        return;
    }
    std::ostringstream os;
    os << name << ": " << (o->active_in_hierarchy() ? "active" : "inactive");
    if (auto* t = o->get_component<Text>()) os << ", text \"" << t->text << "\"";
    if (auto* i = o->get_component<UIImage>()) os << ", image " << to_string(i->color);
    if (auto* r = o->get_component<Renderer>()) {
        os << ", material \"" << (r->shared_material ? r->shared_material->name : std::string("none")) << "\"";
        if (!r->enabled()) os << " (renderer off)";
    }
    if (auto* c = o->get_component<MeshCollider>()) os << ", collider " << (c->enabled() ? "on" : "off");
    out_ << os.str() << "\n";
}

// Handles one line: split, find the command, check every argument, then act. Arguments are checked
// before input is fed, so a refused command leaves no finger down. `return error(...)` reports and
// leaves in one step.
void ScriptRunner::run_line(const std::string& raw, int n) {
    auto w = split_words(raw);
    if (w.empty() || w[0][0] == '#') return;
    const std::string& cmd = w[0];
    // count leaves out the command word itself, hence the + 1. It prints the usage line on a
    // mismatch, so callers just return.
    auto need_args = [&](size_t count, const char* usage) {
        if (w.size() != count + 1) {
            error(n, std::string("usage: ") + usage);
            return false;
        }
        return true;
    };
    Scene* s = scene();
    // Applies to every command, even echo; blank lines and comments have already returned above.
    if (!s) {
        error(n, "no scene");
        return;
    }
    if (cmd == "frames") {
        int k;
        if (!need_args(1, "frames N")) return;
        if (!parse_int(w[1], k) || k < 0) return error(n, "frames needs a whole number");
        if (k > max_frames_per_command)
            return error(n, "that is more than " + std::to_string(max_frames_per_command) + " frames for one command");
        for (int i = 0; i < k; ++i) frame();
    } else if (cmd == "wait") {
        float sec;
        if (!need_args(1, "wait SECONDS")) return;
        if (!parse_float(w[1], sec) || sec < 0) return error(n, "wait needs a number of seconds");
        int k;
        // The limit is checked before the first frame, so a wait that is too long runs none at
        // all. A wait of 0 is valid and runs none either.
        if (!frames_for(n, sec, k)) return;
        for (int i = 0; i < k; ++i) frame();
    } else if (cmd == "touch") {
        int finger;
        float x, y;
        if (!need_args(4, "touch down|move|up FINGER X Y")) return;
        if (!parse_int(w[2], finger) || !parse_coord(w[3], x) || !parse_coord(w[4], y))
            return error(n, "touch needs a finger number and two coordinates within 1e6");
        if (w[1] == "down")
            s->input().touch_down(finger, {x, y});
        else if (w[1] == "move")
            s->input().touch_move(finger, {x, y});
        else if (w[1] == "up")
            s->input().touch_up(finger, {x, y});
        else
            return error(n, "touch needs down, move or up");
        frame();
    } else if (cmd == "touches") {
        float v[4];
        if (!need_args(5, "touches down|move|up X0 Y0 X1 Y1")) return;
        for (int i = 0; i < 4; ++i)
            if (!parse_coord(w[2 + i], v[i])) return error(n, "touches needs four coordinates within 1e6");
        Vec2 p0{v[0], v[1]}, p1{v[2], v[3]};
        if (w[1] == "down") {
            s->input().touch_down(0, p0);
            s->input().touch_down(1, p1);
        } else if (w[1] == "move") {
            s->input().touch_move(0, p0);
            s->input().touch_move(1, p1);
        } else if (w[1] == "up") {
            s->input().touch_up(0, p0);
            s->input().touch_up(1, p1);
        } else
            return error(n, "touches needs down, move or up");
        frame();
    } else if (cmd == "pinch") {
        float cx, cy, d1, d2, sec;
        if (!need_args(5, "pinch CX CY FROM TO SECONDS")) return;
        if (!parse_coord(w[1], cx) || !parse_coord(w[2], cy) || !parse_coord(w[3], d1) || !parse_coord(w[4], d2) ||
            !parse_float(w[5], sec) || sec < 0 || d1 < 0 || d2 < 0)
            return error(n,
                         "pinch needs a centre and two separations within 1e6 (separations not negative) and a number "
                         "of seconds");
        int steps;
        if (!frames_for(n, sec, steps)) return;
        // The fingers lie level with the centre, half the separation to each side: a centre x of
        // 100 going from 40 to 80 starts at 80 and 120 and ends at 60 and 140.
        two_fingers({cx - d1 / 2, cy}, {cx + d1 / 2, cy}, {cx - d2 / 2, cy}, {cx + d2 / 2, cy}, steps);
    } else if (cmd == "pan") {
        float x1, y1, x2, y2, sec;
        if (!need_args(5, "pan X1 Y1 X2 Y2 SECONDS")) return;
        if (!parse_coord(w[1], x1) || !parse_coord(w[2], y1) || !parse_coord(w[3], x2) || !parse_coord(w[4], y2) ||
            !parse_float(w[5], sec) || sec < 0)
            return error(n, "pan needs four coordinates within 1e6 and a number of seconds");
        int steps;
        if (!frames_for(n, sec, steps)) return;
        // Both fingers keep 80 pixels apart the whole way, so only their midpoint moves and the
        // gesture has no pinch in it.
        two_fingers({x1 - 40, y1}, {x1 + 40, y1}, {x2 - 40, y2}, {x2 + 40, y2}, steps);
    } else if (cmd == "tap") {
        float x, y;
        if (!need_args(2, "tap X Y")) return;
        if (!parse_coord(w[1], x) || !parse_coord(w[2], y)) return error(n, "tap needs two coordinates within 1e6");
        tap_at({x, y});
    } else if (cmd == "drag") {
        float x1, y1, x2, y2, sec;
        if (!need_args(5, "drag X1 Y1 X2 Y2 SECONDS")) return;
        if (!parse_coord(w[1], x1) || !parse_coord(w[2], y1) || !parse_coord(w[3], x2) || !parse_coord(w[4], y2) ||
            !parse_float(w[5], sec) || sec < 0)
            return error(n, "drag needs four coordinates within 1e6 and a number of seconds");
        int steps;
        if (!frames_for(n, sec, steps)) return;
        // As in two_fingers(), zero seconds becomes one move, which keeps the division below
        // valid.
        steps = std::max(1, steps);
        s->input().touch_down(0, {x1, y1});
        frame();
        for (int i = 1; i <= steps; ++i) {
            float t = float(i) / float(steps);
            if ((s = scene())) s->input().touch_move(0, {x1 + (x2 - x1) * t, y1 + (y2 - y1) * t});
            frame();
        }
        if ((s = scene())) s->input().touch_up(0, {x2, y2});
        frame();
    } else if (cmd == "mouse") {
        // The mouse stands in for fingers exactly as in a window.
        float x, y;
        // The sizes include the command word: four without a button, which then means left, and
        // five with one.
        if (w.size() != 4 && w.size() != 5) return error(n, "usage: mouse down|up|move X Y [left|right|middle]");
        if (!parse_coord(w[2], x) || !parse_coord(w[3], y)) return error(n, "mouse needs two coordinates within 1e6");
        MouseFingers::Button b = MouseFingers::Button::left;
        if (w.size() == 5) {
            if (w[4] == "right")
                b = MouseFingers::Button::right;
            else if (w[4] == "middle")
                b = MouseFingers::Button::middle;
            else if (w[4] != "left")
                return error(n, "mouse buttons are left, right or middle");
        }
        if (w[1] == "down")
            mouse_.press(*s, b, {x, y});
        else if (w[1] == "up")
            mouse_.release(*s, b, {x, y});
        else if (w[1] == "move")
            mouse_.move(*s, {x, y});
        else
            return error(n, "mouse needs down, up or move");
        frame();
    } else if (cmd == "wheel") {
        // Notches at the pointer (up, positive, spreads a pinch apart); the pinch takes a few frames.
        if (!need_args(1, "wheel NOTCHES")) return;
        char* end = nullptr;
        const float notches = std::strtof(w[1].c_str(), &end);
        // Refuses a word with no number at the start, one with anything after it, and NaN, which
        // the negated comparison catches.
        if (end == w[1].c_str() || *end || !(std::fabs(notches) <= 100))
            return error(n, "wheel needs a number of notches within 100");
        mouse_.wheel(*s, notches);
        frame();
    } else if (cmd == "key") {
        if (!need_args(2, "key down|up KEY")) return;
        // Only down and up are checked here; the key's name goes to the input as written.
        if (w[1] != "down" && w[1] != "up") return error(n, "key needs down or up");
        s->input().key(w[2], w[1] == "down");
        frame();
    } else if (cmd == "tap-object" || cmd == "click") {
        if (!need_args(1, cmd == "click" ? "click NAME" : "tap-object NAME")) return;
        Vec2 p;
        // screen_point_of() has already reported why when it fails. click aims at the element's
        // rectangle, tap-object at the point the camera shows.
        if (screen_point_of(n, w[1], cmd == "click", p)) tap_at(p);
    } else if (cmd == "type") {
        if (w.size() < 3) return error(n, "usage: type NAME TEXT");
        GameObject* o = lookup(w[1], true);
        if (!o) return error(n, "no active object named '" + w[1] + "'");
        auto* f = o->get_component<InputField>();
        if (!f) return error(n, "'" + w[1] + "' has no input field");
        std::string text = w[2];
        // Words are joined by single spaces, so several spaces in a row survive only inside
        // quotes.
        for (size_t i = 3; i < w.size(); ++i) text += " " + w[i];
        // As a person would: focus the field, select what it holds and type over it, through
        // the same typing path as the keyboard's.
        bool ready = s->dispatch("type", f, [&] {
            f->focus();
            f->select_all();
        });
        // Being dispatched is not enough: text typed while the field lacks the focus would not
        // reach it, so the focus is checked before any key is sent.
        if (!ready || !f->focused) return error(n, "'" + w[1] + "' does not take typing");
        // An empty text comes from type NAME "". There is nothing to type over the selection, so
        // Backspace deletes it and leaves the field empty.
        if (text.empty())
            s->input().editing_key("Backspace");
        else
            s->input().text_input(text);
        frame();
    } else if (cmd == "show") {
        if (w.size() != 2 && w.size() != 3) return error(n, "usage: show NAME [KIND.FIELD]");
        show(n, w[1], w.size() == 3 ? w[2] : "");
    } else if (cmd == "screenshot") {
        if (!need_args(1, "screenshot FILE")) return;
        if (!screenshot) {
            // Not counted as an error, so a script with screenshots can also run where there is no
            // renderer.
            out_ << "screenshot: this run has no renderer\n";
            return;
        }
        std::string err = screenshot(w[1]);
        if (!err.empty()) return error(n, err);
        out_ << "screenshot " << w[1] << "\n";
    } else if (cmd == "echo") {
        // Runs before the text is written, so a program waiting for the echo knows that
        // finish_frames has returned.
        if (finish_frames) finish_frames();
        std::string text;
        for (size_t i = 1; i < w.size(); ++i) text += (i > 1 ? " " : "") + w[i];
        out_ << text << "\n";
    } else {
        error(n, "unknown command '" + cmd + "'");
    }
}

}  // namespace engine
