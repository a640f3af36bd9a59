// The hint line stays until the body has been turned and a part selected, then fades away.
#include <gtest/gtest.h>

#include "atlas/views/hint_fade.hpp"
#include "tests/support/scratch_folder.hpp"
#include "tests/support/selection_fixture.hpp"

namespace {

const char* kScene = R"({
  "objects": [
    { "name": "Game", "components": [ { "kind": "kmain" } ] },
    { "name": "CameraSystem", "components": [ { "kind": "SmoothOrbitCam", "EnableGroundHovering": false } ] },
    { "name": "Canvas", "components": [ { "kind": "Canvas" } ], "children": [
      { "name": "Hint", "components": [ { "kind": "RectTransform" }, { "kind": "CanvasGroup" },
                                        { "kind": "hint_fade", "orbit": "CameraSystem", "game": "Game", "seconds": 0.5 } ] } ] }
  ]
})";

}  // namespace

TEST(HintFade, StaysUntilTurnedAndSelectedThenFadesAndGoes) {
    platform_test::ScratchFolder dir;
    platform_test::write_file(dir / "hint.json", kScene);
    seltest::Fixture f(dir / "hint.json");
    auto& group = f.comp<engine::CanvasGroup>("Hint");
    auto& orbit = f.comp<atlas::SmoothOrbitCam>("CameraSystem");

    // A selection alone keeps it, even once the part is deselected again.
    f.game().objectname = "Left femur";
    f.wait(1);
    f.game().objectname.clear();
    f.wait(1);
    EXPECT_EQ(group.alpha, 1);
    EXPECT_TRUE(f.active("Hint"));

    // The first turn after it: half the fade later it is half gone, after the whole fade it is
    // put away.
    orbit.rotationYAxis += 20;
    f.wait(0.25f);
    EXPECT_NEAR(group.alpha, 0.5f, 0.1f);
    f.wait(0.5f);
    EXPECT_FALSE(f.active("Hint"));
}
