// The name search's check of one keystroke over a part list of 10,000 names: matching the
// typed beginning against every name and relabelling the suggestion buttons, without drawing.
//
// The scene is built here: "Game" with a selection controller whose part list holds 10,000
// objects named like parts ("Left lateral cuneiform 0412"), and "Search" with the suggestion
// list, its input field and 10,000 suggestion buttons. Names are typed letter by letter, as a
// person types, each keystroke changing the field's text once.
//
// Google Benchmark reports the mean time of typing one whole name; the summary printed at the
// end gives the median time of one keystroke over many names, which is held to 50 µs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "atlas/search/bo.hpp"
#include "atlas/selection/kmain.hpp"
#include "engine/scene.hpp"
#include "engine/ui/widgets.hpp"

using namespace engine;

namespace {

constexpr int kNames = 10000;

std::vector<std::string> part_names() {
    const char* sides[] = {"Left ", "Right ", ""};
    const char* words[] = {"lateral", "medial", "anterior", "posterior", "superior", "inferior", "deep",      "long",
                           "short",   "great",  "lesser",   "common",    "internal", "external", "transverse"};
    const char* things[] = {"cuneiform", "femur",    "tibia", "artery", "vein", "nerve", "muscle", "ligament", "tendon",
                            "rib",       "vertebra", "lobe",  "gyrus",  "duct", "gland", "node",   "bursa"};
    std::mt19937 rng(7);
    std::vector<std::string> out;
    char number[8];
    for (int i = 0; i < kNames; ++i) {
        std::snprintf(number, sizeof number, " %04d", i);
        std::string side = sides[rng() % 3];
        std::string word = words[rng() % 15];
        if (side.empty()) word[0] = char(word[0] - 'a' + 'A');
        out.push_back(side + word + " " + things[rng() % 17] + number);
    }
    return out;
}

struct SearchScene {
    Scene scene;
    atlas::bo* list = nullptr;
    InputField* field = nullptr;
    std::vector<std::string> names = part_names();

    SearchScene() {
        GameObject& game = scene.create("Game");
        auto& controller = game.add_component<atlas::kmain>();
        GameObject& model = scene.create("Organ");
        for (const std::string& n : names) controller.Brain.push_back(scene.create(n, &model).ref());
        GameObject& search = scene.create("Search");
        GameObject& input = scene.create("InputField", &search);
        field = &input.add_component<InputField>();
        list = &search.add_component<atlas::bo>();
        list->mainInputField = Ref<InputField>(std::static_pointer_cast<InputField>(field->shared_from_this()));
        GameObject& content = scene.create("Content", &search);
        for (int i = 0; i < kNames; ++i) {
            GameObject& b = scene.create("Suggestion", &content);
            b.add_component<Button>();
            scene.create("Text", &b).add_component<Text>();
            list->items.push_back(b.ref());
        }
        scene.step(1.0f / 60);  // creation: the list takes the part list and labels the buttons
    }
    // One keystroke: the field's text changes once and the check runs.
    void type(const std::string& text) { field->set_text(text); }
};

SearchScene& shared() {
    static SearchScene s;
    return s;
}

void BM_TypeOneName(benchmark::State& state) {
    SearchScene& s = shared();
    size_t k = 0;
    for (auto _ : state) {
        const std::string& name = s.names[(k++ * 7919) % s.names.size()];
        for (size_t n = 1; n <= name.size(); ++n) s.type(name.substr(0, n));
        state.PauseTiming();
        s.type("");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TypeOneName)->Unit(benchmark::kMicrosecond);

void summary() {
    SearchScene& s = shared();
    using clock = std::chrono::steady_clock;
    std::vector<double> keystrokes;
    for (int k = 0; k < 200; ++k) {
        const std::string& name = s.names[(size_t(k) * 7919) % s.names.size()];
        s.type("");
        for (size_t n = 1; n <= name.size(); ++n) {
            const std::string prefix = name.substr(0, n);
            auto t0 = clock::now();
            s.type(prefix);
            auto t1 = clock::now();
            keystrokes.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        }
    }
    std::sort(keystrokes.begin(), keystrokes.end());
    const double median = keystrokes[keystrokes.size() / 2];
    const double p90 = keystrokes[keystrokes.size() * 9 / 10];
    std::printf(
        "search keystroke over %d names: median %.1f us, 90th percentile %.1f us, %zu keystrokes (goal: "
        "median under 50 us)\n",
        kNames, median, p90, keystrokes.size());
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    summary();
    return 0;
}
