/*
 * Drives a scene with random command lines and stops at the first one that leaves it inconsistent.
 * run() asks next_event() for a line suited to the objects now in the scene, stores it, hands it
 * to the script runner, then applies check_scene() and the added checks. Random choices go through
 * pick() or uniform(), which draw from one generator, so adding, dropping or reordering a draw
 * shifts the events after it for a given seed. The stored lines are printed when a check fails.
 */
#include "engine/runner/monkey.hpp"

#include <cmath>
#include <cstdio>
#include <ostream>

#include "engine/camera.hpp"
#include "engine/collider.hpp"
#include "engine/context.hpp"
#include "engine/registry.hpp"
#include "engine/scene.hpp"
#include "engine/ui/rect.hpp"
#include "engine/ui/widgets.hpp"

namespace engine {

namespace {

bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool finite(const Quat& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// One decimal place, so 12.34 becomes 12.3. The rounding happens before the command runs, so the
// line in the report holds exactly the value the runner parsed.
std::string number(float v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.1f", v);
    return b;
}

std::string in_quotes(const std::string& name) {
    // The runner groups words in double quotes; a name holding one cannot be written.
    return "\"" + name + "\"";
}

// Commands with numbers no person or device sends; each must be refused with an error line.
const char* const kAbsurd[] = {
    "tap 1e30 1e30",
    "tap -1e20 380",
    "mouse move 1e30 1e30",
    "touch down 0 nan 5",
    "wait 1e9",
    "wait -1",
    "frames -3",
    "pinch 0 0 -5 1e30 1",
    "pan 1 1 1e30 1e30 0.1",
    "drag 0 0 1 1 -1",
    "touches move inf 0 0 0",
    "drag 0 0 1e7 1e7 0.2",
};

// The keys components listen for: the back key, the drawing's brush keys, the input fields'
// editing keys, and one nobody listens for.
const char* const kKeys[] = {"Escape", "Escape", "Escape", "Space", "1", "3", "Q", "D", "Backspace", "Return", "F13"};
// Each word brings its own leading space, so an empty entry leaves the button out and the runner
// takes left. With " left" itself that makes four entries in six the left button.
const char* const kButtons[] = {"", "", "", " left", " right", " middle"};

}  // namespace

Monkey::Monkey(SceneManager& scenes, ScriptRunner& runner, std::ostream& report, uint64_t seed)
    : scenes_(scenes), runner_(runner), report_(report), seed_(seed), rng_(seed) {}

float Monkey::uniform(float lo, float hi) {
    // From the raw engine output only: the same on every standard library.
    double u = double(rng_() >> 11) * (1.0 / 9007199254740992.0);
    // u keeps the top 53 bits of a draw, scaled into [0, 1). Rounding to float can still land on
    // hi itself.
    return float(lo + (hi - lo) * u);
}

// Gives 0 to n - 1. For n of 1 or less it returns 0 without drawing, so callers must rule out an
// empty list before they index with it.
int Monkey::pick(int n) { return n <= 1 ? 0 : int(rng_() % uint64_t(n)); }

// The margin is 5% on each side: a 640-pixel width gives x from -32 to 672.
std::string Monkey::point() {
    Scene* s = scenes_.current();
    float w = s ? float(s->screen_width()) : 640, h = s ? float(s->screen_height()) : 480;
    // Mostly on screen, sometimes a little off it.
    return number(uniform(-0.05f * w, 1.05f * w)) + " " + number(uniform(-0.05f * h, 1.05f * h));
}

std::string Monkey::seconds(float hi) {
    char b[32];
    std::snprintf(b, sizeof b, "%.3f", uniform(0, hi));
    return b;
}

// Candidates are gathered afresh for each event, since the last one may have destroyed or switched
// off objects. One roll from 0 to 99 then falls into cumulative bands: "roll < 26" after "roll <
// 12" covers 12 to 25, a 14 in 100 chance. Widening one band narrows its neighbour.
std::string Monkey::next_event(Scene& scene) {
    std::vector<GameObject*> parts, buttons, fields;
    for (auto& o : scene.objects()) {
        if (o->destroyed() || !o->active_in_hierarchy() || o->name().find('"') != std::string::npos) continue;
        if (auto* c = o->get_component<MeshCollider>(); c && c->enabled()) parts.push_back(o.get());
        // The runner's click command aims at the RectTransform, so a button without one would only
        // be refused.
        if (auto* b = o->get_component<Button>(); b && b->enabled() && o->get_component<RectTransform>())
            buttons.push_back(o.get());
        if (auto* f = o->get_component<InputField>(); f && f->enabled()) fields.push_back(o.get());
    }
    static const char* const kPhases[] = {"down", "move", "up"};
    for (;;) {
        int roll = pick(100);
        if (roll < 12) return "tap " + point();
        if (roll < 26) {
            // Rolls again. The loop still ends, because bands such as tap need no object at all.
            if (parts.empty()) continue;
            last_tapped_ = parts[size_t(pick(int(parts.size())))]->name();
            return "tap-object " + in_quotes(last_tapped_);
        }
        if (roll < 31) {
            // The same part again: a double tap when it comes quickly, a second tap when not.
            if (last_tapped_.empty()) continue;
            // The name is kept, not a pointer, as the object may be gone by now; the runner then
            // refuses the line and the run goes on.
            return "tap-object " + in_quotes(last_tapped_);
        }
        if (roll < 45) {
            if (buttons.empty()) continue;
            return "click " + in_quotes(buttons[size_t(pick(int(buttons.size())))]->name());
        }
        if (roll < 55) return "drag " + point() + " " + point() + " " + seconds(1.0f);
        if (roll < 61) {
            Scene* s = scenes_.current();
            float w = s ? float(s->screen_width()) : 640;
            return "pinch " + point() + " " + number(uniform(0, w)) + " " + number(uniform(0, w)) + " " + seconds(1.0f);
        }
        if (roll < 67) return "pan " + point() + " " + point() + " " + seconds(1.0f);
        if (roll < 73) return std::string("touch ") + kPhases[pick(3)] + " " + std::to_string(pick(3)) + " " + point();
        if (roll < 78)
            return std::string("mouse ") + kPhases[pick(3)] + " " + point() + kButtons[pick(int(std::size(kButtons)))];
        if (roll < 80) return "wheel " + number(uniform(-6, 6));
        if (roll < 83)
            return std::string("key ") + (pick(2) ? "down" : "up") + " " + kKeys[pick(int(std::size(kKeys)))];
        if (roll < 88) return "wait " + seconds(1.5f);
        if (roll < 92) return "frames " + std::to_string(1 + pick(10));
        if (roll < 95) {
            if (fields.empty()) continue;
            std::string text;
            // Zero to seven letters. An empty result is sent as "x", because type needs a third
            // word.
            for (int i = pick(8); i > 0; --i) text += char('a' + pick(26));
            return "type " + in_quotes(fields[size_t(pick(int(fields.size())))]->name()) + " " +
                   (text.empty() ? "x" : text);
        }
        if (roll < 97) return kAbsurd[pick(int(std::size(kAbsurd)))];
        if (scene.objects().empty()) return "show none";
        const GameObject& o = *scene.objects()[size_t(pick(int(scene.objects().size())))];
        return "show " + in_quotes(o.name()) + shown_field(scene, o);
    }
}

std::string Monkey::shown_field(Scene& scene, const GameObject& o) {
    // Half the time one field of one of its components: every kind of value, references to
    // other objects among them, is read back and written out.
    const Registry* reg = scene.context() ? scene.context()->registry : nullptr;
    // The coin is tossed only when there is a component to show, so objects without one use up no
    // draw here.
    if (!reg || o.components().empty() || pick(2)) return "";
    const Component& c = *o.components()[size_t(pick(int(o.components().size())))];
    const KindInfo* k = reg->kind_of(c);
    if (!k || k->fields.empty()) return "";
    return " " + k->name + "." + k->fields[size_t(pick(int(k->fields.size())))].name;
}

std::string Monkey::check_scene(Scene& scene) {
    for (auto& o : scene.objects()) {
        if (o->destroyed()) return "destroyed object '" + o->name() + "' still in the scene after the frame";
        bool chain = true;
        // The walk starts at the object itself, so one inactive or destroyed link anywhere up to
        // the root makes the expected activation false.
        for (const GameObject* p = o.get(); p; p = p->parent())
            if (!p->active_self() || p->destroyed()) chain = false;
        if (chain != o->active_in_hierarchy())
            return "cached activation of '" + o->name() + "' disagrees with its parents";
        if (GameObject* p = o->parent()) {
            bool listed = false;
            for (GameObject* c : p->children()) listed = listed || c == o.get();
            if (!listed) return "'" + o->name() + "' is missing from its parent's children";
        }
        for (Camera* cam : o->get_components<Camera>()) {
            const Transform& t = o->transform();
            if (!finite(t.position()) || !finite(t.rotation()) || !finite(t.lossy_scale()) ||
                !finite(t.local_position()))
                return "camera '" + o->name() + "' has a transform that is not finite";
            if (!std::isfinite(cam->orthographic_size) || !std::isfinite(cam->field_of_view) ||
                !std::isfinite(cam->near_clip) || !std::isfinite(cam->far_clip))
                return "camera '" + o->name() + "' has a setting that is not finite";
        }
    }
    return "";
}

bool Monkey::run(long events) {
    report_ << "monkey: seed " << seed_ << ", " << events << " events" << std::endl;
    for (long k = 1; k <= events; ++k) {
        Scene* scene = scenes_.current();
        if (!scene) {
            report_ << "monkey: seed " << seed_ << ": no scene before event " << k << "\n";
            return false;
        }
        std::string line = next_event(*scene);
        // Stored before it runs, so the failing event is the last line of the printed prefix.
        lines_.push_back(line);
        if (before_event) before_event(k, line);
        runner_.run_line(line, int(k));
        done_ = k;
        scene = scenes_.current();
        std::string problem = scene ? check_scene(*scene) : "the scene is gone";
        // Added checks run only while no problem is known, so the first one found is the one
        // reported.
        for (auto& check : checks)
            if (problem.empty() && scene) problem = check(*scene);
        if (!problem.empty()) {
            report_ << "monkey: seed " << seed_ << ": after event " << k << " (" << line << "): " << problem << "\n"
                    << "monkey: the shortest prefix that shows it is the first " << k
                    << " events; replay with --monkey " << k << " --seed " << seed_ << ":\n";
            for (long i = 0; i < k; ++i) report_ << "  " << lines_[size_t(i)] << "\n";
            return false;
        }
    }
    report_ << "monkey: seed " << seed_ << ": " << events << " events, every check held\n";
    return true;
}

}  // namespace engine
