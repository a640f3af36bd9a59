/*
 * Keeps the suggestion buttons in step with a part list and with the typed text. Both start and
 * change load brain from a kmain, rebuild planets from the names of its parts and label the
 * buttons; check matches against planets alone, so one of the two has to run before it can find a
 * name. The text on a button is what butonclick later looks the part up by, so it must stay the
 * exact object name.
 */
#include "atlas/search/bo.hpp"

#include <cctype>

#include "atlas/scene/names.hpp"
#include "engine/log.hpp"
#include "engine/scene.hpp"

namespace atlas {

void bo::start() {
    brain = need<kmain>(names::Game).Brain;
    listen_to_input();
    engine::log::debug(std::to_string(game_object().children().size()));
    planets.clear();
    for (size_t k = 0; k < brain.size(); ++k) {
        planets.push_back(engine::need(brain[k]).name());
        label(k, planets.back());
    }
}

// All buttons are switched on first because an earlier call may have hidden some. With ten buttons
// and six parts, two of them inactive, the labels go to items 0 to 3 and items 4 to 9 are hidden;
// indices in planets then no longer match those in brain.
void bo::change(engine::GameObject& ga) {
    brain = engine::need_component<kmain>(&ga).Brain;
    listen_to_input();
    engine::log::debug(std::to_string(game_object().children().size()));
    planets.clear();
    for (auto& item : items) engine::need(item).set_active(true);
    // Only the parts on screen are offered: an anchor may list the parts of a model held in
    // reserve (both bodies share one), and pressing such a name would find nothing.
    for (const auto& part : brain) {
        engine::GameObject& o = engine::need(part);
        if (!o.active_in_hierarchy()) continue;
        planets.push_back(o.name());
        label(planets.size() - 1, planets.back());
    }
    for (size_t k = planets.size(); k < items.size(); ++k) engine::need(items[k]).set_active(false);
}

// Tries the string as a path, then as an object name. The dereference relies on engine::miss not
// returning.
void bo::change_to(std::string anchor_path) {
    engine::GameObject* ga = scene().find_path(anchor_path);
    if (!ga) ga = find(anchor_path);
    if (!ga) engine::miss("no view anchor '" + anchor_path + "'");
    change(*ga);
}

void bo::check() {
    const std::string key = FirstLetterToUpper(engine::need(mainInputField).text);
    const std::vector<std::string> matches = GetPossibleMatches(key);
    size_t i = 0;
    for (const std::string& match : matches) {
        if (match.empty()) continue;
        engine::need(engine::need_at(items, i)).set_active(true);
        label(i, match);
        engine::log::debug(match);
        ++i;
    }
    engine::log::debug("Value Changed");
}

// Only the first letter changes: "left c" becomes "Left c" and matches "Left cerebellum". The
// short branch also takes the empty string, so out[0] is not reached with one.
std::string bo::FirstLetterToUpper(const std::string& str) {
    if (str.size() < 2) {
        std::string all = str;
        for (char& ch : all) ch = char(std::toupper(static_cast<unsigned char>(ch)));
        return all;
    }
    std::string out = str;
    out[0] = char(std::toupper(static_cast<unsigned char>(out[0])));
    return out;
}

// An empty text is a prefix of every name, so it returns the whole of planets in list order.
std::vector<std::string> bo::GetPossibleMatches(const std::string& typedCharacters) const {
    std::vector<std::string> out;
    for (const std::string& name : planets)
        if (name.compare(0, typedCharacters.size(), typedCharacters) == 0 && name.size() >= typedCharacters.size())
            out.push_back(name);
    return out;
}

void bo::listen_to_input() {
    auto& field = engine::need(mainInputField);
    // One listener is enough: the check reads the field's text whenever it runs.
    if (listening_) return;
    listening_ = true;
    // The weak pointer lets the component be destroyed while the field still holds the listener,
    // which then does nothing.
    std::weak_ptr<engine::Component> self = weak_from_this();
    field.on_value_changed.add_listener([self] {
        auto me = self.lock();
        if (!me) return;
        auto* list = static_cast<bo*>(me.get());
        list->scene().dispatch("bo check", list, [list] { list->check(); });
    });
}

void bo::label(size_t k, const std::string& name) {
    engine::GameObject& button = engine::need(engine::need_at(items, k));
    auto* t = button.get_component_in_children<engine::Text>(true);
    if (!t) engine::miss("suggestion button '" + button.name() + "' has no label");
    t->text = name;
}

}  // namespace atlas
