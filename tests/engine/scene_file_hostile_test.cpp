// Scene files written to break the loader: each is refused with one line that names the file
// and the place, and nothing of it is loaded; none may crash or hang the program.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/io/scene_file.hpp"
#include "engine/registry.hpp"
#include "tests/support/fake_services.hpp"
#include "tests/support/scratch_folder.hpp"

using namespace engine;

namespace {

// An int field to aim numbers at that a wider type could hold.
struct Counter : Component {
    int count = 0;
    float size = 1;
};

// Builds a chain in which each object is the only child of the one before. Depth 2 gives n holding
// n, whose own child list is empty. A level costs two JSON brackets, an object and a list, so
// depth d nests 2d + 2 deep.
std::string nested_children(int depth) {
    std::string s = R"({"objects": [)";
    for (int i = 0; i < depth; ++i) s += R"({"name": "n", "children": [)";
    for (int i = 0; i < depth; ++i) s += "]}";
    return s + "]}";
}

// Pastes raw JSON after the name. The comma is already there, so `fields` must not be empty, and
// whatever it opens it must also close.
std::string with_object(const std::string& fields) { return R"({"objects": [{"name": "Thing", )" + fields + "}]}"; }

struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> expected;  // every one must appear in the message
};

// Each test writes its text into a scratch folder and loads it with a registry that knows Counter;
// expect_refused holds the checks shared by the refusals.
class HostileSceneFile : public ::testing::Test {
protected:
    fakes::World world;
    platform_test::ScratchFolder scratch;

    void SetUp() override {
        world.registry.kind<Counter>("Counter").field("count", &Counter::count).field("size", &Counter::size);
        // "sub" is a real folder, used both as a mesh name and as a scene file to open.
        std::filesystem::create_directories(scratch / "sub");
    }
    std::string write(const std::string& name, const std::string& text) {
        platform_test::write_file(scratch / name, text);
        return scratch / name;
    }
    // Refused means no scene came back and the message is one line that starts with the bare file
    // name, without its folder. After that, each expected part may stand anywhere in the message.
    void expect_refused(const Case& c) {
        std::string err;
        auto scene = load_scene_file(write("hostile.json", c.text), world.context, &err);
        EXPECT_FALSE(scene) << c.what;
        EXPECT_EQ(err.find('\n'), std::string::npos) << c.what << ": " << err;
        EXPECT_EQ(err.rfind("hostile.json: ", 0), 0u) << c.what << ": " << err;
        for (const std::string& e : c.expected) EXPECT_NE(err.find(e), std::string::npos) << c.what << ": " << err;
    }
};

}  // namespace

// The limits sit at different stages. 1e400 is too big for a double, so the JSON itself is
// refused; 1e39 is a good double but over a float's 3.4e38, so the field is named.
TEST_F(HostileSceneFile, NumbersThatDoNotFitAreRefusedWithTheirField) {
    // 4294967308 is 2^32 + 12 and would turn into a harmless-looking 12 if cut to 32 bits.
    // -2147483649 is one below the smallest int.
    const Case cases[] = {
        {"beyond a double", with_object(R"("position": [1e400, 0, 0])"), {"not valid JSON", "1e400"}},
        {"beyond a float",
         with_object(R"("position": [1e39, 0, 0])"),
         {"object 'Thing'", "field 'position'", "out of range"}},
        {"scale beyond a float", with_object(R"("scale": [1, -1e39, 1])"), {"field 'scale'", "out of range"}},
        {"two numbers for three", with_object(R"("rotation": [1, 2])"), {"field 'rotation'", "a list of 2 items"}},
        {"camera far clip",
         with_object(R"("components": [{"kind": "Camera", "far_clip": 1e39}])"),
         {"field 'Camera.far_clip'", "out of range"}},
        {"an integer past int",
         with_object(R"("components": [{"kind": "Counter", "count": 4294967308}])"),
         {"field 'Counter.count'", "4294967308", "out of range"}},
        {"a negative integer past int",
         with_object(R"("components": [{"kind": "Counter", "count": -2147483649}])"),
         {"field 'Counter.count'", "out of range"}},
        {"a colour beyond a float",
         with_object(R"("components": [{"kind": "Camera", "background": [1, 1, 1e300]}])"),
         {"Camera.background", "out of range"}},
    };
    for (const Case& c : cases) expect_refused(c);
}

