// Drawing over the body scene and sharing the picture, end to end: the real scene file, the
// headless host's renderer and screen capture, PNG files in a scratch data folder; only the
// share sheet is a recording fake. And a runner screenshot opened again with `fabrica --open`.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>

#include "atlas/camera/SmoothOrbitCam.hpp"
#include "atlas/drawing/OnScreenDrawing.hpp"
#include "atlas/drawing/picture_view.hpp"
#include "atlas/drawing/share_texts.hpp"
#include "atlas/drawing/sharing.hpp"
#include "atlas/kinds.hpp"
#include "atlas/selection/kmain.hpp"
#include "engine/registry.hpp"
#include "engine/runner/script_runner.hpp"
#include "engine/scene_manager.hpp"
#include "platform/desktop/app_host.hpp"
#include "platform/io/png_io.hpp"
#include "platform/io/png_notes.hpp"
#include "tests/support/body_session.hpp"
#include "tests/support/fake_services.hpp"
#include "tests/support/run_program.hpp"
#include "tests/support/scratch_folder.hpp"

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 640, kHeight = 360;
const std::string kSceneFile = FABRICA_SOURCE_DIR "/content/scenes/male.json";

struct Rgb {
    int r, g, b;
};

Rgb at(const engine::Image& img, int x, int y) {  // y from the bottom
    const uint8_t* p = &img.rgba[(size_t(img.height - 1 - y) * size_t(img.width) + size_t(x)) * 4];
    return {p[0], p[1], p[2]};
}

bool near(Rgb a, Rgb b, int tolerance = 6) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

class DrawingOnTheBody : public platform_test::BodySession {
protected:
    void SetUp() override {
        ctx.describe_view = atlas::describe_view;
        open(kWidth, kHeight);
        if (IsSkipped() || HasFatalFailure()) return;
        choose_male_body(360);
    }
    void host_ready() override { ctx.share = &share; }
    void TearDown() override {
        runner.reset();
        scenes.reset();
        if (ctx.share == &share) ctx.share = nullptr;
        host.reset();
    }

    atlas::kmain& game() { return *obj("Game").get_component<atlas::kmain>(); }
    atlas::OnScreenDrawing& drawing() { return *obj("Main Camera").get_component<atlas::OnScreenDrawing>(); }
    engine::Image shot(const std::string& name) {
        run("screenshot " + (dir / name));
        std::string error;
        auto img = platform::read_png(dir / name, &error);
        EXPECT_TRUE(img) << error;
        return img ? *img : engine::Image{};
    }
    std::vector<fs::path> pictures_in_data() {
        std::vector<fs::path> out;
        for (auto& e : fs::directory_iterator(dir / "data/fabrica"))
            if (e.path().extension() == ".png" && e.path().filename() != "Screenshot.png") out.push_back(e.path());
        return out;
    }

    fakes::Share share;
};

TEST_F(DrawingOnTheBody, StrokesShowOverTheFrozenModelInTheirColoursAndSizes) {
    run("click DrawToggle\nclick DrawButton\nframes 2");
    ASSERT_TRUE(drawing().canwrite);
    EXPECT_FALSE(obj("CameraSystem").get_component<atlas::SmoothOrbitCam>()->enabled());
    // The picture as drawing begins: the body may still have been coasting from its turning.
    const engine::Image before = shot("before.png");
    // Orange (the first colour) of size 5 along y = 60, then size 15 in the key E's blue.
    run("drag 40 60 200 60 0.3\nkey down 3\nkey up 3\nkey down E\nkey up E\ndrag 40 120 200 120 0.3\n"
        "key down 1\nkey up 1\ndrag 40 160 200 160 0.3\nkey down 2\nkey up 2\ntap 300 200\nframes 2");
    const engine::Image img = shot("drawn.png");
    const Rgb orange{255, 130, 0}, blue{101, 153, 255};
    EXPECT_TRUE(near(at(img, 120, 60), orange));
    EXPECT_TRUE(near(at(img, 120, 64), orange)) << "half-width 5";
    EXPECT_FALSE(near(at(img, 120, 68), orange));
    EXPECT_TRUE(near(at(img, 120, 133), blue)) << "half-width 15";
    EXPECT_FALSE(near(at(img, 120, 138), blue));
    EXPECT_TRUE(near(at(img, 120, 160), blue)) << "size 1 is a thin line";
    EXPECT_FALSE(near(at(img, 120, 163), blue));
    // The dot is a disc of radius 5.
    EXPECT_TRUE(near(at(img, 300, 200), blue));
    EXPECT_TRUE(near(at(img, 302, 202), blue));
    EXPECT_FALSE(near(at(img, 305, 205), blue));
    // The model stood still: away from the strokes the picture is the one before.
    EXPECT_TRUE(near(at(img, 320, 300), at(before, 320, 300), 2));

    run("key down Space\nkey up Space\nframes 2");
    EXPECT_TRUE(drawing().lines.empty());
    EXPECT_FALSE(near(at(shot("cleared.png"), 120, 60), orange));
}

