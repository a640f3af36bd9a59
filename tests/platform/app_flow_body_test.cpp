// The help pages, the walking skeleton and the exit panel on the body scene, end to end: the
// real scene file, the headless host's renderer, and the runner's input.
#include <gtest/gtest.h>

#include <sstream>

#include "atlas/kinds.hpp"
#include "atlas/search/search_.hpp"
#include "atlas/selection/kmain.hpp"
#include "atlas/views/ScrollSnapRect.hpp"
#include "engine/registry.hpp"
#include "engine/runner/script_runner.hpp"
#include "engine/scene_manager.hpp"
#include "platform/desktop/app_host.hpp"
#include "platform/io/png_io.hpp"
#include "tests/support/body_session.hpp"
#include "tests/support/fake_services.hpp"
#include "tests/support/scratch_folder.hpp"

namespace {

constexpr int kWidth = 640, kHeight = 360;

class AppFlowOnTheBody : public platform_test::BodySession {
protected:
    void SetUp() override { open(kWidth, kHeight); }
    // Frames without drawing them, to keep the checks quick where no picture is looked at.
    void advance(int frames) {
        for (int i = 0; i < frames; ++i) scene().step(1.0f / 60);
    }
    engine::Image shot() {
        run("screenshot " + (dir / "shot.png"));
        auto img = platform::read_png(dir / "shot.png");
        return img ? *img : engine::Image{};
    }
    // Pixels that differ clearly between two pictures.
    static int changed(const engine::Image& a, const engine::Image& b) {
        int n = 0;
        for (size_t i = 0; i + 3 < a.rgba.size() && i + 3 < b.rgba.size(); i += 4)
            n += std::abs(int(a.rgba[i]) - int(b.rgba[i])) + std::abs(int(a.rgba[i + 1]) - int(b.rgba[i + 1])) > 40;
        return n;
    }
};

TEST_F(AppFlowOnTheBody, TheCameraTurnsUntilTheFirstTouch) {
    run("frames 2");
    engine::Image a = shot();
    advance(30);
    run("frames 1");
    engine::Image b = shot();
    EXPECT_GT(changed(a, b), 200) << "the body turns by itself";
    // The turn it had dies away within a few seconds, as a flick's does.
    run("touch down 0 5 200\ntouch up 0 5 200");
    advance(180);
    run("frames 1");
    engine::Image c = shot();
    advance(30);
    run("frames 1");
    EXPECT_LT(changed(c, shot()), 20) << "and holds still after the first touch";
    EXPECT_EQ(obj("Objectname").get_component<engine::Text>()->text, "Select An Object");
}

TEST_F(AppFlowOnTheBody, HelpPagesSnapPageByPageAndCloseAgain) {
    // Help waits for a choice in the view menu that greets the user.
    run("touch down 0 5 200\ntouch up 0 5 200\nclick HelpButton\nframes 5");
    EXPECT_FALSE(shown("helppanel"));
    run("click MaleChoice\nwait 1.5\nclick HelpButton\nframes 5");
    ASSERT_TRUE(shown("helppanel"));
    // The rest of the screen takes no touches while it is open.
    run("click SearchButton\nframes 30");
    EXPECT_FALSE(obj("Canvas").get_component<atlas::search_>()->clicked);
    auto& pager = *obj("HelpPages").get_component<atlas::ScrollSnapRect>();
    EXPECT_EQ(pager._pageCount, 26);
    // A fast swipe to the left: the next page, titled and marked.
    run("drag 380 240 250 240 0.1");
    advance(60);
    EXPECT_EQ(pager._currentPage, 1);
    EXPECT_EQ(obj("HelpTitle").get_component<engine::Text>()->text, "Turning the body");
    EXPECT_EQ(obj("Mark 2").get_component<engine::UIImage>()->sprite, pager.selectedPage);
    EXPECT_EQ(obj("Mark 1").get_component<engine::UIImage>()->sprite, pager.unselectedPage);
    // A slow short drag comes back to the same page.
    run("drag 320 240 280 240 1");
    advance(60);
    EXPECT_EQ(pager._currentPage, 1);
    for (int i = 0; i < 24; ++i) {
        obj("HelpNext").get_component<engine::Button>()->click();
        advance(2);
    }
    advance(60);
    EXPECT_EQ(pager._currentPage, 25);
    EXPECT_FALSE(shown("HelpNext"));
    EXPECT_EQ(obj("HelpTitle").get_component<engine::Text>()->text, "Leaving");
    run("click HelpClose\nframes 2");
    EXPECT_FALSE(shown("helppanel"));
    EXPECT_FALSE(obj("Game").get_component<atlas::kmain>()->panel_on_screen);
}

TEST_F(AppFlowOnTheBody, TheSkeletonWalksAndRunsAndTheBackKeyReturnsToTheBody) {
    run("touch down 0 5 200\ntouch up 0 5 200\nclick AnimationChoice\nframes 10");
    ASSERT_TRUE(shown("animation_Panel"));
    for (const char* system : {"SKELETON", "Organ", "MUSCLES"}) EXPECT_FALSE(shown(system)) << system;
    engine::GameObject& knee = obj("knee L");
    engine::Vec3 walking = knee.transform().position();
    advance(30);
    EXPECT_GT((knee.transform().position() - walking).length(), 0.05f) << "the legs move";
    engine::Image walk = shot();
    run("click Run");
    advance(18);
    run("frames 1");
    EXPECT_GT(changed(walk, shot()), 200);
    run("key down Escape\nkey up Escape\nkey down Escape\nkey up Escape\nframes 5");
    EXPECT_TRUE(shown("ExitPanel"));
    EXPECT_FALSE(shown("animation_Panel"));
    EXPECT_FALSE(shown("Walking skeleton"));
    for (const char* system : {"SKELETON", "Organ", "MUSCLES", "Game"}) EXPECT_TRUE(shown(system)) << system;
    run("click Cancel\nframes 2");
    EXPECT_FALSE(shown("ExitPanel"));
}

}  // namespace
