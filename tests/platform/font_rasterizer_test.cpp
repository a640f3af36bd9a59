#include "platform/text/font_rasterizer.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/scratch_folder.hpp"

namespace {

using platform::Font;
using platform::FontLibrary;

class FontTest : public ::testing::Test {
protected:
    static FontLibrary& library() {
        static FontLibrary fonts;
        return fonts;
    }
    const Font& sans() {
        const Font* font = library().get("DejaVu Sans");
        if (!font) throw std::runtime_error("no font at all on this system");
        return *font;
    }
};

TEST_F(FontTest, FamiliesAreFoundByNameWithBoldEitherInTheNameOrAsked) {
    const Font* regular = library().get("DejaVu Sans");
    ASSERT_NE(regular, nullptr);
    EXPECT_EQ(regular->family(), "DejaVu Sans");
    EXPECT_FALSE(regular->bold());

    const Font* bold = library().get("DejaVu Sans Bold");
    ASSERT_NE(bold, nullptr);
    EXPECT_EQ(bold->family(), "DejaVu Sans");
    EXPECT_TRUE(bold->bold());
    EXPECT_EQ(library().get("DejaVu Sans", true), bold);
    EXPECT_NE(bold, regular);
}

TEST_F(FontTest, AnUnknownFamilyFallsBackToSomeFontThatDrawsLatin) {
    const Font* font = library().get("Surely No Such Family 7781");
    ASSERT_NE(font, nullptr);
    EXPECT_GT(font->measure("Left femur", 20), 0);
    for (const auto& g : font->shape("Left femur", 20)) EXPECT_NE(g.glyph_id, 0u);
}

TEST_F(FontTest, ShapedWidthIsPositiveAndScalesWithThePixelSize) {
    const float small = sans().measure("Left femur", 16);
    const float large = sans().measure("Left femur", 32);
    EXPECT_GT(small, 40);  // ten characters of a 16 px font
    EXPECT_NEAR(large, 2 * small, 0.01f);
}

TEST_F(FontTest, AccentedTextShapesWithRealGlyphsAndCombiningMarksTakeNoRoom) {
    const std::string composed = "F\xC3\xA9mur";     // "Fémur", é as one code point
    const std::string decomposed = "Fe\xCC\x81mur";  // e followed by a combining acute accent
    for (const std::string& text : {composed, decomposed, std::string("Schl\xC3\xBCsselbein \xC3\x85 \xC3\xB8")}) {
        for (const auto& g : sans().shape(text, 20)) EXPECT_NE(g.glyph_id, 0u) << text;
    }
    EXPECT_NEAR(sans().measure(composed, 20), sans().measure(decomposed, 20), 0.5f);
    // Clusters are byte offsets into the UTF-8 text: 'm' follows the two bytes of é.
    auto glyphs = sans().shape(composed, 20);
    ASSERT_EQ(glyphs.size(), 5u);
    EXPECT_EQ(glyphs[2].cluster, 3u);
}

TEST_F(FontTest, GlyphBitmapsHaveInkOfTheRightSizeAndAreCached) {
    const auto glyphs = sans().shape("L", 40);
    ASSERT_EQ(glyphs.size(), 1u);
    const platform::GlyphBitmap& bm = sans().glyph_bitmap(glyphs[0].glyph_id, 40);
    // A capital stands on the baseline and is about 0.73 em tall in DejaVu Sans.
    EXPECT_NEAR(bm.height, 29, 2);
    EXPECT_NEAR(bm.top, bm.height, 1);
    int full = 0;
    for (uint8_t c : bm.coverage) full += c == 255;
    EXPECT_GT(full, 50);
    EXPECT_EQ(&sans().glyph_bitmap(glyphs[0].glyph_id, 40), &bm);

    const auto space = sans().shape(" ", 40);
    EXPECT_TRUE(sans().glyph_bitmap(space[0].glyph_id, 40).coverage.empty());
}

TEST_F(FontTest, MetricsPutTheLineHeightAroundTheAscenderAndDescender) {
    const platform::FontMetrics m = sans().metrics(20);
    EXPECT_GT(m.ascender, 14);
    EXPECT_GT(m.descender, 3);
    EXPECT_GE(m.line_height, m.ascender + m.descender - 0.01f);
}

// A font file is read as the face needs it: one cut short while the program runs (a package
// upgrade, say) leaves glyphs not yet drawn empty, and the program goes on.
TEST_F(FontTest, AFontFileCutShortAfterLoadingLeavesGlyphsEmptyAndNothingCrashes) {
    platform_test::ScratchFolder scratch;
    const std::string copy = scratch / "font.ttf";
    std::filesystem::copy_file(sans().file(), copy);
    std::string error;
    auto font = Font::load(copy, 0, &error);
    ASSERT_NE(font, nullptr) << error;
    const auto before = font->shape("Lw", 40);
    ASSERT_EQ(before.size(), 2u);
    const platform::GlyphBitmap& drawn = font->glyph_bitmap(before[0].glyph_id, 40);
    EXPECT_FALSE(drawn.coverage.empty());

    std::filesystem::resize_file(copy, 4096);
    EXPECT_TRUE(font->glyph_bitmap(before[1].glyph_id, 40).coverage.empty());
    EXPECT_EQ(font->shape("Lw", 40).size(), 2u);
    EXPECT_EQ(&font->glyph_bitmap(before[0].glyph_id, 40), &drawn);
    font.reset();

    // A file that is no font at all is refused with a reason.
    platform_test::write_file(copy, "not a font");
    EXPECT_EQ(Font::load(copy, 0, &error), nullptr);
    EXPECT_NE(error.find(copy), std::string::npos);
    EXPECT_EQ(Font::load(scratch / "missing.ttf", 0, &error), nullptr);
}

}  // namespace