TEST_F(DrawingOnTheBody, LeavingRestoresTheInterfaceAndTheCameraTurnsAgain) {
    run("click DrawToggle\nclick DrawButton\nframes 2\ndrag 100 100 300 100 0.3\nclick DoneButton\nframes 2");
    EXPECT_FALSE(drawing().canwrite);
    EXPECT_TRUE(obj("Canvas").active_self());
    EXPECT_FALSE(obj("drawingpanel").active_self());
    EXPECT_FALSE(game().panel_on_screen);
    const engine::Quat before = obj("CameraSystem").transform().rotation();
    run("drag 320 200 480 200 0.4\nframes 20");
    EXPECT_NE(obj("CameraSystem").transform().rotation(), before);
}

TEST_F(DrawingOnTheBody, EnteringUnderAnOpenSearchPanelDoesNothing) {
    run("click SearchButton\nframes 20");
    ASSERT_TRUE(game().panel_on_screen) << "the search panel is up";
    run("click DrawToggle\nclick DrawButton\nframes 2");
    EXPECT_FALSE(drawing().canwrite);
    EXPECT_TRUE(obj("Canvas").active_self());
}

TEST_F(DrawingOnTheBody, ThePictureShareSavesOneRgbPictureOfTheScreenWithoutThePanels) {
    auto& shot_component = *obj("DrawingCanvas").get_component<atlas::screenshot>();
    run("click DrawToggle\nclick DrawButton\nframes 2\ndrag 40 60 200 60 0.3\nframes 2");
    const engine::Image on_screen = shot("on_screen.png");
    const std::tm fixed = [] {
        std::tm t{};
        t.tm_year = 2024 - 1900, t.tm_mon = 2, t.tm_mday = 5, t.tm_hour = 14, t.tm_min = 15, t.tm_sec = 2;
        return t;
    }();
    shot_component.now = [fixed] { return fixed; };
    // Two shares within the same second.
    run("click ShareButton\nframes 2\nclick ShareButton\nframes 2");
    const auto files = pictures_in_data();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].filename(), "2024-03-05-141502.png");
    ASSERT_EQ(share.shared.size(), 2u);
    EXPECT_EQ(share.shared[1].png, files[0].string());
    EXPECT_EQ(share.shared[1].text, atlas::share_texts::picture_text());
    EXPECT_EQ(share.shared[1].subject, atlas::share_texts::picture_subject());
    EXPECT_TRUE(obj("drawingpanel").active_self()) << "back after the share";
    EXPECT_FALSE(obj("Canvas").active_self());

    // RGB at the screen's size: the strokes and the watermark, not the drawing panel's bar.
    EXPECT_EQ(static_cast<unsigned char>(platform_test::read_file(files[0].string()).at(25)), 2) << "RGB";
    std::string error;
    auto picture = platform::read_png(files[0].string(), &error);
    ASSERT_TRUE(picture) << error;
    EXPECT_EQ(picture->width, kWidth);
    EXPECT_EQ(picture->height, kHeight);
    EXPECT_TRUE(near(at(*picture, 120, 60), {255, 130, 0}));
    const int bar_x = kWidth / 2, bar_y = kHeight - 12;  // inside the bar, between its buttons
    EXPECT_FALSE(near(at(*picture, bar_x, bar_y), at(on_screen, bar_x, bar_y), 3)) << "the bar is not in the picture";
    const Rgb background = at(*picture, 10, kHeight / 2);
    bool watermark = false;
    for (int x = kWidth - 160; x < kWidth - 10 && !watermark; ++x)
        for (int y = 8; y < 24 && !watermark; ++y) watermark = !near(at(*picture, x, y), background, 20);
    EXPECT_TRUE(watermark) << "the watermark is in the picture";
    // The picture notes the view it shows.
    auto notes = platform::read_png_notes(files[0].string());
    ASSERT_TRUE(notes);
    ASSERT_TRUE(notes->find(engine::view_note_key));
    EXPECT_EQ(atlas::view_scene(*notes->find(engine::view_note_key)), "male");
}