// A single name part and a whole path have separate limits, and each case breaks just one of them.
TEST_F(HostileSceneFile, FileNamesTheFileSystemCannotTakeAreRefused) {
    std::string long_part(300, 'm'), long_path;
    // Thirty parts of 200 letters and a slash make 6,030 characters. Every part is under 255, so
    // only the total length can be at fault.
    for (int i = 0; i < 30; ++i) long_path += std::string(200, 'p') + "/";
    const Case cases[] = {
        {"empty mesh name", R"({"assets": {"meshes": {"m": ""}}, "objects": []})", {"assets.meshes.m", "empty"}},
        {"a folder as mesh",
         R"({"assets": {"meshes": {"m": "sub"}}, "objects": []})",
         {"assets.meshes.m", "is a folder"}},
        {"a name part too long",
         R"({"assets": {"meshes": {"m": ")" + long_part + R"(.glb"}}, "objects": []})",
         {"assets.meshes.m", "longer than 255"}},
        {"a path too long",
         R"({"assets": {"meshes": {"m": ")" + long_path + R"(m.glb"}}, "objects": []})",
         {"assets.meshes.m", "longer than a path"}},
        {"a texture name too long",
         R"({"assets": {"textures": {"t": ")" + long_part + R"(.png"}}, "objects": []})",
         {"assets.textures.t", "longer than 255"}},
        {"an empty texture name",
         R"({"assets": {"textures": {"t": ""}}, "objects": []})",
         {"assets.textures.t", "empty"}},
    };
    for (const Case& c : cases) expect_refused(c);
}

TEST_F(HostileSceneFile, DeepOrLargeStructuresAreRefusedBeforeTheyCostTheStack) {
    std::string components;
    // 65 components is one more than allowed. The test on `i` leaves out the comma before the
    // first.
    for (int i = 0; i < 65; ++i) components += std::string(i ? "," : "") + R"({"kind": "Counter"})";
    std::string many_components = with_object(R"("components": [)" + components + "]");
    // The two child chains meet different limits. 1,001 objects nest 2,004 brackets, below the
    // 2,200 the JSON may have, so the object limit answers; 20,000 objects nest 40,002 and pass
    // both.
    const Case cases[] = {
        {"20,000 nested children", nested_children(20000), {"nested more than"}},
        {"1,001 nested objects", nested_children(1001), {"nested more than 1000 deep"}},
        {"deep lists in a field",
         with_object(R"("position": )" + std::string(5000, '[') + std::string(5000, ']')),
         {"nested more than"}},
        {"too many components", many_components, {"object 'Thing'", "more than 64 components"}},
        // Brackets inside strings, escaped quotes among them, are text, not nesting: the file
        // is refused for what it really holds.
        {"brackets in a string",
         with_object(R"("label": "\")" + std::string(5000, '[') + R"(\"{")"),
         {"object 'Thing'", "unknown key 'label'"}},
    };
    for (const Case& c : cases) expect_refused(c);
}

// What the quick reader refuses is read again by nlohmann's parser: the file is then taken or
// refused as that parser takes or refuses it.
TEST_F(HostileSceneFile, WhatTheQuickReaderRefusesIsReadAsBefore) {
    // Three levels above the field's lists: the file's object, "objects" and the object.
    auto lists = [](int depth) { return std::string(size_t(depth), '[') + std::string(size_t(depth), ']'); };
    // With three levels above, 2,197 lists make exactly 2,200 and are read, so the refusal is
    // about the field: the outer list has one item where a position needs three. One list more
    // makes 2,201, and the nesting itself is refused. 18446744073709551616 is 2^64, one past the
    // largest unsigned 64-bit number.
    const Case cases[] = {
        {"nesting at the limit",
         with_object(R"("position": )" + lists(2197)),
         {"object 'Thing'", "field 'position'", "a list of 1 item"}},
        {"nesting one past the limit", with_object(R"("position": )" + lists(2198)), {"nested more than 2200"}},
        {"a whole number past 64 bits",
         with_object(R"("components": [{"kind": "Counter", "count": 18446744073709551616}])"),
         {"field 'Counter.count'"}},
        {"a lone surrogate", with_object(R"("name2": "\udc00")"), {"not valid JSON", "surrogate"}},
        {"a trailing comma", with_object(R"("active": true,)"), {"not valid JSON", "line 1"}},
    };
    for (const Case& c : cases) expect_refused(c);

    std::string err;
    // The three bytes in front are the UTF-8 byte order mark, which must not stop the load.
    auto scene =
        load_scene_file(write("bom.json", "\xEF\xBB\xBF" + with_object(R"("active": false)")), world.context, &err);
    ASSERT_TRUE(scene) << err;
    // Objects are active unless told otherwise, so a false here shows the text after the mark was
    // really read.
    EXPECT_FALSE(scene->roots().at(0)->active_self());
}

