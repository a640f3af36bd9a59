// The headless host: the runner draws through it and its screenshots are the frames a window
// would show.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/io/png_io.hpp"
#include "tests/support/headless_session.hpp"

namespace {

const char* kScene = R"({
  "assets": { "materials": { "red": { "color": [0.9, 0.1, 0.1, 1] } } },
  "objects": [
    { "name": "Camera", "position": [0, 0, -10],
      "components": [ { "kind": "Camera", "orthographic_size": 2, "background": [0, 0, 1, 1] } ] },
    { "name": "Cube", "components": [ { "kind": "Renderer", "mesh": "builtin:cube", "material": "red" } ] }
  ]
})";

class HeadlessHost : public platform_test::HeadlessSession {
protected:
    // The scene file and its content root have to exist before start() opens them. No host is made
    // here, because each test picks its own screen size.
    void SetUp() override {
        engine::register_engine_kinds(registry);
        ctx.content_roots = {dir.path()};
        std::filesystem::create_directories(dir / "scenes");
        platform_test::write_file(dir / "scenes/tiny.json", kScene);
    }

    // Makes the host and loads the tiny scene; skips when no GL context can be made.
    void start(int w, int h) { open_scene(w, h, dir / "scenes/tiny.json"); }
};

TEST_F(HeadlessHost, AScreenshotIsAPngOfTheFrameAtTheGivenSize) {
    start(120, 80);
    // The second argument is the line number the runner gives in its error messages.
    runner->run_line("frames 2", 1);
    runner->run_line("screenshot " + (dir / "shot.png"), 2);
    EXPECT_NE(out.str().find("screenshot " + (dir / "shot.png")), std::string::npos) << out.str();
    std::string error;
    auto png = platform::read_png(dir / "shot.png", &error);
    ASSERT_TRUE(png) << error;
    EXPECT_EQ(png->width, 120);
    EXPECT_EQ(png->height, 80);
    // Four bytes to a pixel, rows of 120: the pixel (60, 40) begins at byte (40 * 120 + 60) * 4 =
    // 19440.
    auto at = [&](int x, int y) { return &png->rgba[(size_t(y) * 120 + x) * 4]; };  // rows from the top
    EXPECT_GT(at(60, 40)[0], 100);                                                  // the red cube in the middle
    EXPECT_EQ(at(2, 2)[2], 255);                                                    // blue background in a corner
    EXPECT_EQ(at(2, 2)[3], 255);                                                    // opaque
    // The capture service sees the same picture.
    ASSERT_NE(ctx.capture, nullptr);
    engine::Image captured = ctx.capture->capture();
    // PNG loses nothing, so the bytes can be compared exactly; this also fails if the two differ
    // in row order.
    EXPECT_EQ(captured.rgba, png->rgba);
}

// The folder is missing, so the write fails. The line number 7 matches no real count of lines,
// which shows that the message repeats the number it was given.
TEST_F(HeadlessHost, AScreenshotThatCannotBeWrittenSaysWhy) {
    start(64, 48);
    runner->run_line("frames 1", 1);
    runner->run_line("screenshot " + (dir / "no/such/folder/shot.png"), 7);
    EXPECT_NE(out.str().find("error: line 7"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("no/such/folder/shot.png"), std::string::npos) << out.str();
}

TEST_F(HeadlessHost, TheServicesOfTheDeviceAreWiredIntoTheContext) {
    start(64, 48);
    EXPECT_NE(ctx.preferences, nullptr);
    EXPECT_NE(ctx.speech, nullptr);
    EXPECT_NE(ctx.capture, nullptr);
    EXPECT_NE(ctx.share, nullptr);
    EXPECT_NE(ctx.system, nullptr);
    EXPECT_EQ(ctx.capture->data_folder(), dir / "data/fabrica");
    EXPECT_EQ(scenes->current()->screen_width(), 64);
    EXPECT_EQ(scenes->current()->screen_height(), 48);
    // The context outlives the host, so the host has to clear its pointers on the way out.
    host.reset();
    EXPECT_EQ(ctx.preferences, nullptr) << "a host that is gone leaves no dangling services";
}

// The same host answers differently once male.json appears, so the answer is looked up at each
// call and not kept from the start.
TEST_F(HeadlessHost, TheDefaultSceneIsTheBodyOnceItExists) {
    start(64, 48);
    EXPECT_EQ(host->default_scene(), "selection-demo");
    platform_test::write_file(dir / "scenes/male.json", kScene);
    EXPECT_EQ(host->default_scene(), "male");
}

// The tour is a script in the runner's own language, run here as a user's script would be. A
// result of 0 means it ran without errors, and the output has to name the full path of the
// picture.
TEST_F(HeadlessHost, TheTourTakesAPictureIntoTheDataFolderAndSaysWhere) {
    start(96, 64);
    std::istringstream tour(host->tour_script());
    EXPECT_EQ(runner->run(tour), 0) << out.str();
    const std::string shot = dir / "data/fabrica/tour.png";
    EXPECT_TRUE(std::filesystem::exists(shot));
    EXPECT_NE(out.str().find(shot), std::string::npos) << out.str();
}

}  // namespace
