// Start-up: how long the program takes from its start to its first frame on the body scene
// and on the small selection-demo scene, and how much memory each has at its peak after a
// 300-frame orbit drag. The program itself runs headless, in turns on the two scenes, and
// reports when its first frame is done on standard output.
//
// Targets: the body scene's first frame under 300 ms and within 1.5x of the demo's; its peak
// memory at most 40 MiB above the demo's.
//
//   startup_bench [benchmark options]
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/support/scene_setup.hpp"

namespace {

using Clock = std::chrono::steady_clock;

struct Run {
    double first_frame_ms = 0;
    double peak_mib = 0;
    bool ok = false;
};

// Starts the program on `scene` with a script that says when its first frame is done, then
// drags for 300 frames; the time to that line and the child's peak resident memory.
Run run_program(const std::string& scene) {
    const std::string program = bench::build_folder() + "/fabrica";
    const std::string script = "frames 1\necho first-frame\ndrag 500 360 780 360 5\n";
    int to_child[2], from_child[2];
    if (pipe(to_child) != 0 || pipe(from_child) != 0) return {};
    const auto start = Clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        dup2(to_child[0], 0);
        dup2(from_child[1], 1);
        close(to_child[1]);
        close(from_child[0]);
        execl(program.c_str(), program.c_str(), "--headless", "--scene", scene.c_str(), "--script", "-",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    close(to_child[0]);
    close(from_child[1]);
    Run r;
    if (write(to_child[1], script.data(), script.size()) != ssize_t(script.size())) r.ok = false;
    close(to_child[1]);
    std::string out;
    char buf[256];
    for (ssize_t n; (n = read(from_child[0], buf, sizeof buf)) > 0;) {
        out.append(buf, size_t(n));
        if (r.first_frame_ms == 0 && out.find("first-frame") != std::string::npos)
            r.first_frame_ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    close(from_child[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    r.peak_mib = double(usage.ru_maxrss) / 1024.0;
    r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && r.first_frame_ms > 0;
    return r;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void BM_StartToFirstFrame(benchmark::State& state) {
    const std::string& body = bench::kBodyScene;
    const std::string& demo = bench::kDemoScene;
    std::vector<double> body_ms, demo_ms, body_mib, demo_mib;
    for (auto _ : state) {
        // In turns, so that the load of a shared machine falls on both alike.
        for (int i = 0; i < 5; ++i) {
            const Run b = run_program(body), d = run_program(demo);
            if (!b.ok || !d.ok) {
                state.SkipWithError("the program did not run (is it built?)");
                return;
            }
            body_ms.push_back(b.first_frame_ms);
            demo_ms.push_back(d.first_frame_ms);
            body_mib.push_back(b.peak_mib);
            demo_mib.push_back(d.peak_mib);
        }
    }
    const double b = median(body_ms), d = median(demo_ms);
    state.counters["body_first_frame_ms"] = b;
    state.counters["demo_first_frame_ms"] = d;
    state.counters["body_peak_mib"] = median(body_mib);
    state.counters["demo_peak_mib"] = median(demo_mib);
    std::printf(
        "start to first frame: body scene %.0f ms (target < 300 ms), selection demo %.0f ms, %.2fx "
        "(target < 1.5x)\n"
        "peak memory after a 300-frame drag: body scene %.0f MiB, selection demo %.0f MiB, %.0f MiB more "
        "(target <= 40 MiB)\n",
        b, d, b / d, median(body_mib), median(demo_mib), median(body_mib) - median(demo_mib));
}
BENCHMARK(BM_StartToFirstFrame)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
