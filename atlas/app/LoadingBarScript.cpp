#include "atlas/app/LoadingBarScript.hpp"

#include <algorithm>
#include <cfenv>
#include <cmath>

#include "engine/context.hpp"
#include "engine/log.hpp"
#include "engine/scene.hpp"

namespace atlas {

float LoadingBarScript::shown_fraction(float progress) { return std::clamp(progress / 0.9f, 0.0f, 1.0f); }

std::string LoadingBarScript::percent_text(float fraction) {
    // nearbyint rounds in the current mode, which is to nearest with ties to even by default.
    const int saved = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const long whole = std::lround(std::nearbyint(double(fraction) * 100.0));
    std::fesetround(saved);
    return std::to_string(whole) + "%";
}

void LoadingBarScript::start() {
    if (auto* r = retry.get()) r->set_active(false);
    start_sequence("LoadingScene", wait_then_load());
}

engine::Sequence LoadingBarScript::wait_then_load() {
    engine::log::info("loading scene up at " + std::to_string(time().unscaled_time) + " s");
    co_await engine::wait_seconds(2);
    change();
}

void LoadingBarScript::change() {
    loadScene = true;
    if (auto* r = retry.get()) r->set_active(false);
    engine::need(sliderBar).game_object().set_active(true);
    engine::need(loadingText).text = "Loading...";
    engine::Context* ctx = scene().context();
    if (!ctx || !ctx->scenes) engine::miss("no scene manager to load with");
    operation_ = ctx->scenes->load_async(LoadingSceneName);
}

void LoadingBarScript::show_progress(float progress) {
    const float f = shown_fraction(progress);
    auto& bar = engine::need(sliderBar);
    // The bar shows f on its own range.
    bar.set_value(bar.min_value + (bar.max_value - bar.min_value) * f);
    engine::need(loadingText).text = percent_text(f);
}

void LoadingBarScript::update() {
    if (!operation_) return;
    if (operation_->failed()) {
        // A failed load leaves this scene on screen: say why, and offer to try again.
        const std::string message = "Could not load \"" + LoadingSceneName + "\": " + operation_->error();
        operation_.reset();
        loadScene = false;
        engine::log::error(message);
        engine::need(loadingText).text = message;
        engine::need(retry).set_active(true);
        return;
    }
    show_progress(operation_->progress());
}

}  // namespace atlas
