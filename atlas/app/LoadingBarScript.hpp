// The loading scene: after two seconds it loads the scene named in its settings in the
// background and shows the progress on a bar and as a percentage beside it.
#pragma once

#include <memory>
#include <string>

#include "engine/component.hpp"
#include "engine/scene_manager.hpp"
#include "engine/ui/widgets.hpp"

namespace atlas {

class LoadingBarScript : public engine::Component {
public:
    std::string LoadingSceneName;
    engine::Ref<engine::Slider> sliderBar;  // hidden until loading starts
    engine::Ref<engine::Text> loadingText;
    bool loadScene = false;
    // Shown when a load fails, so that the loading scene stays usable (a button bound to change).
    engine::Ref<engine::GameObject> retry;

    void start() override;
    void update() override;
    // Starts loading at once.
    void change();

    // The share of the load shown, from the reported progress (which stops at 0.9 until the
    // new scene takes over): clamp(p / 0.9, 0, 1).
    static float shown_fraction(float progress);
    // A fraction as a whole percentage, halves rounded to even: 0.125 -> "12%".
    static std::string percent_text(float fraction);

private:
    engine::Sequence wait_then_load();
    void show_progress(float progress);
    std::shared_ptr<engine::LoadOperation> operation_;
};

}  // namespace atlas
