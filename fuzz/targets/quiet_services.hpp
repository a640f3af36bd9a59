// Device services that do nothing and keep nothing, so that a long fuzz run does not grow.
#pragma once

#include <map>
#include <string>

#include "engine/services/services.hpp"

namespace fuzz {

class QuietPreferences : public engine::PreferenceStore {
public:
    std::optional<int> get_int(const std::string& key) const override {
        auto it = values_.find(key);
        // An absent key gives nullopt, which a caller can tell from a stored 0.
        return it == values_.end() ? std::nullopt : std::optional<int>(it->second);
    }
    void set_int(const std::string& key, int value) override {
        // Once 64 keys are held, a new key is dropped silently while a known one still takes its
        // new value, so the map stays bounded however many inputs share the store.
        if (values_.size() < 64 || values_.count(key)) values_[key] = value;
    }

private:
    std::map<std::string, int> values_;
};

class QuietSpeech : public engine::TextToSpeech {
public:
    // Success is reported though nothing will sound, and speaking() stays false even straight
    // after speak().
    bool initialise(const std::string&) override { return true; }
    void speak(const std::string&) override {}
    void stop() override {}
    void shutdown() override {}
    bool speaking() const override { return false; }
};

class QuietCapture : public engine::ScreenCapture {
public:
    // Gives a default-constructed Image, with nothing read from a screen.
    engine::Image capture() override { return {}; }
    // Fails for every picture; the reason is written only when the caller gave a place for it.
    bool write_png(const engine::Image&, const std::string&, std::string* error) override {
        if (error) *error = "no pictures are written while fuzzing";
        return false;
    }
    std::string data_folder() override { return "/nonexistent"; }
};

class QuietShare : public engine::ShareSheet {
public:
    void share_image(const std::string&, const std::string&, const std::string&) override {}
    void share_text(const std::string&, const std::string&) override {}
};

class QuietSystem : public engine::SystemServices {
public:
    void open_url(const std::string&) override {}
    std::vector<std::string> installed_packages() override { return {}; }
    void show_store_page(const std::string&) override {}
    void quit() override {}
};

}  // namespace fuzz
