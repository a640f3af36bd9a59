// Recording fakes of the device services, for unit tests.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/context.hpp"
#include "engine/registry.hpp"
#include "engine/services/services.hpp"

namespace fakes {

// Reads come from `values`, which a test can fill beforehand without it counting as a write.
// `writes` keeps each call in order: setting one key to 1 and then 2 leaves one value but two
// writes.
class Preferences : public engine::PreferenceStore {
public:
    std::map<std::string, int> values;
    std::vector<std::pair<std::string, int>> writes;
    std::optional<int> get_int(const std::string& key) const override {
        auto it = values.find(key);
        if (it == values.end()) return std::nullopt;
        return it->second;
    }
    void set_int(const std::string& key, int value) override {
        values[key] = value;
        writes.push_back({key, value});
    }
};

class Speech : public engine::TextToSpeech {
public:
    std::vector<std::string> initialised, spoken;
    int stops = 0, shutdowns = 0;
    // Speech never ends by itself here: speak() sets this, and it stays set until stop() is called
    // or the test clears it. shutdown() is only counted and leaves it alone.
    bool busy = false;
    bool initialise(const std::string& locale) override {
        initialised.push_back(locale);
        return true;
    }
    void speak(const std::string& text) override {
        spoken.push_back(text);
        busy = true;
    }
    void stop() override {
        ++stops;
        busy = false;
    }
    void shutdown() override { ++shutdowns; }
    bool speaking() const override { return busy; }
};

// No screen is read and no file is made. capture() hands back the image the test put into `next`,
// and write_png() notes the path and succeeds, so a test must not look for the file on disk.
class Capture : public engine::ScreenCapture {
public:
    engine::Image next;
    std::vector<std::string> written;
    std::string folder = "/tmp/fabrica-test-data";
    engine::Image capture() override { return next; }
    bool write_png(const engine::Image&, const std::string& path, std::string*) override {
        written.push_back(path);
        return true;
    }
    std::string data_folder() override { return folder; }
};

class Share : public engine::ShareSheet {
public:
    struct Shared {
        std::string png, text, subject;
    };
    std::vector<Shared> shared;
    void share_image(const std::string& png, const std::string& text, const std::string& subject) override {
        shared.push_back({png, text, subject});
    }
    void share_text(const std::string& text, const std::string& subject) override {
        // A shared text is stored with an empty `png`, which is how a test tells it from a shared
        // image in the same list.
        shared.push_back({"", text, subject});
    }
};

class System : public engine::SystemServices {
public:
    // `packages` is the input among these lists: the test fills it to say which applications are
    // installed. The other two record what was asked for.
    std::vector<std::string> opened, store_pages, packages;
    int quits = 0;
    void open_url(const std::string& url) override { opened.push_back(url); }
    std::vector<std::string> installed_packages() override { return packages; }
    void show_store_page(const std::string& id) override { store_pages.push_back(id); }
    // Only counts, so the test goes on running after the code has asked to quit.
    void quit() override { ++quits; }
};

// A context wired to all the fakes, with the engine's and the atlas's kinds registered when
// the test links the atlas (see make_context in fake_services.cpp).
struct World {
    Preferences preferences;
    Speech speech;
    Capture capture;
    Share share;
    System system;
    engine::Registry registry;
    // Holds pointers to the members above. A copied World would have a context that still points
    // at the fakes of the first.
    engine::Context context;
    World();
};

}  // namespace fakes
