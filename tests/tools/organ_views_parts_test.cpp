// The organ views' parts file and the shapes the content tool builds for it.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "tools/anatomy_gen/body.hpp"
#include "tools/anatomy_gen/organ_views.hpp"
#include "tools/anatomy_gen/parts.hpp"

namespace {

// Checks the parts file of the organ views against the shapes the tool can build. The first test
// goes both ways, from each listed part to its recipe and from each recipe in the catalogue back
// to the list, so neither can grow alone. The second looks for pairs of view and part name that
// must be spelled exactly so, and the last checks how a place in the palette is worked out. The
// tests that use the file load it themselves and stop if that fails.
const std::string kViewsFile = std::string(FABRICA_SOURCE_DIR) + "/content/parts/organ_views.json";

}  // namespace

TEST(OrganViewParts, EveryPartHasAShapeAndItsOwnSwatch) {
    std::vector<anatomy::PartEntry> parts;
    std::string error;
    ASSERT_TRUE(anatomy::load_parts(kViewsFile, parts, &error)) << error;
    std::set<std::string> ids, views;
    float last_u = -1;
    for (const anatomy::PartEntry& p : parts) {
        ids.insert(p.id);
        views.insert(p.parent);
        EXPECT_NE(anatomy::find_recipe(p.id), nullptr) << p.id;
        EXPECT_EQ(p.mesh, "meshes/organ_views/" + p.id + ".glb");
        ASSERT_TRUE(p.swatch) << p.id;
        // A strict rise in u means that no two parts share a swatch; last_u starts at -1 so that a
        // first swatch at 0 would pass. A part put into the middle of the file needs a swatch
        // between those of its neighbours.
        EXPECT_GT(p.swatch->x, last_u) << p.id << ": swatches follow the order of the file";
        EXPECT_LT(p.swatch->x, 1.0f);
        last_u = p.swatch->x;
    }
    for (const anatomy::Recipe& r : anatomy::organ_view_catalog())
        EXPECT_TRUE(ids.count(r.id)) << r.id << " is built but not listed";
    // The whole set is compared, letter for letter, so a view that is added, dropped or spelled
    // otherwise fails here.
    EXPECT_EQ(views,
              (std::set<std::string>{"Brain", "Heart", "Eye", "Colon", "Liver Cut", "Pencrease", "Stomach cut", "Villi",
                                     "Breast", "kidnycross", "Ear Anatomy", "Alveoli", "TEETH_CUT", "Vertebra"}));
}

TEST(OrganViewParts, TheSectionsCarryTheNamesTheirRulesAndChoicesLookFor) {
    std::vector<anatomy::PartEntry> parts;
    std::string error;
    ASSERT_TRUE(anatomy::load_parts(kViewsFile, parts, &error)) << error;
    std::set<std::pair<std::string, std::string>> have;
    for (const anatomy::PartEntry& p : parts) have.insert({p.parent, p.name});
    const std::pair<const char*, const char*> wanted[] = {{"Brain", "Leftbrain"},
                                                          {"Brain", "Rightbrain"},
                                                          {"Brain", "Left cerebellum"},
                                                          {"kidnycross", "Adrenal Gland"},
                                                          {"kidnycross", "Adrenal medulla"},
                                                          {"kidnycross", "Adrenal cortex"},
                                                          {"kidnycross", "Kidney stone in ureter"},
                                                          {"kidnycross", "Kidney stone in minor"},
                                                          {"Breast", "Intercostal muscle"},
                                                          {"Breast", "External obliquue"},
                                                          {"Breast", "Pectoralis"},
                                                          {"Ear Anatomy", "Eustachian tube"},
                                                          {"Ear Anatomy", "Ear canal"},
                                                          {"Ear Anatomy", "Temporal bone"},
                                                          {"Ear Anatomy", "Skin"},
                                                          {"Ear Anatomy", "Outer ear"}};
    // The pair is looked up, not the name alone: a Skin under another view would not count for Ear
    // Anatomy.
    for (auto [view, name] : wanted) EXPECT_TRUE(have.count({view, name})) << view << " / " << name;
}

TEST(OrganViewParts, APaletteFileGivesEachPartTheMiddleOfItsSwatch) {
    // The middle is (index + 0.5) / count: 0.5 / 4 = 0.125 for the first of four and 3.5 / 4 =
    // 0.875 for the last.
    EXPECT_FLOAT_EQ(anatomy::palette_uv(0, 4).x, 0.125f);
    EXPECT_FLOAT_EQ(anatomy::palette_uv(3, 4).x, 0.875f);
    EXPECT_FLOAT_EQ(anatomy::palette_uv(3, 4).y, 0.5f);
}
