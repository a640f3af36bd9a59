/*
 * Writes small JSON scenes into a scratch folder, loads them with load_scene_file and checks
 * either the live scene or the message left in err. The fixture registers a Holder kind with the
 * world's registry first, because the scenes name their component kinds and fields as text. One
 * larger good scene covers links between objects, a table of broken ones covers the refusals, and
 * the last test writes a mesh file of its own and compares two ways of placing it.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/camera.hpp"
#include "engine/io/gltf.hpp"
#include "engine/io/scene_file.hpp"
#include "engine/registry.hpp"
#include "engine/render.hpp"
#include "engine/ui/widgets.hpp"
#include "tests/support/fake_services.hpp"
#include "tests/support/scratch_folder.hpp"

using namespace engine;

namespace {

// A kind with one field of each sort a scene file links: object, component, material, list.
struct Holder : Component {
    Ref<GameObject> target;
    // Written in the file as the path of the object that carries the Text, just as target is the
    // path of an object.
    Ref<Text> label;
    MaterialPtr material;
    std::vector<Ref<GameObject>> parts;
    int count = 0;
};

class SceneFileTest : public ::testing::Test {
protected:
    fakes::World world;
    platform_test::ScratchFolder scratch;
    // Read from scratch, so scratch has to be declared first: members initialise in declaration
    // order.
    std::string dir = scratch.path();

    void SetUp() override {
        // The names given here are the keys a scene file may use for a Holder; one that is not
        // registered, such as cuont below, is refused.
        world.registry.kind<Holder>("Holder")
            .field("target", &Holder::target)
            .field("label", &Holder::label)
            .field("material", &Holder::material)
            .field("parts", &Holder::parts)
            .field("count", &Holder::count);
    }
    std::string write(const std::string& name, const std::string& text) {
        std::string p = dir + "/" + name;
        // The stream is a temporary, closed at the end of this statement, so the text is written
        // out before the caller hands the path to the loader.
        std::ofstream(p) << text;
        return p;
    }
};

// Game comes first yet links to objects under Body and Canvas, which appear later, so its links
// can be resolved only once those objects exist.
const char* kGood = R"({
  "assets": { "materials": { "bone": { "color": [0.9, 0.8, 0.7] } },
              "meshes": { "box": "builtin:cube" } },
  "objects": [
    { "name": "Game", "components": [ { "kind": "Holder", "target": "Body/Femur", "label": "Canvas/Title",
        "material": "bone", "parts": ["Body/Femur", "Body/Skull"], "count": 3 } ] },
    { "name": "Body", "children": [
        { "name": "Femur", "position": [0, 1, 0], "components": [ { "kind": "Renderer", "mesh": "box", "material": "bone" } ] },
        { "name": "Skull", "active": false } ] },
    { "name": "Canvas", "components": [ { "kind": "Canvas" } ], "children": [
        { "name": "Title", "components": [ { "kind": "RectTransform" }, { "kind": "Text", "text": "Hello" } ] } ] }
  ]
})";

}  // namespace

TEST_F(SceneFileTest, LoadsObjectsComponentsAndLinksByPath) {
    std::string err;
    auto scene = load_scene_file(write("good.json", kGood), world.context, &err);
    ASSERT_TRUE(scene) << err;
    GameObject* game = scene->find("Game");
    ASSERT_TRUE(game);
    auto* h = game->get_component<Holder>();
    ASSERT_TRUE(h);
    EXPECT_EQ(h->target.get(), scene->find("Femur"));
    EXPECT_EQ(h->label->text, "Hello");
    EXPECT_EQ(h->material->name, "bone");
    ASSERT_EQ(h->parts.size(), 2u);
    // The link to Body/Skull holds although that object is inactive, while the lookup by name
    // below passes over it.
    EXPECT_FALSE(h->parts[1]->active_self());
    EXPECT_EQ(scene->find("Skull"), nullptr);
    EXPECT_EQ(scene->find("Femur")->get_component<Renderer>()->shared_material, h->material);  // shared
    EXPECT_EQ(world.registry.find("Holder")->field("count")->show(*h), "3");
}

TEST_F(SceneFileTest, RefusesABrokenFileWithOneMessageNamingFileObjectAndField) {
    struct Case {
        const char* name;
        const char* text;
        std::vector<std::string> words;
    } cases[] = {
        {"syntax.json", R"({"objects": [ {"name": "A", } ]})", {"syntax.json", "JSON"}},
        {"kind.json",
         R"({"objects": [ {"name": "A", "components": [{"kind": "Nope"}]} ]})",
         {"kind.json", "object 'A'", "Nope"}},
        {"field.json",
         R"({"objects": [ {"name": "A", "components": [{"kind": "Holder", "cuont": 1}]} ]})",
         {"field.json", "object 'A'", "Holder.cuont"}},
        {"type.json",
         R"({"objects": [ {"name": "A", "components": [{"kind": "Holder", "count": "3"}]} ]})",
         {"type.json", "object 'A'", "Holder.count", "integer"}},
        {"dangling.json",
         R"({"objects": [ {"name": "A", "components": [{"kind": "Holder", "target": "B/C"}]} ]})",
         {"dangling.json", "object 'A'", "Holder.target", "B/C"}},
        {"duplicate.json",
         R"({"objects": [ {"name": "A"}, {"name": "A"} ]})",
         {"duplicate.json", "object 'A'", "same path"}},
        {"material.json",
         R"({"objects": [ {"name": "A", "components": [{"kind": "Holder", "material": "x"}]} ]})",
         {"material.json", "Holder.material", "'x'"}},
        {"mesh.json", R"({"assets": {"meshes": {"m": "meshes/none.glb"}}, "objects": []})", {"mesh.json", "not found"}},
        {"origin.json",
         R"({"assets": {"meshes": {"m": {"file": "builtin:cube", "origin": [1, 2]}}}, "objects": []})",
         {"origin.json", "assets.meshes.m.origin", "3 numbers"}},
        {"wrongkind.json",
         R"({"objects": [ {"name": "A", "components": [{"kind": "Holder", "label": "B"}]}, {"name": "B"} ]})",
         {"wrongkind.json", "Holder.label", "'B'"}},
    };
    // The words are looked for one by one, so a message may be reworded as long as it stays on one
    // line and still names the file and the faulty part.
    for (auto& c : cases) {
        std::string err;
        auto scene = load_scene_file(write(c.name, c.text), world.context, &err);
        EXPECT_FALSE(scene) << c.name;
        EXPECT_EQ(err.find('\n'), std::string::npos) << err;
        for (auto& w : c.words) EXPECT_NE(err.find(w), std::string::npos) << c.name << ": " << err << " lacks " << w;
    }
}

TEST_F(SceneFileTest, AMissingFileIsAClearMessage) {
    std::string err;
    EXPECT_FALSE(load_scene_file(dir + "/absent.json", world.context, &err));
    EXPECT_NE(err.find("absent.json"), std::string::npos);
}

TEST_F(SceneFileTest, AMeshWithAnOriginStandsAtThatPointOfItself) {
    // A part modelled in place, away from the file's origin, as the body's meshes are.
    Mesh m;
    // The bounds run from (2, 3, 4) to (4, 7, 6), so the centre is (3, 5, 5), the origin given to
    // the centred mesh below.
    m.positions = {{2, 3, 4}, {4, 3, 4}, {2, 7, 4}, {2, 3, 6}};
    m.indices = {0, 2, 1, 0, 1, 3, 0, 3, 2, 1, 2, 3};
    m.recompute_bounds();
    std::string error;
    ASSERT_TRUE(write_glb(dir + "/part.glb", {m}, &error)) << error;
    auto scene = load_scene_file(write("origin.json", R"({
      "assets": {"meshes": {"placed": "part.glb", "centred": {"file": "part.glb", "origin": [3, 5, 5]}}},
      "objects": [
        {"name": "Placed", "components": [{"kind": "Renderer", "mesh": "placed"}]},
        {"name": "Centred", "position": [3, 5, 5], "components": [{"kind": "Renderer", "mesh": "centred"}]}]})"),
                                 world.context, &error);
    ASSERT_TRUE(scene) << error;
    const Renderer& placed = *scene->find("Placed")->get_component<Renderer>();
    const Renderer& centred = *scene->find("Centred")->get_component<Renderer>();
    // Subtracting the origin leaves bounds of (-1, -2, -1) to (1, 2, 1), centred on zero.
    EXPECT_NEAR(centred.mesh->center().length(), 0, 1e-5f) << "the mesh's centre is its origin";
    // Placed at that point, it covers the same ground as the mesh left in place.
    Vec3 lo0, hi0, lo1, hi1;
    // For the second object the shift by its position, (3, 5, 5), undoes the shift in the mesh, so
    // both boxes should come out as (2, 3, 4) to (4, 7, 6).
    placed.world_bounds(lo0, hi0);
    centred.world_bounds(lo1, hi1);
    EXPECT_NEAR((lo0 - lo1).length(), 0, 1e-5f);
    EXPECT_NEAR((hi0 - hi1).length(), 0, 1e-5f);
}
