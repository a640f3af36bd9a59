// What the three speech components share: the read-aloud and speak-names toggles, their icon
// tints, and the text-to-speech service they drive. Each kind says where its icons and its text
// come from, and whether its speak-names toggle closes the menus first.
#pragma once

#include <string>

#include "atlas/selection/kmain.hpp"
#include "engine/component.hpp"
#include "engine/services/services.hpp"
#include "engine/ui/widgets.hpp"

namespace atlas {

class SpeechToggles : public engine::Component {
public:
    bool Audio_speak = false;
    bool Audio_objectname = false;
    std::string stringToEdit;
    engine::Color c = engine::Color::white();
    engine::Color colorsel = kHighlight;

    // Creation: both toggles off, the highlight tint, the service set up for US English.
    void start() override;
    // The read-aloud button: hands the description to the service, or stops it.
    void play();
    // The speak-names toggle.
    virtual void play_objectname();
    // Stops whatever is being spoken and speaks `text`.
    void play_obj(std::string text);
    // Stops the speech service.
    void stop();
    void on_application_quit() override;

protected:
    virtual engine::UIImage& read_aloud_icon() const = 0;
    virtual engine::UIImage& speak_names_icon() const = 0;
    virtual std::string text_to_read() const = 0;
    // Steps 2 and 3 of the speak-names toggle: on, or off with the service stopped.
    void toggle_speak_names();
    engine::TextToSpeech& service() const;
};

}  // namespace atlas
