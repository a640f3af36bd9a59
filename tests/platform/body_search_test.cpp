// The name search on the male body scene, end to end: the runner types into the search field
// through the typing path, and the suggestion buttons show the names the search's rules give,
// in part-list order; a press on a suggestion selects the part and closes the panel.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "atlas/kinds.hpp"
#include "atlas/search/bo.hpp"
#include "atlas/search/search_.hpp"
#include "atlas/selection/kmain.hpp"
#include "engine/registry.hpp"
#include "engine/runner/script_runner.hpp"
#include "engine/scene_manager.hpp"
#include "engine/ui/widgets.hpp"
#include "platform/desktop/app_host.hpp"
#include "tests/support/body_session.hpp"
#include "tests/support/scratch_folder.hpp"

namespace {

const std::string kList = "Canvas/Search/List/Viewport/Content/";

class BodySearch : public platform_test::BodySession {
protected:
    void SetUp() override {
        open(1280, 720);
        if (IsSkipped() || HasFatalFailure()) return;
        run("frames 2");
    }
    atlas::bo& list() { return *scene().find("Search")->get_component<atlas::bo>(); }
    std::vector<std::string> shown() {
        std::vector<std::string> out;
        for (auto& b : list().items)
            out.push_back(b->active_self() ? b->get_component_in_children<engine::Text>(true)->text : "-");
        return out;
    }
};

}  // namespace

TEST_F(BodySearch, TypedBeginningsOfferTheMatchingPartsInListOrder) {
    std::vector<std::string> names;
    for (auto& p : controller().Brain) names.push_back(p->name());
    ASSERT_GE(list().items.size(), names.size()) << "a button for every part";
    EXPECT_EQ(list().planets, names);

    run("click SearchButton\nframes 30");
    ASSERT_TRUE(scene().find("Canvas")->get_component<atlas::search_>()->clicked);
    struct Case {
        const char* typed;
        const char* key;  // what the typed text is matched as
    } cases[] = {{"f", "F"}, {"fe", "Fe"}, {"le", "Le"}, {"LE", "LE"}, {"left fe", "Left fe"}, {"", ""}};
    std::vector<std::string> before = shown();
    for (const Case& c : cases) {
        run(std::string("type Canvas/Search/InputField \"") + c.typed + "\"");
        std::vector<std::string> want = before;
        size_t i = 0;
        for (const std::string& n : names)
            if (n.rfind(c.key, 0) == 0) want[i++] = n;
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(shown(), want);
        if (std::string(c.key) == "Le") {
            EXPECT_GT(i, 20u) << "many parts are left ones";
        }
        if (std::string(c.key) == "LE") {
            EXPECT_EQ(i, 0u);
        }
        before = shown();
    }

    run("type Canvas/Search/InputField \"right fem\"\nclick \"" + kList + "Suggestion (1)\"\nframes 2");
    EXPECT_EQ(controller().objectname, "Right femur");
    EXPECT_FALSE(scene().find("Canvas")->get_component<atlas::search_>()->clicked);
    EXPECT_EQ(scene().find("Objectname")->get_component<engine::Text>()->text, "Right femur");
}

TEST_F(BodySearch, OffersTheNamesOfTheModelOnScreen) {
    // Both models' parts are in the view anchor's list; the female ones stand under "FeMale".
    std::set<std::string> female;
    for (auto& p : scene().find("G_iseo")->get_component<atlas::kmain>()->Brain)
        for (engine::GameObject* o = p.get(); o; o = o->parent())
            if (o->name() == "FeMale") female.insert(p->name());
    ASSERT_GT(female.size(), 300u);
    const auto count = [&](bool of_female) {
        size_t n = 0;
        for (const std::string& p : list().planets) n += female.count(p) == (of_female ? 1u : 0u);
        return n;
    };
    choose_male_body(200);
    EXPECT_GT(count(false), 300u);
    EXPECT_EQ(count(true), 0u) << "the female model is not on screen";

    run("click FemaleButton\nframes 2");
    EXPECT_GT(count(true), 300u);
    EXPECT_EQ(count(false), 0u);
    run("click SearchButton\nframes 30\ntype Canvas/Search/InputField \"right fem\"\nclick \"" + kList +
        "Suggestion (1)\"\nframes 2");
    EXPECT_EQ(controller().objectname, "Right femur (female)");
}
