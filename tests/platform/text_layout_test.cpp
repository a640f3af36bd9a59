/*
 * Breaks strings into lines with a real font, then measures those lines and paints them into
 * images. Where a break must fall at a known place, a test measures the phrase meant to fit and
 * makes the box a pixel wider, so no glyph widths are written down. A layout holds byte ranges
 * into its source string, so the tests need that same string to turn lines back into words. The
 * last two tests pass a layout on to draw_text and judge it by the pixels it leaves.
 */
#include "platform/text/text_layout.hpp"

#include <gtest/gtest.h>

#include "platform/text/text_image.hpp"

namespace {

using platform::TextAlign;
using platform::TextLayout;
using platform::TextLayoutOptions;

class TextLayoutTest : public ::testing::Test {
protected:
    // Both statics are set up on the first call and then shared by all the tests. The library
    // comes before the pointer it hands out and lives as long. With no font found the pointer
    // stays null, and each call throws instead of returning a reference to nothing.
    static const platform::Font& sans() {
        static platform::FontLibrary fonts;
        static const platform::Font* font = fonts.get("DejaVu Sans");
        if (!font) throw std::runtime_error("no font at all on this system");
        return *font;
    }
    // The size of 20 has to match the 20 given to measure() and metrics() in the tests; change one
    // alone and the measured boxes no longer fit their phrases.
    static TextLayoutOptions box(float width, TextAlign align = TextAlign::left) {
        TextLayoutOptions o;
        o.pixel_size = 20;
        o.box_width = width;
        o.align = align;
        return o;
    }
    static std::vector<std::string> line_texts(const std::string& text, const TextLayout& layout) {
        std::vector<std::string> out;
        for (const auto& line : layout.lines) {
            // The range is half open: byte_end is one past the line's last byte. Trailing spaces
            // are trimmed next, so it doesn't matter whether the space at a wrap is counted in the
            // line.
            std::string s = text.substr(line.byte_begin, line.byte_end - line.byte_begin);
            while (!s.empty() && s.back() == ' ') s.pop_back();
            out.push_back(s);
        }
        return out;
    }
};

TEST_F(TextLayoutTest, WordsWrapAtSpacesToFitTheBox) {
    const std::string text = "Left femur bone of the thigh";
    const float width = sans().measure("Left femur bone", 20) + 1;
    const TextLayout layout = platform::layout_text(sans(), text, box(width));
    EXPECT_EQ(line_texts(text, layout), (std::vector<std::string>{"Left femur bone", "of the thigh"}));
    for (const auto& line : layout.lines) EXPECT_LE(line.width, width);
}

TEST_F(TextLayoutTest, WithoutWrappingOrWithAWideBoxTextStaysOnOneLine) {
    const std::string text = "Left femur bone of the thigh";
    // Fifty pixels can't hold these 28 characters at size 20, so one line here comes from wrap
    // being off. The second check leaves wrap alone and gets its one line from the width.
    TextLayoutOptions no_wrap = box(50);
    no_wrap.wrap = false;
    EXPECT_EQ(platform::layout_text(sans(), text, no_wrap).lines.size(), 1u);
    EXPECT_EQ(platform::layout_text(sans(), text, box(10000)).lines.size(), 1u);
}

TEST_F(TextLayoutTest, AWordWiderThanTheBoxIsCutBetweenCharacters) {
    const std::string text = "Sternocleidomastoid";
    const float width = sans().measure("Sterno", 20) + 1;
    const TextLayout layout = platform::layout_text(sans(), text, box(width));
    // Nineteen letters in a box for about six need three lines or more; the exact number depends
    // on the font. Joining the lines must give the word back, with no letter lost or doubled and
    // no hyphen put in.
    EXPECT_GE(layout.lines.size(), 3u);
    std::string joined;
    for (const auto& s : line_texts(text, layout)) joined += s;
    EXPECT_EQ(joined, text);
    for (const auto& line : layout.lines) EXPECT_LE(line.width, width);
}

TEST_F(TextLayoutTest, ALongAddressOrCompoundBreaksAtItsMarksNotInsideAWord) {
    struct Case {
        const char* text;
        const char* fits;  // the box is as wide as this
        std::vector<std::string> lines;
    } cases[] = {
        {"licence: https://creativecommons.org/licenses/by-sa/4.0/",
         "licence: https://creativecommons.",
         {"licence: https://creativecommons.", "org/licenses/by-sa/4.0/"}},
        {"https://creativecommons.org/licenses/by-sa/4.0/",
         "https://creativecommons.org/",
         {"https://creativecommons.org/", "licenses/by-sa/4.0/"}},
        // Not between the two slashes of the scheme, nor inside a version number.
        {"see https://example.org", "see https:/", {"see", "https://", "example.", "org"}},
        {"bean-shaped kidneys", "bean-shaped kid", {"bean-shaped", "kidneys"}},
        {"the sterno-cleido-mastoid", "the sterno-cleido-", {"the sterno-cleido-", "mastoid"}},
        {"version 4.0 of it", "version 4", {"version", "4.0 of it"}},
    };
    for (const Case& c : cases) {
        const float width = sans().measure(c.fits, 20) + 1;
        const TextLayout layout = platform::layout_text(sans(), c.text, box(width));
        EXPECT_EQ(line_texts(c.text, layout), c.lines) << c.text;
        for (const auto& line : layout.lines) EXPECT_LE(line.width, width) << c.text;
    }
}

TEST_F(TextLayoutTest, LineBreaksAndEmptyTextCountAsLines) {
    const std::string text = "Heart\n\nLungs";
    EXPECT_EQ(line_texts(text, platform::layout_text(sans(), text, box(400))),
              (std::vector<std::string>{"Heart", "", "Lungs"}));
    // An empty string has no lines at all, unlike the empty line kept between two line breaks
    // above.
    const TextLayout empty = platform::layout_text(sans(), "", box(400));
    EXPECT_TRUE(empty.lines.empty());
    EXPECT_EQ(empty.height, 0);
}

TEST_F(TextLayoutTest, PreferredHeightGrowsByOneLineHeightPerLine) {
    const float line = sans().metrics(20).line_height;
    // The box holds one "Left femur", so each repeat takes a line of its own. Differences are
    // compared, not totals, so nothing is assumed about the height of a single line.
    const float width = sans().measure("Left femur", 20) + 1;
    const float one = platform::preferred_height(sans(), "Left femur", box(width));
    const float two = platform::preferred_height(sans(), "Left femur Left femur", box(width));
    const float three = platform::preferred_height(sans(), "Left femur Left femur Left femur", box(width));
    EXPECT_GT(one, 0);
    EXPECT_NEAR(two - one, line, 0.01f);
    EXPECT_NEAR(three - two, line, 0.01f);

    TextLayoutOptions spaced = box(width);
    spaced.line_spacing = 1.5f;
    // The height subtracted was taken at normal spacing: spacing stretches the step between lines,
    // not the first line. With a line height of 24, the second line would add 36.
    EXPECT_NEAR(platform::preferred_height(sans(), "Left femur Left femur", spaced) - one, 1.5f * line, 0.01f);
}

// Columns of the image that carry any ink.
std::pair<int, int> ink_columns(const engine::Image& image) {
    // These starting values make a blank image return lo above hi, which the caller checks before
    // using them. Otherwise both ends are inclusive.
    int lo = image.width, hi = -1;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.rgba[static_cast<size_t>((y * image.width + x) * 4 + 3)] > 0)
                lo = std::min(lo, x), hi = std::max(hi, x);
    return {lo, hi};
}