// The raw strings hold JSON escapes, which the parser turns into a real newline and tab. The
// message has to escape them again, or the one-line check in expect_refused fails. In the second
// case the single number for "scale" is what gets the file refused.
TEST_F(HostileSceneFile, NamesWithLineBreaksStayOnOneLine) {
    expect_refused({"kind with a newline", with_object(R"("components": [{"kind": "Cam\nera"}])"), {"Cam\\nera"}});
    expect_refused({"object name with a tab", R"({"objects": [{"name": "A\tB", "scale": 3}]})", {"A\\tB"}});
}

// Both messages are compared whole, so the second must replace the first in `err` rather than be
// added to it.
TEST_F(HostileSceneFile, AFolderOrAMissingFileIsNamedAsSuch) {
    std::string err;
    EXPECT_FALSE(load_scene_file(scratch / "sub", world.context, &err));
    EXPECT_EQ(err, "sub: is a folder, not a scene file");
    EXPECT_FALSE(load_scene_file(scratch / "none.json", world.context, &err));
    EXPECT_EQ(err, "none.json: cannot open the file");
}

// 1,000 is the deepest chain accepted; the test above has 1,001 refused. Loading, switching and
// stepping must all manage that depth.
TEST_F(HostileSceneFile, AThousandLevelChainLoadsAndKeepsItsActivation) {
    std::string err;
    auto scene = load_scene_file(write("deep.json", nested_children(1000)), world.context, &err);
    ASSERT_TRUE(scene) << err;
    // The deepest object answers from its cache; switching the root off reaches it at once.
    GameObject* root = scene->roots().at(0);
    GameObject* leaf = root;
    while (!leaf->children().empty()) leaf = leaf->children()[0];
    // Makes sure there was a chain to walk down; otherwise the checks below would compare the root
    // with itself.
    ASSERT_NE(leaf, root);
    EXPECT_TRUE(leaf->active_in_hierarchy());
    root->set_active(false);
    EXPECT_FALSE(leaf->active_in_hierarchy());
    root->set_active(true);
    EXPECT_TRUE(leaf->active_in_hierarchy());
    // Runs one whole frame over the chain, so the per-frame work is tried at full depth as well.
    scene->step(1.0f / 60);
}

// Starts from a chain a, b, c and a separate root. An object counts as active in the hierarchy
// when it and all its ancestors are active, and each change above it must show at once, with no
// step in between.
TEST(HierarchyState, FollowsActivationParentingAndDestruction) {
    Scene scene;
    GameObject& a = scene.create("a");
    GameObject& b = scene.create("b", &a);
    GameObject& c = scene.create("c", &b);
    GameObject& other = scene.create("other");
    other.set_active(false);

    b.set_active(false);
    EXPECT_TRUE(a.active_in_hierarchy());
    EXPECT_FALSE(b.active_in_hierarchy());
    EXPECT_FALSE(c.active_in_hierarchy());
    // The object's own flag stays true under an inactive parent, which is why it comes back by
    // itself when moved out.
    EXPECT_FALSE(c.active_self() == false);

    c.set_parent(&a);  // out from under the inactive parent
    EXPECT_TRUE(c.active_in_hierarchy());
    c.set_parent(&other);  // under an inactive root
    EXPECT_FALSE(c.active_in_hierarchy());
    other.set_active(true);
    EXPECT_TRUE(c.active_in_hierarchy());

    // `c` is a child of `other` by now, so it goes inactive with it. Both references are read
    // before any step runs.
    scene.destroy(other);
    EXPECT_FALSE(other.active_in_hierarchy());
    EXPECT_FALSE(c.active_in_hierarchy());
    b.set_active(true);
    // `b` stayed under `a` and is untouched by the destruction, so its own flag is all that held
    // it back.
    EXPECT_TRUE(b.active_in_hierarchy());
}
