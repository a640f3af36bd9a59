#include "platform/desktop/desktop_capture.hpp"

#include "platform/desktop/xdg_folders.hpp"
#include "platform/io/png_io.hpp"

namespace platform {

DesktopScreenCapture::DesktopScreenCapture(Grab grab, std::string data_folder)
    : grab_(std::move(grab)), folder_(data_folder.empty() ? data_folder_path() : std::move(data_folder)) {}

bool DesktopScreenCapture::write_png(const engine::Image& image, const std::string& path, std::string* error) {
    return platform::write_png(image, path, error);
}

std::string DesktopScreenCapture::data_folder() {
    // A folder that cannot be made shows up as the failing write that needs it.
    make_folders(folder_);
    return folder_;
}

}  // namespace platform
