/*
 * Drives the engine's monkey for a given number of events from a seed and turns the outcome into
 * an exit status. The before_event hook formats a report into one static buffer, and the death
 * hooks, installed before the run, write that buffer to standard error if the process dies.
 * Emptying the buffer after the run keeps a later crash from blaming the last event.
 */
#include "program/monkey_run.hpp"

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <ostream>
#include <streambuf>

#include "atlas/selection/kmain.hpp"
#include "engine/runner/monkey.hpp"
#include "engine/scene.hpp"

#if defined(__SANITIZE_ADDRESS__)
#define FABRICA_HAS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FABRICA_HAS_SANITIZER 1
#endif
#endif
#ifdef FABRICA_HAS_SANITIZER
extern "C" void __sanitizer_set_death_callback(void (*callback)(void));
#endif

namespace program {
namespace {

// What to say should the process die: kept ready, since a dying process may not allocate.
char g_last_event[512];

// Uses just strlen and write(2), which may be called inside a signal handler.
void say_last_event() {
    if (g_last_event[0]) {
        ssize_t ignored = ::write(2, g_last_event, std::strlen(g_last_event));
        (void)ignored;
    }
}

void on_fatal_signal(int sig) {
    // The default action must be back before the raise, so that the same signal ends the process
    // and the parent sees the real cause.
    say_last_event();
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}

// The runner's own lines (refused absurd commands among them) are not the monkey's report.
struct NullBuffer : std::streambuf {
    // Returning the character reports it as taken; EOF would put the stream into a failed state.
    int overflow(int c) override { return c; }
};

// No part list of a selection controller (the one on "Game" and those the view anchors carry)
// may hold a destroyed object.
std::string check_part_lists(engine::Scene& scene) {
    for (auto& o : scene.objects())
        for (auto* k : o->get_components<atlas::kmain>()) {
            // Null references are passed over; the first destroyed part ends the search, and an
            // empty string means the check held.
            const atlas::Parts* lists[] = {&k->Brain,   &k->Group1,  &k->Group2,
                                           &k->Group12, &k->Group22, &k->parentchild};
            for (const atlas::Parts* list : lists)
                for (const auto& ref : *list)
                    if (engine::GameObject* part = ref.get(); part && part->destroyed())
                        return "a part list of kmain on '" + o->name() + "' holds the destroyed object '" +
                               part->name() + "'";
        }
    return "";
}

}  // namespace

int run_monkey(engine::SceneManager& scenes, engine::ScriptRunner& runner, long events, uint64_t seed) {
#ifdef FABRICA_HAS_SANITIZER
    // The sanitizer keeps its own handlers for the memory signals and calls back here; replacing
    // them would lose its report.
    __sanitizer_set_death_callback(say_last_event);
#else
    ::signal(SIGSEGV, on_fatal_signal);
    ::signal(SIGBUS, on_fatal_signal);
    ::signal(SIGFPE, on_fatal_signal);
#endif
    ::signal(SIGABRT, on_fatal_signal);

    NullBuffer null_buffer;
    std::ostream quiet(&null_buffer);
    engine::ScriptRunner own(scenes, quiet);
    own.frame_time = runner.frame_time;
    own.render = runner.render;
    own.screenshot = runner.screenshot;

    engine::Monkey monkey(scenes, own, std::cout, seed);
    monkey.checks.push_back(check_part_lists);
    // The event text is cut at 300 characters so that the replay command after it still fits in
    // the 512 bytes.
    monkey.before_event = [seed](long number, const std::string& line) {
        std::snprintf(
            g_last_event, sizeof g_last_event,
            "monkey: seed %llu: the process died in event %ld (%.300s); replay with --monkey %ld --seed %llu\n",
            static_cast<unsigned long long>(seed), number, line.c_str(), number, static_cast<unsigned long long>(seed));
    };
    bool ok = monkey.run(events);
    g_last_event[0] = 0;
    return ok ? 0 : 1;
}

}  // namespace program
