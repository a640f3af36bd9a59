// The engine's device services in a browser: preferences in localStorage, the picture of the
// last frame, the Web Share API (or a download where the browser cannot share files), links in
// a new tab without a way back to this page, and no quitting.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/services/services.hpp"

namespace platform {

// Integers under "fabrica." + key in the page origin's localStorage; kept across visits.
// A browser that refuses storage (private mode, storage off) keeps them for the visit only.
class WebPreferences : public engine::PreferenceStore {
public:
    std::optional<int> get_int(const std::string& key) const override;
    void set_int(const std::string& key, int value) override;
};

class WebScreenCapture : public engine::ScreenCapture {
public:
    using Grab = std::function<engine::Image()>;
    explicit WebScreenCapture(Grab grab) : grab_(std::move(grab)) {}
    engine::Image capture() override { return grab_ ? grab_() : engine::Image{}; }
    bool write_png(const engine::Image& image, const std::string& path, std::string* error) override;
    // "/data" in the page's memory file system, where shared pictures are written before they
    // are handed to the browser.
    std::string data_folder() override;

private:
    Grab grab_;
};

// navigator.share with the PNG file where the browser can share files, else with the text
// alone, and a download of the PNG where it cannot share at all.
class WebShareSheet : public engine::ShareSheet {
public:
    void share_image(const std::string& png_path, const std::string& text, const std::string& subject) override;
    void share_text(const std::string& text, const std::string& subject) override;
};

class WebSystemServices : public engine::SystemServices {
public:
    explicit WebSystemServices(std::string store_url_pattern = {}) : store_url_pattern_(std::move(store_url_pattern)) {}
    // Only http:, https: and mailto: addresses open, in a new tab with noopener (the new page
    // gets no handle on this one).
    void open_url(const std::string& url) override;
    // A page cannot list the apps of the device.
    std::vector<std::string> installed_packages() override { return {}; }
    void show_store_page(const std::string& app_id) override;
    // A page does not close itself; the request is logged and nothing happens.
    void quit() override;

private:
    std::string store_url_pattern_;
};

// True for the addresses WebSystemServices opens.
bool is_web_link(const std::string& url);

}  // namespace platform
