// Names are literal: exact case, blanks and brackets; only active objects are found.
#include "tests/support/selection_fixture.hpp"

#include "atlas/scene/names.hpp"

// Looks objects up by name, first with near misses in case, blanks and brackets, then while
// switching a part and its parent off and on.
TEST(SceneNames, LookupsNeedTheExactNameOfAnActiveObject) {
    seltest::Fixture f;
    struct Case {
        const char* name;
        bool found;
    };
    for (Case c :
         {Case{atlas::names::Brainl_img_1, true}, Case{"Brainl_img_(1)", false}, Case{"brainl_img_ (1)", false},
          Case{"Brainl_img_ (1) ", false}, Case{atlas::names::Game, true}, Case{"game", false},
          Case{atlas::names::Female_Muslce_Ok, false} /* inactive */, Case{atlas::names::Myapp, true}})
        EXPECT_EQ(f.scene->find(c.name) != nullptr, c.found) << '"' << c.name << '"';

    f.obj("Femur").set_active(false);
    EXPECT_EQ(f.scene->find("Femur"), nullptr);
    // From here Femur's own flag is on again but Skeleton's is off, so the lookup has to heed the
    // parents' state as well as the object's.
    f.obj("Skeleton").set_active(false);
    f.obj("Femur").set_active(true);
    EXPECT_EQ(f.scene->find("Tibia"), nullptr) << "inside an inactive parent";
    EXPECT_EQ(f.scene->find("Femur"), nullptr);
}
