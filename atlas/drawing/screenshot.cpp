// The picture share of the drawing screen: the panels go, the frame is captured at its end and
// saved under the date and time, the send action gets it, the drawing panel comes back.
#include <cstdio>

#include "atlas/drawing/share_texts.hpp"
#include "atlas/drawing/sharing.hpp"
#include "engine/context.hpp"
#include "engine/log.hpp"
#include "engine/scene.hpp"

namespace atlas {

namespace {

std::tm local_now() {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return local;
}

}  // namespace

engine::ScreenCapture& need_capture(const engine::Component& c) {
    engine::Context* ctx = c.scene().context();
    if (!ctx || !ctx->capture) engine::miss("no screen capture on this device");
    return *ctx->capture;
}

engine::ShareSheet& need_share(const engine::Component& c) {
    engine::Context* ctx = c.scene().context();
    if (!ctx || !ctx->share) engine::miss("no share service on this device");
    return *ctx->share;
}

std::string picture_file_name(const std::tm& t) {
    char name[64];
    std::snprintf(name, sizeof name, "%04d-%02d-%02d-%02d%02d%02d.png", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                  t.tm_hour, t.tm_min, t.tm_sec);
    return name;
}

void screenshot::shairescren() { start_sequence("shairescren", share_picture()); }

engine::Sequence screenshot::share_picture() {
    engine::need(droingpanel).set_active(false);
    engine::need(mainpanel).set_active(false);
    co_await engine::end_of_frame();

    engine::ScreenCapture& capture = need_capture(*this);
    engine::Image picture = capture.capture();
    picture.alpha = false;
    const std::string path = capture.data_folder() + "/" + picture_file_name(now ? now() : local_now());
    std::string error;
    // Only a picture that was saved whole is handed on.
    if (picture.rgba.empty()) {
        engine::log::error("picture share: nothing was drawn to capture");
    } else if (!capture.write_png(picture, path, &error)) {
        engine::log::error("picture share: " + error);
    } else {
        need_share(*this).share_image(path, share_texts::picture_text(), share_texts::picture_subject());
    }
    // The drawing panel comes back whatever happened, or the drawing screen would be stuck.
    engine::need(droingpanel).set_active(true);
}

}  // namespace atlas
