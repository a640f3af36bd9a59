// Sharing: the picture share of the drawing screen, the capture preview, the recommendation
// text, and the names pictures are saved under.
#include <gtest/gtest.h>

#include "atlas/drawing/share_texts.hpp"
#include "atlas/drawing/sharing.hpp"
#include "engine/ui/widgets.hpp"
#include "tests/support/drawing_fixture.hpp"

namespace {

using drawtest::Fixture;

// The buffer holds four bytes per pixel, so 8 by 4 takes 128 bytes. Casting w first makes the
// whole product size_t rather than int.
engine::Image picture(int w, int h) { return engine::Image(w, h, std::vector<uint8_t>(size_t(w) * h * 4, 200)); }

// Records what the frame looked like when the capture was taken.
class WatchingCapture : public fakes::Capture {
public:
    Fixture* f = nullptr;
    // Both start as true, so the checks for false fail if capture() was not reached.
    bool panel_shown = true, main_shown = true;
    bool fail_writes = false;
    // Samples the panels at the moment of the capture. The drawing panel is back on when frame()
    // returns, so a check made after it could not tell whether the panel was in the picture.
    engine::Image capture() override {
        panel_shown = f->active("drawingpanel");
        main_shown = f->active("Canvas");
        return next;
    }
    // The path and the picture are recorded whatever the outcome, so `written` counts attempts,
    // failed ones included.
    bool write_png(const engine::Image& image, const std::string& path, std::string* error) override {
        written.push_back(path);
        last = image;
        if (fail_writes && error) *error = "no space left on device";
        return !fail_writes;
    }
    engine::Image last;
};

struct ShareFixture : Fixture {
    WatchingCapture capture;
    ShareFixture() {
        capture.f = this;
        capture.next = picture(8, 4);
        capture.folder = "/data";
        world.context.capture = &capture;
        // tm_year counts from 1900 and tm_mon from 0, so month 2 is March and this fixed clock
        // reads 2024-03-05 14:15:02.
        shot().now = [] {
            std::tm t{};
            t.tm_year = 2024 - 1900, t.tm_mon = 2, t.tm_mday = 5, t.tm_hour = 14, t.tm_min = 15, t.tm_sec = 2;
            return t;
        };
    }
    atlas::screenshot& shot() { return *obj("DrawingCanvas").get_component<atlas::screenshot>(); }
    atlas::TestScript& preview() { return *obj("Canvas").get_component<atlas::TestScript>(); }
};

TEST(PictureShare, NamesComeFromTheLocalDateAndTime) {
    std::tm t{};
    t.tm_year = 2024 - 1900, t.tm_mon = 2, t.tm_mday = 5, t.tm_hour = 14, t.tm_min = 15, t.tm_sec = 2;
    EXPECT_EQ(atlas::picture_file_name(t), "2024-03-05-141502.png");
    // Month 11 becomes 12, and the two-digit fields need no padding here, unlike month 3 and day 5
    // above.
    t.tm_year = 1999 - 1900, t.tm_mon = 11, t.tm_mday = 31, t.tm_hour = 23, t.tm_min = 59, t.tm_sec = 59;
    EXPECT_EQ(atlas::picture_file_name(t), "1999-12-31-235959.png");
}

TEST(PictureShare, TheFrameWithoutPanelsIsSavedSentAndThePanelComesBack) {
    ShareFixture f;
    f.drawing().hidek();
    f.shot().shairescren();
    // shairescren() has just switched the panel off; the capture, the write, the sending and the
    // panel's return are done by the time frame() ends.
    EXPECT_FALSE(f.active("drawingpanel")) << "off at once";
    EXPECT_TRUE(f.world.share.shared.empty()) << "not before the end of the frame";
    f.frame();
    EXPECT_FALSE(f.capture.panel_shown);
    EXPECT_FALSE(f.capture.main_shown);
    ASSERT_EQ(f.capture.written, (std::vector<std::string>{"/data/2024-03-05-141502.png"}));
    EXPECT_FALSE(f.capture.last.alpha) << "saved as RGB";
    ASSERT_EQ(f.world.share.shared.size(), 1u);
    EXPECT_EQ(f.world.share.shared[0].png, "/data/2024-03-05-141502.png");
    EXPECT_EQ(f.world.share.shared[0].text, atlas::share_texts::picture_text());
    EXPECT_EQ(f.world.share.shared[0].subject, atlas::share_texts::picture_subject());
    EXPECT_TRUE(f.active("drawingpanel"));
    EXPECT_FALSE(f.active("Canvas")) << "the main interface stays hidden while drawing";
}

TEST(PictureShare, APictureThatCannotBeSavedIsNotSent) {
    for (bool empty : {false, true}) {
        SCOPED_TRACE(empty ? "nothing drawn" : "write failed");
        ShareFixture f;
        // One cause at a time: an empty picture is tried with writes that would succeed, and a
        // failing write with a real picture. Either one must stop the sending.
        f.capture.fail_writes = !empty;
        if (empty) f.capture.next = {};
        f.drawing().hidek();
        f.shot().shairescren();
        f.frame();
        EXPECT_TRUE(f.world.share.shared.empty());
        // The panel's return must not depend on a successful send, or a failed write would leave
        // the drawing screen without it.
        EXPECT_TRUE(f.active("drawingpanel"));
    }
}

TEST(PreviewShare, ACaptureIsShownThenSharedOrDismissedAndRefusedWhileShown) {
    ShareFixture f;
    auto& holder = *f.obj("PictureHolder").get_component<engine::UIImage>();
    EXPECT_FALSE(f.active("PictureHolder")) << "hidden at creation";
    f.preview().TakeScreenshot();
    EXPECT_FALSE(f.active("PictureHolder"));
    f.frame();
    ASSERT_EQ(f.capture.written, (std::vector<std::string>{"/data/Screenshot.png"}));
    EXPECT_TRUE(f.active("PictureHolder"));
    ASSERT_TRUE(holder.picture);
    EXPECT_EQ(holder.picture->width, 8);

    f.preview().TakeScreenshot();
    f.frame();
    // A refused call makes no attempt to write, so the count stays at 1 from the first capture.
    EXPECT_EQ(f.capture.written.size(), 1u) << "refused while the preview is shown";

    f.preview().Share();
    ASSERT_EQ(f.world.share.shared.size(), 1u);
    EXPECT_EQ(f.world.share.shared[0].png, "/data/Screenshot.png");
    EXPECT_EQ(f.world.share.shared[0].text, atlas::share_texts::preview_text());
    // The preview has to be closed before the next capture; while it is shown TakeScreenshot() is
    // refused, and the failing write below would not be reached.
    f.preview().Cancel();
    EXPECT_FALSE(f.active("PictureHolder"));

    // A capture that fails leaves the preview hidden.
    f.capture.fail_writes = true;
    f.preview().TakeScreenshot();
    f.frame();
    EXPECT_FALSE(f.active("PictureHolder"));
}

TEST(TextShare, TheRecommendationGoesOutWithItsSubject) {
    Fixture f;
    auto& text = *f.obj("Canvas").get_component<atlas::ShareAppText>();
    EXPECT_EQ(text.subject, atlas::share_texts::app_subject());
    EXPECT_NE(text.body.find(atlas::share_texts::app_subject()), std::string::npos) << "names the app";
    text.shareText();
    // Both fields are changed between two shares to show that shareText() takes them at the time
    // of the call.
    text.subject = "S";
    text.body = "B";
    text.shareText();
    ASSERT_EQ(f.world.share.shared.size(), 2u);
    EXPECT_EQ(f.world.share.shared[0].png, "");
    EXPECT_EQ(f.world.share.shared[1].text, "B");
    EXPECT_EQ(f.world.share.shared[1].subject, "S");
}

TEST(TextShare, ClickShareHidesItsThreeObjects) {
    Fixture f;
    auto& s = f.obj("Canvas").add_component<atlas::shareiosclick>();
    // The component is added by the test, so its references must be filled in before clickshare()
    // uses them.
    s.g1 = f.obj("SideMenuInOut").ref();
    s.g2 = f.obj("layerSideMenuInOut").ref();
    s.g3 = f.obj("DrawToggle").ref();
    s.clickshare();
    EXPECT_FALSE(f.active("SideMenuInOut"));
    EXPECT_FALSE(f.active("layerSideMenuInOut"));
    EXPECT_FALSE(f.active("DrawToggle"));
}

}  // namespace
