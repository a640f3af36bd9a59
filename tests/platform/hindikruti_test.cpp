// The Hindi label font made at build time: the four Hindi labels, drawn byte by byte in
// "hindikruti", must look like their Unicode words shaped with HarfBuzz in the Devanagari font
// it was made from.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "atlas/language/maltylanguage.hpp"
#include "platform/io/png_io.hpp"
#include "platform/text/font_rasterizer.hpp"
#include "platform/text/text_image.hpp"

namespace {

using platform::Font;

struct Picture {
    engine::Image image;
    float width = 0;
};

Picture draw(const Font& font, const std::string& text) {
    platform::TextLayoutOptions o;
    o.pixel_size = 48;
    o.wrap = false;
    platform::TextLayout layout = platform::layout_text(font, text, o);
    Picture p;
    p.width = layout.width;
    p.image.width = 640;
    p.image.height = 96;
    p.image.rgba.assign(size_t(p.image.width) * p.image.height * 4, 0);
    platform::draw_text(p.image, font, layout, 16, 16, engine::Color::white());
    return p;
}

// Pixels inked in both pictures over pixels inked in either.
double overlap(const engine::Image& a, const engine::Image& b) {
    size_t both = 0, either = 0;
    for (size_t i = 3; i < a.rgba.size(); i += 4) {
        bool x = a.rgba[i] > 127, y = b.rgba[i] > 127;
        both += x && y;
        either += x || y;
    }
    return either ? double(both) / double(either) : 0;
}

struct HindiFont : ::testing::Test {
    static platform::FontLibrary& library() {
        static platform::FontLibrary fonts;
        static bool added = fonts.add_font_folder(FABRICA_BINARY_DIR "/content/fonts");
        (void)added;
        return fonts;
    }
    // The labels of the table's Hindi row and the words they stand for.
    const std::vector<std::pair<std::string, std::string>> labels = [] {
        const auto row = atlas::maltylanguage::table()[1];
        return std::vector<std::pair<std::string, std::string>>{
            {row[0], "एक्सरे"}, {row[1], "अन्य एक्सरे"}, {row[2], "छिपाएं"}, {row[3], "अन्य छिपाएं"}};
    }();
};

}  // namespace

TEST_F(HindiFont, IsFoundByItsFamilyNameInTheBuildsFontFolder) {
    const Font* font = library().get("hindikruti");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->family(), "hindikruti");
    EXPECT_NE(font->file().find("content/fonts/hindikruti.ttf"), std::string::npos);
}

TEST_F(HindiFont, TheFourLabelsLookLikeTheirUnicodeWords) {
    const Font* legacy = library().get("hindikruti");
    const Font* unicode = library().get("Lohit Devanagari");
    const Font* latin = library().get("DejaVu Sans");
    ASSERT_TRUE(legacy && unicode && latin);
    ASSERT_EQ(legacy->family(), "hindikruti");
    ASSERT_EQ(unicode->family(), "Lohit Devanagari");
    const char* keep = std::getenv("FABRICA_TEST_PICTURES");  // a folder to look at the pictures in
    int n = 0;
    for (const auto& [stored, word] : labels) {
        SCOPED_TRACE(word);
        Picture a = draw(*legacy, stored);
        Picture b = draw(*unicode, word);
        Picture wrong = draw(*latin, stored);
        EXPECT_NEAR(a.width, b.width, 1.0f);
        // Marks sit inside the glyph here and at a rounded offset there, so a pixel may differ.
        EXPECT_GT(overlap(a.image, b.image), 0.9);
        // The same bytes in a Latin font share almost nothing with the word.
        EXPECT_LT(overlap(wrong.image, b.image), 0.35);
        if (keep) {
            platform::write_png(a.image, std::string(keep) + "/hindi" + std::to_string(n) + "_legacy.png");
            platform::write_png(b.image, std::string(keep) + "/hindi" + std::to_string(n) + "_unicode.png");
        }
        ++n;
    }
}

TEST_F(HindiFont, MapsOnlyTheBytesTheLabelsUse) {
    const Font* legacy = library().get("hindikruti");
    ASSERT_TRUE(legacy);
    // Every glyph of a label is a real glyph; a byte no label uses has none.
    for (const auto& [stored, word] : labels)
        for (const platform::PlacedGlyph& g : legacy->shape(stored, 20)) EXPECT_NE(g.glyph_id, 0u) << stored;
    EXPECT_EQ(legacy->shape("Q", 20).at(0).glyph_id, 0u);
}
