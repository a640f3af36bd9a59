// Lets go of something large (a parsed scene file, say) on a thread of its own, so that the
// thread dropping it does not wait while its memory is freed. Where there are no threads (the
// single-threaded browser build), or none can be had, it goes at once.
#pragma once

#include <memory>
#include <system_error>
#include <thread>
#include <utility>

namespace engine {

class BackgroundRelease {
public:
    BackgroundRelease() = default;
    BackgroundRelease(const BackgroundRelease&) = delete;
    BackgroundRelease& operator=(const BackgroundRelease&) = delete;
    ~BackgroundRelease() { wait(); }

    template <class T>
    void release(std::unique_ptr<T> p) {
        wait();
#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
        try {
            worker_ = std::thread([q = std::move(p)]() mutable { q.reset(); });
            return;
        } catch (const std::system_error&) {}
#endif
        p.reset();
    }
    // Until what was last given has gone.
    void wait() {
        if (worker_.joinable()) worker_.join();
    }

private:
    std::thread worker_;
};

}  // namespace engine