TEST_F(DrawingOnTheBody, TheCapturePreviewShowsThePictureAndSharesItsFile) {
    run("click DrawToggle\nclick CaptureButton\nframes 3");
    ASSERT_TRUE(obj("PictureHolder").active_self());
    EXPECT_TRUE(fs::exists(dir / "data/fabrica/Screenshot.png"));
    run("click PreviewShare\nframes 1\nclick PreviewCancel\nframes 1");
    ASSERT_EQ(share.shared.size(), 1u);
    EXPECT_EQ(share.shared[0].png, dir / "data/fabrica/Screenshot.png");
    EXPECT_FALSE(obj("PictureHolder").active_self());
}

// Runs the program with its preferences, data and sound client's files in the scratch folder;
// returns its standard error.
std::string fabrica(const std::string& args, const platform_test::ScratchFolder& dir) {
    const std::string err = dir / "stderr.txt";
    const std::string command = "XDG_CONFIG_HOME=" + (dir / "config") + " XDG_DATA_HOME=" + (dir / "data") +
                                " PULSE_RUNTIME_PATH=" + (dir / "pulse") + " " FABRICA_BINARY_DIR "/fabrica " + args +
                                " > " + (dir / "stdout.txt") + " 2> " + err;
    EXPECT_EQ(platform_test::run_program(command, err), 0) << command << "\n" << platform_test::read_file(err);
    return platform_test::read_file(err);
}

// Selection, a hidden group and the zoom; the orbit's own state is checked by the atlas tests
// (a turned camera needs many frames to come to rest, too slow for two instrumented runs).
TEST(OpenPicture, ARunnerScreenshotReopensAsTheSameFrameAtTheSameSize) {
    platform_test::ScratchFolder dir;
    if (!fs::exists(FABRICA_BINARY_DIR "/fabrica")) GTEST_SKIP() << "the program is not built";
    platform_test::write_file(
        dir / "take.txt",
        "frames 3\nclick MaleChoice\nwait 1.5\ntap-object Liver\nframes 20\nclick Hide\nframes 3\n"
        "tap-object Heart\npinch 240 150 40 80 0.2\nframes 25\nscreenshot " +
            (dir / "a.png") + "\n");
    // The smallest screen the interface leaves room on for the model: below it the panels'
    // least size (readable text) would cover most of the picture.
    fabrica("--headless --scene " + kSceneFile + " --size 480x300 --script " + (dir / "take.txt"), dir);
    platform_test::write_file(dir / "open.txt", "frames 25\nscreenshot " + (dir / "b.png") + "\n");
    fabrica("--headless --open " + (dir / "a.png") + " --script " + (dir / "open.txt"), dir);
    auto a = platform::read_png(dir / "a.png"), b = platform::read_png(dir / "b.png");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(b->width, 480);
    EXPECT_EQ(b->height, 300);
    int differ = 0;
    for (size_t i = 0; i < a->rgba.size(); ++i) differ += std::abs(int(a->rgba[i]) - int(b->rgba[i])) > 24;
    EXPECT_LT(differ, 60) << "bytes that differ between the picture and its reopening";
}

TEST(OpenPicture, APictureWithoutAViewOpensTheDefaultSceneWithOneLine) {
    platform_test::ScratchFolder dir;
    if (!fs::exists(FABRICA_BINARY_DIR "/fabrica")) GTEST_SKIP() << "the program is not built";
    engine::Image plain(32, 32, std::vector<uint8_t>(32 * 32 * 4, 255));
    ASSERT_TRUE(platform::write_png(plain, dir / "plain.png"));
    engine::Image damaged = plain;
    damaged.notes = {{engine::view_note_key, "{\"scene\": \"../../etc/passwd\"}"}};
    ASSERT_TRUE(platform::write_png(damaged, dir / "damaged.png"));
    platform_test::write_file(dir / "none.txt", "frames 1\n");
    const std::string a = fabrica("--headless --open " + (dir / "plain.png") + " --script " + (dir / "none.txt"), dir);
    EXPECT_NE(a.find("carries no view; opening the default scene"), std::string::npos) << a;
    const std::string b =
        fabrica("--headless --open " + (dir / "damaged.png") + " --script " + (dir / "none.txt"), dir);
    EXPECT_NE(b.find("opening the default scene"), std::string::npos) << b;
    EXPECT_EQ(std::count(b.begin(), b.end(), '\n'), 1) << b;
}

}  // namespace
