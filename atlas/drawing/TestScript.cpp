// The capture preview: a capture of the frame, kept as "Screenshot.png" in the data folder and
// shown in "PictureHolder", from where it is shared or dismissed.
#include <sstream>

#include "atlas/drawing/share_texts.hpp"
#include "atlas/drawing/sharing.hpp"
#include "atlas/scene/names.hpp"
#include "engine/log.hpp"
#include "engine/scene.hpp"
#include "engine/time.hpp"

namespace atlas {

void TestScript::start() { engine::need(pictureHolder).game_object().set_active(false); }

std::string TestScript::capture_file() const { return need_capture(*this).data_folder() + "/Screenshot.png"; }

void TestScript::TakeScreenshot() {
    if (present(names::PictureHolder)) return;
    start_sequence("TakeScreenshot", take());
}

engine::Sequence TestScript::take() {
    engine::log::info("capture asked at " + std::to_string(time().unscaled_time) + " s");
    start_sequence("capture", capture_at_end_of_frame());
    co_await engine::wait_seconds(0.1f);
    engine::log::info("capture asked, 0.1 s later: " + std::to_string(time().unscaled_time) + " s");
}

// The capture service: the frame as it looks at its end, saved over the previous capture, then
// handed to ScreenshotCaptured; a capture that fails hands nothing on and says why in the log.
engine::Sequence TestScript::capture_at_end_of_frame() {
    co_await engine::end_of_frame();
    engine::ScreenCapture& capture = need_capture(*this);
    auto picture = std::make_shared<engine::Image>(capture.capture());
    picture->alpha = false;
    const std::string path = capture_file();
    std::string error;
    if (picture->rgba.empty()) {
        engine::log::error("capture: nothing was drawn to capture");
    } else if (!capture.write_png(*picture, path, &error)) {
        engine::log::error("capture: " + error);
    } else {
        ScreenshotCaptured(std::move(picture));
    }
}

void TestScript::ScreenshotCaptured(std::shared_ptr<const engine::Image> picture) {
    if (!picture) return;
    engine::UIImage& holder = engine::need(pictureHolder);
    holder.picture = std::move(picture);
    holder.game_object().set_active(true);
}

void TestScript::Share() { need_share(*this).share_image(capture_file(), share_texts::preview_text(), ""); }

void TestScript::Cancel() { engine::need(pictureHolder).game_object().set_active(false); }

}  // namespace atlas
