#include "platform/io/png_io.hpp"

#include <gtest/gtest.h>

#include "tests/support/scratch_folder.hpp"

namespace {

engine::Image gradient(int w, int h) {
    engine::Image image{w, h, std::vector<uint8_t>(static_cast<size_t>(w * h * 4))};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &image.rgba[static_cast<size_t>((y * w + x) * 4)];
            p[0] = static_cast<uint8_t>(x * 255 / (w - 1));
            p[1] = static_cast<uint8_t>(y * 255 / (h - 1));
            p[2] = static_cast<uint8_t>((x + y) & 0xff);
            p[3] = static_cast<uint8_t>(255 - y * 200 / (h - 1));  // see-through rows must survive too
        }
    return image;
}

TEST(PngIo, WrittenPicturesReadBackExactlyWithTheFirstRowOnTop) {
    platform_test::ScratchFolder folder;
    const engine::Image original = gradient(7, 5);
    std::string error;
    ASSERT_TRUE(platform::write_png(original, folder / "g.png", &error)) << error;
    auto back = platform::read_png(folder / "g.png", &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->width, 7);
    EXPECT_EQ(back->height, 5);
    EXPECT_EQ(back->rgba, original.rgba);
}

TEST(PngIo, FailuresGiveAReasonAndNoFile) {
    platform_test::ScratchFolder folder;
    struct Case {
        const char* what;
        engine::Image image;
        std::string path;
    };
    const Case cases[] = {
        {"missing folder", gradient(2, 2), folder / "no/such/folder/x.png"},
        {"path is a folder", gradient(2, 2), folder.path()},
        {"empty image", engine::Image{}, folder / "empty.png"},
        {"short pixel data", engine::Image{4, 4, std::vector<uint8_t>(10)}, folder / "short.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(platform::write_png(c.image, c.path, &error));
        EXPECT_NE(error.find(c.path), std::string::npos) << error;
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "empty.png"));
    EXPECT_FALSE(std::filesystem::exists(folder / "short.png"));
}

TEST(PngIo, ReadingSomethingThatIsNotAPngFailsWithAReason) {
    platform_test::ScratchFolder folder;
    platform_test::write_file(folder / "fake.png", "not a picture at all");
    std::string error;
    EXPECT_FALSE(platform::read_png(folder / "fake.png", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(platform::read_png(folder / "absent.png", &error));
    EXPECT_NE(error.find("absent.png"), std::string::npos);
}

}  // namespace
