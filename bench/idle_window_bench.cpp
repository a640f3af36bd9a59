// An idle window: the atlas in a real window on its default scene, left alone once a click on
// the background has ended the introduction (whose turning camera is meant to redraw). Over five
// seconds after it has settled, it should draw no frame and use under 1% of one core. Needs a
// display; on a machine without one, run it under a virtual one:
//
//   xvfb-run -a -s "-screen 0 1280x720x24" build/release/bench/idle_window_bench
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/support/scene_setup.hpp"
#include "engine/context.hpp"
#include "engine/scene_manager.hpp"
#include "platform/desktop/app_host.hpp"

namespace {

constexpr Uint32 kClickMs = 500, kSettleMs = 2000, kIdleMs = 5000;
// Left of the body, clear of every panel, in window coordinates (from the top left).
constexpr int kClickX = 120, kClickY = 150;

double cpu_seconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

struct Watch {
    platform::AppHost* host = nullptr;
    double cpu_start = 0, cpu_end = 0;
    long frames_start = 0, frames_end = 0;
    int phase = 0;
};

void push_click(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = kClickX;
    e.button.y = kClickY;
    SDL_PushEvent(&e);
}

Uint32 on_timer(Uint32, void* param) {
    auto* w = static_cast<Watch*>(param);
    if (w->phase == 0) {
        // The first touch ends the introduction.
        w->phase = 1;
        push_click(SDL_MOUSEBUTTONDOWN);
        return 100;
    }
    if (w->phase == 1) {
        w->phase = 2;
        push_click(SDL_MOUSEBUTTONUP);
        return kSettleMs;
    }
    if (w->phase == 2) {
        w->phase = 3;
        w->cpu_start = cpu_seconds();
        w->frames_start = w->host->frames_drawn();
        return kIdleMs;
    }
    w->cpu_end = cpu_seconds();
    w->frames_end = w->host->frames_drawn();
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    return 0;
}

void BM_IdleWindow(benchmark::State& state) {
    if (!platform::display_available()) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    for (auto _ : state) {
        bench::SceneContext setup;
        engine::Context& ctx = setup.ctx;
        platform::AppHost host(ctx, false, 1280, 720);
        std::string err;
        if (!host.ready(&err)) {
            state.SkipWithError(err.c_str());
            return;
        }
        engine::SceneManager scenes(ctx);
        scenes.on_scene_ready = [&](engine::Scene& s) { host.prepare(s); };
        if (!scenes.load_now(scenes.path_of(host.default_scene()), &err)) {
            state.SkipWithError(err.c_str());
            return;
        }
        Watch w;
        w.host = &host;
        SDL_TimerID timer = SDL_AddTimer(kClickMs, on_timer, &w);
        host.run_window(scenes);
        SDL_RemoveTimer(timer);
        const double seconds = kIdleMs / 1000.0;
        state.counters["idle_cpu_percent_of_a_core"] = 100.0 * (w.cpu_end - w.cpu_start) / seconds;
        state.counters["idle_frames_drawn"] = double(w.frames_end - w.frames_start);
        std::printf("idle window, %s: %.2f%% of one core over %.0f s (target < 1%%), %ld frames drawn (target 0)\n",
                    host.default_scene().c_str(), 100.0 * (w.cpu_end - w.cpu_start) / seconds, seconds,
                    w.frames_end - w.frames_start);
    }
}
BENCHMARK(BM_IdleWindow)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
