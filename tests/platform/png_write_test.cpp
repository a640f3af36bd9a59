// Pictures are written whole or not at all, opaque ones without alpha, with their notes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <random>

#include "platform/io/png_io.hpp"
#include "platform/io/png_notes.hpp"
#include "tests/support/scratch_folder.hpp"
#include "tests/support/small_mount.hpp"

namespace {

namespace fs = std::filesystem;

// Writes small pictures with platform::write_png and judges the result by reading back pixels,
// notes, the colour type byte and the number of files in the folder. The pictures start as one
// grey shade with every alpha byte 255 and the alpha flag cleared, so a test can tell two of them
// apart by a single red byte. Failures come from two sides: a write call handed in that runs out
// of room, and small mounted disks that are full or read-only. Either way the folder must end as
// it began.
engine::Image frame(int w, int h, uint8_t shade) {
    engine::Image image(w, h, std::vector<uint8_t>(size_t(w) * h * 4, shade));
    for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    image.alpha = false;
    return image;
}

// Counts every entry directly in the folder, so a temporary file left beside the picture raises
// the number.
size_t files_in(const std::string& folder) {
    return size_t(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

// The colour type byte of the IHDR chunk: 2 is RGB, 6 is RGBA.
int colour_type(const std::string& path) { return static_cast<unsigned char>(platform_test::read_file(path).at(25)); }

TEST(PngWrite, AnOpaquePictureIsRgbAndCarriesItsNotes) {
    platform_test::ScratchFolder dir;
    engine::Image image = frame(6, 3, 90);
    // Quotes, braces and a letter outside ASCII have to come back unchanged, in the same order.
    image.notes = {{"Fabrica view", "{\"scene\": \"male\", \"name\": \"Fémur\"}"}, {"Other", "x"}};
    std::string error;
    ASSERT_TRUE(platform::write_png(image, dir / "shot.png", &error)) << error;
    EXPECT_EQ(colour_type(dir / "shot.png"), 2);
    auto back = platform::read_png(dir / "shot.png", &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->rgba, image.rgba) << "alpha reads back as opaque";
    auto notes = platform::read_png_notes(dir / "shot.png", &error);
    ASSERT_TRUE(notes) << error;
    EXPECT_EQ(notes->width, 6);
    EXPECT_EQ(notes->height, 3);
    EXPECT_EQ(notes->notes, image.notes);
    EXPECT_EQ(notes->find("Other"), "x");
    EXPECT_FALSE(notes->find("missing"));

    // The alpha bytes are all still 255; only the flag changes, so type 6 shows that the writer
    // goes by the flag and not by the pixels.
    image.alpha = true;
    ASSERT_TRUE(platform::write_png(image, dir / "rgba.png", &error)) << error;
    EXPECT_EQ(colour_type(dir / "rgba.png"), 6);
}

TEST(PngWrite, ASecondPictureUnderTheSameNameReplacesTheFirstAndLeavesNothingElse) {
    platform_test::ScratchFolder dir;
    ASSERT_TRUE(platform::write_png(frame(4, 4, 10), dir / "2024-03-05-141502.png"));
    ASSERT_TRUE(platform::write_png(frame(4, 4, 240), dir / "2024-03-05-141502.png"));
    EXPECT_EQ(files_in(dir.path()), 1u);
    EXPECT_EQ(platform::read_png(dir / "2024-03-05-141502.png")->rgba[0], 240);
}

TEST(PngWrite, AWriteThatFailsLeavesTheOldPictureAndNoTemporaryFile) {
    platform_test::ScratchFolder dir;
    ASSERT_TRUE(platform::write_png(frame(4, 4, 10), dir / "shot.png"));
    // A disk that fills up after a few bytes.
    size_t room = 20;
    // Takes at most what room is left and may report a short count: asked for 50 bytes at first,
    // it writes 20 and returns 20, and the next call fails. The writer must therefore carry on
    // after a short count to meet the error. Room is captured by reference so that it runs down
    // across calls.
    platform::WriteCall full = [&room](int fd, const void* data, size_t size) -> ssize_t {
        if (room == 0) {
            errno = ENOSPC;
            return -1;
        }
        const size_t n = std::min(room, size);
        room -= n;
        return ::write(fd, data, n);
    };
    std::string error;
    EXPECT_FALSE(platform::write_png(frame(64, 64, 200), dir / "shot.png", &error, full));
    EXPECT_NE(error.find("No space left"), std::string::npos) << error;
    EXPECT_EQ(files_in(dir.path()), 1u);
    // Shade 10 is the old picture; the failed one would read 200.
    EXPECT_EQ(platform::read_png(dir / "shot.png")->rgba[0], 10);
}

TEST(PngWrite, OnAFullDiskOrAReadOnlyOneNothingIsLeftBehind) {
    struct Case {
        const char* options;
        const char* reason;
    };
    for (const Case& c : {Case{"size=16k", "No space left"}, Case{"ro", "Read-only"}}) {
        SCOPED_TRACE(c.options);
        platform_test::SmallMount disk(c.options);
        // Mounting may be refused on this machine; the case is then passed over without failing
        // the test.
        if (!disk.mounted()) {
            std::cout << "[  SKIPPED ] cannot mount a tmpfs here: " << disk.why() << "\n";
            continue;
        }
        std::string error;
        // Noise does not compress: far more than 16 KiB of PNG.
        engine::Image big = frame(128, 128, 0);
        // The picture is 128 x 128 x 3 = 49152 bytes as RGB, three times the 16384 the disk holds.
        // The fixed seed gives the same noise on each run.
        std::mt19937 noise(7);
        for (auto& b : big.rgba) b = uint8_t(noise());
        EXPECT_FALSE(platform::write_png(big, disk / "shot.png", &error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(files_in(disk.path()), 0u);
    }
}

TEST(PngNotes, APictureWithoutNotesOrNotAPictureAtAll) {
    platform_test::ScratchFolder dir;
    ASSERT_TRUE(platform::write_png(frame(2, 2, 0), dir / "plain.png"));
    auto notes = platform::read_png_notes(dir / "plain.png");
    ASSERT_TRUE(notes);
    // No notes is a success with an empty list, unlike the failures below, which return nothing.
    EXPECT_TRUE(notes->notes.empty());
    platform_test::write_file(dir / "fake.png", "not a picture");
    std::string error;
    EXPECT_FALSE(platform::read_png_notes(dir / "fake.png", &error));
    EXPECT_NE(error.find("not a PNG"), std::string::npos) << error;
    // Cut off in the middle of its header.
    platform_test::write_file(dir / "cut.png", platform_test::read_file(dir / "plain.png").substr(0, 20));
    EXPECT_FALSE(platform::read_png_notes(dir / "cut.png", &error));
    EXPECT_FALSE(platform::read_png_notes(dir / "absent.png", &error));
}

}  // namespace
