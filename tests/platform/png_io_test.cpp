/*
 * Writes small pictures as PNG, reads them back and checks that bad input is refused with a
 * reason. Each test works in its own scratch folder, and a generated gradient supplies the pixels
 * where their values matter. The refusals cover unusable paths, things that are not regular files,
 * broken pixel data, and headers that declare too large a size. Header cases start from a picture
 * the writer made, with only the size and its checksum patched.
 */
#include "platform/io/png_io.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zlib.h>

#include <filesystem>
#include <iterator>

#include "platform/io/png_notes.hpp"
#include "tests/support/scratch_folder.hpp"

namespace {

// Red follows x, green follows y and blue their sum, so mixed-up channels, rows or columns change
// the bytes. For 7 by 5, pixel (3, 2) is 127, 127, 5 with alpha 255 - 2 * 200 / 4 = 155. Both
// sides must be at least 2, since each is divided by its size less one.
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
    // PNG is lossless, so the bytes are compared without a tolerance, those under partial alpha
    // included.
    EXPECT_EQ(back->rgba, original.rgba);
}

TEST(PngIo, FailuresGiveAReasonAndNoFile) {
    platform_test::ScratchFolder folder;
    struct Case {
        const char* what;
        engine::Image image;
        std::string path;
    };
    // A FIFO stands for every name that is no file: a device is one too, and a screenshot asked
    // for at /dev/null must not replace the device with a picture.
    ASSERT_EQ(mkfifo((folder / "fifo.png").c_str(), 0600), 0);
    // This folder holds nothing but the link, so the count at the end of the test would show a
    // leftover file.
    std::filesystem::create_directories(folder / "sub");
    std::filesystem::create_symlink(folder / "fifo.png", folder / "sub/link.png");
    const Case cases[] = {
        {"missing folder", gradient(2, 2), folder / "no/such/folder/x.png"},
        {"path is a folder", gradient(2, 2), folder.path()},
        {"path is a FIFO", gradient(2, 2), folder / "fifo.png"},
        {"empty image", engine::Image{}, folder / "empty.png"},
        {"short pixel data", engine::Image{4, 4, std::vector<uint8_t>(10)}, folder / "short.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(platform::write_png(c.image, c.path, &error));
        // Whatever the cause, the message has to name the path it was asked to write.
        EXPECT_NE(error.find(c.path), std::string::npos) << error;
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "empty.png"));
    EXPECT_FALSE(std::filesystem::exists(folder / "short.png"));
    EXPECT_TRUE(std::filesystem::is_fifo(folder / "fifo.png")) << "the FIFO is left as it was";
    // A link is replaced itself, whatever it points at; the FIFO it named stays.
    EXPECT_TRUE(platform::write_png(gradient(2, 2), folder / "sub/link.png"));
    // symlink_status looks at the entry itself; plain status would follow a link and could not
    // tell whether it was replaced.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(folder / "sub/link.png")));
    EXPECT_TRUE(std::filesystem::is_fifo(folder / "fifo.png"));
    // A default directory iterator is the end, so this counts the entries: just link.png.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder / "sub"), {}), 1) << "no temporary file is left";
}

// A picture given by name (--open, a texture) that is no file is refused at once: a FIFO would
// wait for a writer forever, a device would read without end.
TEST(PngIo, ReadingSomethingOtherThanAFileNeverBlocksAndSaysWhy) {
    platform_test::ScratchFolder folder;
    ASSERT_EQ(mkfifo((folder / "fifo.png").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", folder / "zero.png");
    for (const std::string& path : {folder / "fifo.png", folder / "zero.png", folder.path()}) {
        SCOPED_TRACE(path);
        std::string error;
        EXPECT_FALSE(platform::read_png(path, &error));
        EXPECT_NE(error.find("not a file"), std::string::npos) << error;
        // Without this, the message of the first reader would satisfy the check on the second.
        error.clear();
        EXPECT_FALSE(platform::read_png_notes(path, &error));
        EXPECT_NE(error.find("not a file"), std::string::npos) << error;
    }
}

TEST(PngIo, ReadingSomethingThatIsNotAPngFailsWithAReason) {
    platform_test::ScratchFolder folder;
    platform_test::write_file(folder / "fake.png", "not a picture at all");
    std::string error;
    EXPECT_FALSE(platform::read_png(folder / "fake.png", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(platform::read_png(folder / "absent.png", &error));
    // The text left from fake.png can't match here, so the missing file must have set its own
    // message.
    EXPECT_NE(error.find("absent.png"), std::string::npos);
}

// A valid picture whose header is rewritten to declare another size, with a correct checksum.
std::string with_declared_size(const std::string& png, uint32_t w, uint32_t h) {
    std::string out = png;
    auto put = [&](size_t at, uint32_t v) {
        // PNG stores numbers with the high byte first: 30000 is 0x7530 and becomes 00 00 75 30.
        for (int i = 0; i < 4; ++i) out[at + i] = char((v >> (24 - 8 * i)) & 0xff);
    };
    put(16, w);  // 8 signature bytes, 4 length, 4 "IHDR"
    put(20, h);
    // The checksum covers the chunk's type and data but not its length: 4 + 13 = 17 bytes from
    // offset 12, which puts the checksum itself at 29. If it were left stale, a reader could
    // refuse the file for that and never reach the size.
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(out.data() + 12), 17);
    put(29, uint32_t(crc));
    return out;
}

TEST(PngIo, APictureDeclaringHugeSizesIsRefusedBeforeAnyPixelIsAllocated) {
    platform_test::ScratchFolder folder;
    ASSERT_TRUE(platform::write_png(gradient(4, 4), folder / "small.png"));
    const std::string small = platform_test::read_file(folder / "small.png");
    // A side of 16385 is refused even when the other is 1 and the pixels are few. At four bytes a
    // pixel, 16384 by 16384 would take 1 GiB and 30000 by 30000 3.6 GB.
    const uint32_t sizes[][2] = {{30000, 30000}, {16385, 1}, {1, 16385}, {16384, 16384}};
    for (auto& wh : sizes) {
        SCOPED_TRACE(std::to_string(wh[0]) + "x" + std::to_string(wh[1]));
        std::string bytes = with_declared_size(small, wh[0], wh[1]);
        platform_test::write_file(folder / "huge.png", bytes);
        std::string error;
        EXPECT_FALSE(platform::read_png(folder / "huge.png", &error));
        EXPECT_NE(error.find("larger than a picture may be"), std::string::npos) << error;
        // The same bytes are refused from memory too, where the name is only a label for the
        // message.
        EXPECT_FALSE(platform::read_png_bytes("huge.png", bytes.data(), bytes.size(), &error));
        EXPECT_NE(error.find("huge.png"), std::string::npos) << error;
    }
    // The unpatched bytes still decode, which ties the refusals above to the declared size.
    auto back = platform::read_png_bytes("small.png", small.data(), small.size());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->rgba, gradient(4, 4).rgba);
}

}  // namespace
