// The name search on the male body scene, end to end: the runner types into the search field
// through the typing path, and the suggestion buttons show the names the search's rules give,
// in part-list order; a press on a suggestion selects the part and closes the panel.
#include <gtest/gtest.h>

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
#include "tests/support/scratch_folder.hpp"

namespace {

const std::string kSceneFile = FABRICA_SOURCE_DIR "/content/scenes/male.json";
const std::string kList = "Canvas/Search/List/Viewport/Content/";

class BodySearch : public ::testing::Test {
protected:
    void SetUp() override {
        engine::register_engine_kinds(registry);
        atlas::register_kinds(registry);
        ctx.registry = &registry;
        ctx.content_roots = {FABRICA_SOURCE_DIR "/content", FABRICA_BINARY_DIR "/content"};
        host = std::make_unique<platform::AppHost>(ctx, true, 1280, 720);
        std::string error;
        if (!host->ready(&error)) GTEST_SKIP() << "no headless OpenGL here: " << error;
        scenes = std::make_unique<engine::SceneManager>(ctx);
        scenes->on_scene_ready = [this](engine::Scene& s) { host->prepare(s); };
        ASSERT_TRUE(scenes->load_now(kSceneFile, &error)) << error << " (are the meshes built?)";
        runner = std::make_unique<engine::ScriptRunner>(*scenes, out);
        run("frames 2");
    }
    void TearDown() override {
        runner.reset();
        scenes.reset();
        host.reset();
    }
    void run(const std::string& script) {
        std::istringstream in(script);
        int before = runner->errors();
        runner->run(in);
        EXPECT_EQ(runner->errors(), before) << out.str();
    }
    engine::Scene& scene() { return *scenes->current(); }
    atlas::kmain& controller() { return *scene().find("Game")->get_component<atlas::kmain>(); }
    atlas::bo& list() { return *scene().find("Search")->get_component<atlas::bo>(); }
    std::vector<std::string> shown() {
        std::vector<std::string> out;
        for (auto& b : list().items)
            out.push_back(b->active_self() ? b->get_component_in_children<engine::Text>(true)->text : "-");
        return out;
    }

    platform_test::ScratchFolder dir;
    platform_test::ScopedEnv config{"XDG_CONFIG_HOME", (dir / "config").c_str()};
    platform_test::ScopedEnv data{"XDG_DATA_HOME", (dir / "data").c_str()};
    engine::Registry registry;
    engine::Context ctx;
    std::unique_ptr<platform::AppHost> host;
    std::unique_ptr<engine::SceneManager> scenes;
    std::ostringstream out;
    std::unique_ptr<engine::ScriptRunner> runner;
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
        if (std::string(c.key) == "Le") EXPECT_GT(i, 20u) << "many parts are left ones";
        if (std::string(c.key) == "LE") EXPECT_EQ(i, 0u);
        before = shown();
    }

    run("type Canvas/Search/InputField \"right fem\"\nclick \"" + kList + "Suggestion (1)\"\nframes 2");
    EXPECT_EQ(controller().objectname, "Right femur");
    EXPECT_FALSE(scene().find("Canvas")->get_component<atlas::search_>()->clicked);
    EXPECT_EQ(scene().find("Objectname")->get_component<engine::Text>()->text, "Right femur");
}
