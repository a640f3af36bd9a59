// Sending the picture on screen and recommending the app: the picture share of the drawing
// screen (screenshot), the capture preview with its share and cancel buttons (TestScript), the
// recommendation text (ShareAppText) and a helper that hides interface objects before a
// capture (shareiosclick). The texts are settings of the build (share_texts.hpp).
#pragma once

#include <ctime>
#include <functional>
#include <memory>
#include <string>

#include "engine/component.hpp"
#include "engine/services/services.hpp"
#include "engine/ui/widgets.hpp"

namespace engine {
struct Context;
}

namespace atlas {

class screenshot : public engine::Component {
public:
    engine::Ref<engine::GameObject> mainpanel;
    engine::Ref<engine::GameObject> droingpanel;
    // The local time a capture is named after; the wall clock unless a test sets another.
    std::function<std::tm()> now;

    void shairescren();

private:
    engine::Sequence share_picture();
};

// "yyyy-MM-dd-HHmmss.png" of a local time.
std::string picture_file_name(const std::tm& local);

class TestScript : public engine::Component {
public:
    engine::Ref<engine::UIImage> pictureHolder;

    void start() override;
    void TakeScreenshot();
    void ScreenshotCaptured(std::shared_ptr<const engine::Image> picture);
    void Share();
    void Cancel();

    // Where the capture service keeps its one picture.
    std::string capture_file() const;

private:
    engine::Sequence take();
    engine::Sequence capture_at_end_of_frame();
};

class ShareAppText : public engine::Component {
public:
    ShareAppText();
    std::string subject;
    std::string body;

    void shareText();
};

class shareiosclick : public engine::Component {
public:
    engine::Ref<engine::GameObject> g1, g2, g3;

    void clickshare();
};

// The device services a share needs; end the handler when the device has none.
engine::ScreenCapture& need_capture(const engine::Component& c);
engine::ShareSheet& need_share(const engine::Component& c);

}  // namespace atlas