TEST_F(TextLayoutTest, DrawnTextSitsWhereItsAlignmentPutsIt) {
    const int width = 300;
    struct Case {
        TextAlign align;
        float expected_centre;
    };
    const float text_width = sans().measure("Left femur", 20);
    // For a text 90 pixels wide the centres would be 45, 150 and 255.
    const Case cases[] = {
        {TextAlign::left, text_width / 2},
        {TextAlign::center, width / 2.0f},
        {TextAlign::right, width - text_width / 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.align));
        // The image starts fully transparent, so any alpha found later was put there by draw_text.
        engine::Image image{width, 40, std::vector<uint8_t>(width * 40 * 4, 0)};
        const TextLayout layout = platform::layout_text(sans(), "Left femur", box(width, c.align));
        platform::draw_text(image, sans(), layout, 0, 0, engine::Color(1, 0, 0, 1));
        auto [lo, hi] = ink_columns(image);
        ASSERT_LE(lo, hi);
        EXPECT_NEAR((lo + hi) / 2.0f, c.expected_centre, 3);
        EXPECT_NEAR(float(hi - lo), text_width, 4);
    }
}

TEST_F(TextLayoutTest, DrawingBlendsTheColourAndClipsAtTheImageEdges) {
    engine::Image image{60, 30, std::vector<uint8_t>(60 * 30 * 4)};
    for (size_t i = 0; i < image.rgba.size(); i += 4) image.rgba[i + 2] = 255, image.rgba[i + 3] = 255;  // opaque blue
    TextLayoutOptions big = box(0);
    big.pixel_size = 40;
    const TextLayout layout = platform::layout_text(sans(), "WWWWWWWW", big);
    // The text starts left of and above the image, so part of the first letter has to be skipped,
    // not written.
    platform::draw_text(image, sans(), layout, -15, -10, engine::Color(1, 1, 1, 1));

    int white = 0, blue = 0;
    for (size_t i = 0; i < image.rgba.size(); i += 4) {
        const uint8_t* p = &image.rgba[i];
        EXPECT_EQ(p[3], 255);  // over an opaque picture stays opaque
        EXPECT_EQ(p[2], 255);  // white and blue both have full blue
        // Pixels on a letter's edge are a mix, about 128, 128, 255 at half cover, and count as
        // neither white nor blue.
        white += p[0] == 255 && p[1] == 255;
        blue += p[0] == 0 && p[1] == 0;
    }
    EXPECT_GT(white, 50);
    EXPECT_GT(blue, 50);
}

}  // namespace
