// What the engine asks of the device. Each interface has a real implementation in platform/
// and a recording fake in tests/fakes/.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// Integers by key, kept across runs.
class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;
    virtual std::optional<int> get_int(const std::string& key) const = 0;
    virtual void set_int(const std::string& key, int value) = 0;
    int get_int_or(const std::string& key, int fallback) const { return get_int(key).value_or(fallback); }
};

class TextToSpeech {
public:
    virtual ~TextToSpeech() = default;
    // `locale` like "en-US"; returns false when no voice could be set up.
    virtual bool initialise(const std::string& locale) = 0;
    // Queued behind what is being spoken.
    virtual void speak(const std::string& text) = 0;
    virtual void stop() = 0;
    virtual void shutdown() = 0;
    virtual bool speaking() const = 0;
};

// RGBA8 picture, rows from the top.
struct Image {
    Image() = default;
    Image(int w, int h, std::vector<uint8_t> pixels) : width(w), height(h), rgba(std::move(pixels)) {}
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    // False for a picture of the screen, which is opaque: it is saved without an alpha channel.
    bool alpha = true;
    // Notes saved with the picture (PNG text chunks), by key.
    std::vector<std::pair<std::string, std::string>> notes;
};

class ScreenCapture {
public:
    virtual ~ScreenCapture() = default;
    // The picture of the frame as it looks at the end of this frame (or of the last finished
    // one), without alpha, with a note of the view it shows; empty when nothing was drawn.
    virtual Image capture() = 0;
    // Writes a PNG under `path` whole or not at all (an existing file of that name is replaced
    // only by a complete picture); false (and the reason in `error`) when it could not.
    virtual bool write_png(const Image& image, const std::string& path, std::string* error) = 0;
    // The app's persistent data folder (created when missing).
    virtual std::string data_folder() = 0;
};

class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    virtual void share_image(const std::string& png_path, const std::string& text, const std::string& subject) = 0;
    virtual void share_text(const std::string& text, const std::string& subject) = 0;
};

// Links, installed apps, the store page, quitting.
class SystemServices {
public:
    virtual ~SystemServices() = default;
    virtual void open_url(const std::string& url) = 0;
    virtual std::vector<std::string> installed_packages() = 0;
    virtual void show_store_page(const std::string& app_id) = 0;
    virtual void quit() = 0;
};

}  // namespace engine
