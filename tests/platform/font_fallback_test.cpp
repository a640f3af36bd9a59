// Characters a text's font lacks are drawn from a font that has them, found through fontconfig:
// Chinese labels set in a Latin font show real glyphs, not missing-glyph boxes.
#include <gtest/gtest.h>

#include "platform/text/font_rasterizer.hpp"
#include "platform/text/text_layout.hpp"

namespace {

using platform::Font;

platform::FontLibrary& library() {
    static platform::FontLibrary fonts;
    return fonts;
}

platform::TextLayout lay_out(const std::string& family, const std::string& text, bool fallback) {
    const Font* font = library().get(family);
    platform::TextLayoutOptions o;
    o.pixel_size = 20;
    o.wrap = false;
    if (fallback) o.fallback = [family](uint32_t cp) { return library().covering(cp, family); };
    return platform::layout_text(*font, text, o);
}

}  // namespace

TEST(FontFallback, CharactersTheFontLacksComeFromAFontThatHasThem) {
    ASSERT_NE(library().get("DejaVu Sans"), nullptr);
    const std::string label = "X-\xe5\xb0\x84\xe7\xba\xbf";  // X-射线
    platform::TextLayout without = lay_out("DejaVu Sans", label, false);
    platform::TextLayout with = lay_out("DejaVu Sans", label, true);
    ASSERT_EQ(without.glyphs.size(), 4u);
    ASSERT_EQ(with.glyphs.size(), 4u);
    EXPECT_EQ(without.glyphs[2].glyph_id, 0u) << "DejaVu Sans has no CJK glyphs";
    // "X-" stays in the text's font; the two ideographs come from one that has them.
    EXPECT_EQ(with.glyphs[0].font, nullptr);
    EXPECT_EQ(with.glyphs[1].font, nullptr);
    for (size_t i : {2u, 3u}) {
        ASSERT_NE(with.glyphs[i].font, nullptr);
        EXPECT_NE(with.glyphs[i].glyph_id, 0u);
        EXPECT_TRUE(with.glyphs[i].font->covers(0x5c04));
    }
    EXPECT_EQ(with.glyphs[2].byte, 2u);
    EXPECT_EQ(with.glyphs[3].byte, 5u);
    EXPECT_GT(with.glyphs[3].x, with.glyphs[2].x);
}

TEST(FontFallback, TextTheFontCoversIsLaidOutAsWithoutFallback) {
    platform::TextLayout a = lay_out("DejaVu Sans", "Left femur", false);
    platform::TextLayout b = lay_out("DejaVu Sans", "Left femur", true);
    ASSERT_EQ(a.glyphs.size(), b.glyphs.size());
    for (size_t i = 0; i < a.glyphs.size(); ++i) {
        EXPECT_EQ(a.glyphs[i].glyph_id, b.glyphs[i].glyph_id);
        EXPECT_FLOAT_EQ(a.glyphs[i].x, b.glyphs[i].x);
        EXPECT_EQ(b.glyphs[i].font, nullptr);
    }
}
