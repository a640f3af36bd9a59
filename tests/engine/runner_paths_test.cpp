// The runner's object names: a full path tells apart objects that share a name, and `type`
// types into a field through the keyboard's path.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "engine/runner/script_runner.hpp"
#include "engine/scene_manager.hpp"
#include "engine/ui/widgets.hpp"
#include "tests/support/fake_services.hpp"

using namespace engine;

namespace {

// Keeps the arguments in call order, so one comparison checks which handlers ran, in what order
// and how often. A button passes the fixed "arg" from the scene; the field's entry has none, and
// the new text arrives instead.
struct Tally : Component {
    std::vector<std::string> seen;
    void note(std::string s) { seen.push_back(s); }
};

// Two buttons named "Row", each with a label named "Text", and a field whose changes are noted.
const char* kScene = R"({
  "objects": [
    { "name": "Log", "components": [ { "kind": "Tally" } ] },
    { "name": "Canvas", "components": [ { "kind": "Canvas" } ], "children": [
      { "name": "First", "children": [
        { "name": "Row", "components": [
            { "kind": "RectTransform", "anchor_min": [0, 0], "anchor_max": [0, 0], "pivot": [0, 0], "size_delta": [100, 40] },
            { "kind": "Image" },
            { "kind": "Button", "on_click": [ { "target": "Log", "kind": "Tally", "method": "note", "arg": "first" } ] } ],
          "children": [ { "name": "Text", "components": [ { "kind": "RectTransform" }, { "kind": "Text", "text": "one" } ] } ] } ] },
      { "name": "Second", "children": [
        { "name": "Row", "components": [
            { "kind": "RectTransform", "anchor_min": [0, 0], "anchor_max": [0, 0], "pivot": [0, 0],
              "anchored_position": [0, 100], "size_delta": [100, 40] },
            { "kind": "Image" },
            { "kind": "Button", "on_click": [ { "target": "Log", "kind": "Tally", "method": "note", "arg": "second" } ] } ],
          "children": [ { "name": "Text", "components": [ { "kind": "RectTransform" }, { "kind": "Text", "text": "two" } ] } ] } ] },
      { "name": "Field", "components": [
          { "kind": "RectTransform", "anchor_min": [0, 0], "anchor_max": [0, 0], "pivot": [0, 0],
            "anchored_position": [200, 0], "size_delta": [200, 40] },
          { "kind": "Image" },
          { "kind": "InputField", "text": "old", "text_component": "Canvas/Field/Typed",
            "on_value_changed": [ { "target": "Log", "kind": "Tally", "method": "note" } ] } ],
        "children": [ { "name": "Typed", "components": [ { "kind": "RectTransform" }, { "kind": "Text" } ] } ] },
      { "name": "Hidden", "active": false, "components": [ { "kind": "RectTransform" }, { "kind": "Text", "text": "zzz" } ] } ] }
  ]
})";

// Loads kScene through a real SceneManager and drives it with script text. The members depend on
// the ones above them: they are destroyed in reverse, so the runner goes before the scenes and the
// stream it was given.
class RunnerPaths : public ::testing::Test {
protected:
    fakes::World world;
    std::unique_ptr<SceneManager> scenes;
    std::ostringstream out;
    std::unique_ptr<ScriptRunner> runner;
    std::filesystem::path file;

    void SetUp() override {
        // Comes before load_now, because the scene names both the kind and its method.
        world.registry.kind<Tally>("Tally").method("note", &Tally::note);
        // The process id keeps test processes running at the same time off each other's file.
        // Tests within one process share the path, so TearDown removes it.
        file =
            std::filesystem::temp_directory_path() / ("fabrica-runner-paths-" + std::to_string(::getpid()) + ".json");
        // The unnamed stream closes at the end of this statement, so the whole text is on disk
        // before load_now opens it.
        std::ofstream(file) << kScene;
        scenes = std::make_unique<SceneManager>(world.context);
        // Set before the load, since the hook is there to size the scene that load_now brings in.
        scenes->on_scene_ready = [](Scene& s) { s.set_screen_size(640, 480); };
        std::string err;
        ASSERT_TRUE(scenes->load_now(file.string(), &err)) << err;
        runner = std::make_unique<ScriptRunner>(*scenes, out);
    }
    void TearDown() override { std::filesystem::remove(file); }
    // Returns everything printed since the test began, not just this script's lines, because `out`
    // is not cleared between runs.
    std::string run(const std::string& script) {
        std::istringstream in(script);
        runner->run(in);
        return out.str();
    }
    // Looks the object up in the current scene on every call. It dereferences without a check, so
    // it needs a loaded scene that has "Log" with a Tally.
    std::vector<std::string>& seen() { return scenes->current()->find("Log")->get_component<Tally>()->seen; }
    InputField& field() { return *scenes->current()->find("Field")->get_component<InputField>(); }
};

}  // namespace

// Line numbers in the expected errors count from 1 within the script: "click Canvas/Hidden" is the
// eighth command and "show Canvas/Nowhere" the ninth.
TEST_F(RunnerPaths, AFullPathTellsApartObjectsOfTheSameName) {
    std::string s =
        run("frames 1\nshow Canvas/Second/Row/Text\nshow Canvas/First/Row/Text\nshow Text\n"
            "click Canvas/Second/Row\nclick Row\nshow Canvas/Hidden\nclick Canvas/Hidden\n"
            "show Canvas/Nowhere\n");
    EXPECT_NE(s.find("Canvas/Second/Row/Text: active, text \"two\""), std::string::npos) << s;
    EXPECT_NE(s.find("Canvas/First/Row/Text: active, text \"one\""), std::string::npos) << s;
    EXPECT_NE(s.find("Text: active, text \"one\""), std::string::npos) << s;  // a name finds the first
    // The full path reached the second row, then the bare name "Row" reached the first one in the
    // scene.
    EXPECT_EQ(seen(), (std::vector<std::string>{"second", "first"}));
    // `show` finds an inactive object and reports its state, while `click` on the same object is
    // refused just below.
    EXPECT_NE(s.find("Canvas/Hidden: inactive"), std::string::npos) << s;
    EXPECT_NE(s.find("error: line 8: no active object named 'Canvas/Hidden'"), std::string::npos) << s;
    EXPECT_NE(s.find("error: line 9: no object named 'Canvas/Nowhere'"), std::string::npos) << s;
}

// The field starts as "old". "le" replaces it whole, "LE" replaces that, Backspace cuts it to "L",
// and the empty string clears it. That makes four notes: a command that types two letters reports
// one change, not two.
TEST_F(RunnerPaths, TypeReplacesTheTextThroughTheTypingPathOnceACommand) {
    // The full path and the bare name reach the same field.
    run("frames 1\ntype Canvas/Field le\ntype Field LE\nkey down Backspace\nkey up Backspace\ntype Field \"\"\n");
    EXPECT_EQ(seen(), (std::vector<std::string>{"le", "LE", "L", ""}));
    EXPECT_TRUE(field().focused);
    // With the text emptied, 0 is the one place left for the caret.
    EXPECT_EQ(field().caret, 0u);
    // "Log" exists but holds only a Tally, so the error is about the missing field, not about the
    // name.
    std::string s = run("type Log x\n");
    EXPECT_NE(s.find("'Log' has no input field"), std::string::npos) << s;
}
