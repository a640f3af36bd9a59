// The parts fixture (selection_fixture.hpp) with the search, language and speech objects of
// the interface added under "Canvas": the search panel "Search" with its input field and
// `buttons` suggestion buttons, the search button icon, the language panel and its toggle
// "language_BG", the pop-up menu, and the speak-names icon "audio_obj".
#pragma once

#include "atlas/language/TTSDemoSceneManager.hpp"
#include "atlas/language/language_seting.hpp"
#include "atlas/language/maltylanguage.hpp"
#include "atlas/search/bo.hpp"
#include "atlas/search/butonclick.hpp"
#include "atlas/search/search_.hpp"
#include "tests/support/selection_fixture.hpp"

namespace seltest {

// The base constructor has loaded the parts scene and run a frame before anything here is added,
// so objects of that scene can be looked up by name from the first line on.
struct SearchFixture : Fixture {
    static constexpr int kButtons = 9;

    explicit SearchFixture(int buttons = kButtons) {
        engine::GameObject& canvas = obj("Canvas");
        add_animated("popup menu", canvas, "back");

        engine::GameObject& icon = scene->create("SearchIcon", &canvas);
        icon.add_component<engine::UIImage>();
        engine::GameObject& search = add_animated("Search", canvas, "SlideOut");
        engine::GameObject& field_obj = scene->create("InputField", &search);
        auto& field = field_obj.add_component<engine::InputField>();
        engine::GameObject& list = scene->create("List", &search);
        auto& scroll = list.add_component<engine::ScrollRect>();
        auto& suggestions = search.add_component<atlas::bo>();
        suggestions.mainInputField = ref_to(field);
        for (int i = 0; i < buttons; ++i) {
            // All suggestion buttons share one name, and so do their labels. A lookup by name
            // would find just the first, so tests reach them by index through `items`, which keeps
            // the order of creation.
            engine::GameObject& b = scene->create("Suggestion", &list);
            b.add_component<engine::Button>();
            b.add_component<atlas::butonclick>();
            engine::GameObject& label = scene->create("Text", &b);
            label.add_component<engine::Text>().text = "Button";
            suggestions.items.push_back(b.ref());
        }
        auto& button = canvas.add_component<atlas::search_>();
        button.SearchG = search.ref();
        button.ii = icon.ref();
        button.c = engine::Color(0.5f, 0.5f, 0.5f, 1);
        button.myScrollRect = ref_to(scroll);

        engine::GameObject& audio_obj = scene->create("audio_obj", &canvas);
        audio_obj.add_component<engine::UIImage>();

        engine::GameObject& language = add_animated("LanguagePanel", canvas, "SlideOut");
        engine::GameObject& toggle = scene->create("language_BG", &canvas);
        toggle.add_component<engine::UIImage>();
        auto& seting = toggle.add_component<atlas::language_seting>();
        seting.Language_g = language.ref();
        seting.ii = toggle.ref();
        seting.c = engine::Color(0.5f, 0.5f, 0.5f, 1);
        auto& table = canvas.add_component<atlas::maltylanguage>();
        table.font = {"DejaVu Sans",      "Hindi fallback",   "DejaVu Serif",
                      "Noto Sans CJK SC", "DejaVu Sans Mono", "DejaVu Sans Condensed"};
        table.hindikruti = "hindikruti";
        // These operations belong to the loaded scene. Their label texts are gathered in this
        // fixed order, so an index into `lebles` means the same operation in each test.
        for (const char* op : {"X-ray", "X-ray others", "Hide", "Hide others"})
            table.lebles.push_back(ref_to(label(op)));
        table.objnametxt = ref_to(comp<engine::Text>("Objectname"));
        table.objinfo = ref_to(comp<engine::Text>("Content"));
        // The base's first frame ran before these objects existed, so they need one of their own
        // before a test starts.
        frame();  // creation of what was added
    }

    atlas::bo& list() const { return comp<atlas::bo>("Search"); }
    atlas::search_& search() const { return comp<atlas::search_>("Canvas"); }
    engine::InputField& field() const { return comp<engine::InputField>("InputField"); }
    // The constructor does not add this component itself: the lookup relies on "Canvas" carrying
    // it and throws if it does not.
    atlas::TTSDemoSceneManager& speech() const { return comp<atlas::TTSDemoSceneManager>("Canvas"); }

    // Suggestion button i: its label, or "-" when it is inactive.
    std::string shown(size_t i) const {
        // `at` throws for an index beyond the buttons that were made, so a wrong index ends the
        // test instead of reading past the list.
        engine::GameObject& b = engine::need(list().items.at(i));
        // Asks for the button's own flag and not that of its parents, so the answer does not
        // depend on whether the panel around it is active.
        if (!b.active_self()) return "-";
        return b.get_component_in_children<engine::Text>(true)->text;
    }
    // Has one entry for each button, inactive ones included: three buttons with the last one
    // inactive might give {"Femur", "Tibia", "-"}. A test can thus compare the whole list at once.
    std::vector<std::string> shown_all() const {
        std::vector<std::string> out;
        for (size_t i = 0; i < list().items.size(); ++i) out.push_back(shown(i));
        return out;
    }
    // Replaces the whole text in one step; it does not add to what the field holds or send single
    // keys.
    void type(const std::string& text) { field().set_text(text); }
    // Presses suggestion i as a click would.
    void press(size_t i) { engine::need(list().items.at(i)).get_component<engine::Button>()->click(); }

    // shared_from_this gives a pointer to a base type, and the static cast back is sound because
    // `c` is already a T. The component must be owned by a shared_ptr, as those made by
    // add_component here are, or shared_from_this throws.
    template <class T>
    static engine::Ref<T> ref_to(T& c) {
        return engine::Ref<T>(std::static_pointer_cast<T>(c.shared_from_this()));
    }

private:
    // Gives the object an animator whose parameter `flag` exists from the start and is false, so a
    // test can read it before any code has set it. The panels use "SlideOut", the pop-up menu
    // "back".
    engine::GameObject& add_animated(const char* name, engine::GameObject& parent, const char* flag) {
        engine::GameObject& o = scene->create(name, &parent);
        o.add_component<engine::Animator>().parameters[flag] = false;
        return o;
    }
};

}  // namespace seltest
