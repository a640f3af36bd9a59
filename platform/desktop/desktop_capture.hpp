// The engine's screen capture on a desktop: the frame comes from whoever draws (the renderer
// passes a function that reads its last finished frame back).
#pragma once

#include <functional>

#include "engine/services/services.hpp"

namespace platform {

class DesktopScreenCapture : public engine::ScreenCapture {
public:
    using Grab = std::function<engine::Image()>;
    explicit DesktopScreenCapture(Grab grab = {}, std::string data_folder = {});

    void set_grab(Grab grab) { grab_ = std::move(grab); }
    engine::Image capture() override { return grab_ ? grab_() : engine::Image{}; }
    bool write_png(const engine::Image& image, const std::string& path, std::string* error) override;
    // $XDG_DATA_HOME/fabrica (or ~/.local/share/fabrica) unless another was given; created
    // when missing.
    std::string data_folder() override;

private:
    Grab grab_;
    std::string folder_;
};

}  // namespace platform
