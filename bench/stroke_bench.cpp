// A 1,000-point stroke drawn into the after-render batch, as drawing mode does every frame: the
// time per draw, and the heap allocations per frame once the batch has seen the stroke once
// (the "allocations" counter, which must stay 0).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>

#include "atlas/drawing/Line.hpp"
#include "engine/batch.hpp"

namespace {

std::atomic<long> g_allocations{0};

}  // namespace

// Counting replacements of the global allocation functions.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

static void BM_DrawThousandPointStroke(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    atlas::Line line({1, 0.5f, 0, 1}, size, {100, 100});
    for (int i = 1; i < 1000; ++i) line.AddPoint({100 + i * 0.9f, 360 + 200 * std::sin(i * 0.01f)});
    engine::MaterialPtr material;
    atlas::Line::AssignLineMaterial(material);
    engine::BatchRecorder batch;
    auto frame = [&] {
        batch.clear();
        batch.set_material(material);
        line.Draw(batch);
        batch.set_material(nullptr);
    };
    frame();  // the first frame sizes the batch
    long allocations = 0, frames = 0;
    for (auto _ : state) {
        const long before = g_allocations.load(std::memory_order_relaxed);
        frame();
        allocations += g_allocations.load(std::memory_order_relaxed) - before;
        ++frames;
        benchmark::DoNotOptimize(batch.vertices().data());
    }
    state.counters["allocations"] = benchmark::Counter(double(allocations) / double(frames));
    state.counters["vertices"] = double(batch.vertices().size());
}
BENCHMARK(BM_DrawThousandPointStroke)->Arg(5)->Arg(15)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
