// Timed resumable sequences as C++20 coroutines:
//
//   Sequence Example() { flag = true; co_await wait_seconds(0.5f); flag = false; }
//   start_sequence("Example", Example());
//
// The first step runs at once inside start_sequence; later steps are resumed by the scene's
// frame loop on the main thread. A sequence belongs to the component that started it and ends
// with it, when its object is deactivated, or when stopped by name.
#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace engine {

struct WaitSeconds {
    float seconds;
};
struct WaitEndOfFrame {};
struct WaitNextFrame {};

inline WaitSeconds wait_seconds(float s) { return {s}; }
inline WaitEndOfFrame end_of_frame() { return {}; }
inline WaitNextFrame next_frame() { return {}; }

class Sequence {
public:
    enum class Wake { now, seconds, next_frame, end_of_frame };

    struct promise_type {
        Wake wake = Wake::now;
        float seconds = 0;
        std::exception_ptr error;

        Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always await_transform(WaitSeconds w) {
            wake = Wake::seconds;
            seconds = w.seconds;
            return {};
        }
        std::suspend_always await_transform(WaitEndOfFrame) {
            wake = Wake::end_of_frame;
            return {};
        }
        std::suspend_always await_transform(WaitNextFrame) {
            wake = Wake::next_frame;
            return {};
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : h_(h) {}
    Sequence(Sequence&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    ~Sequence() {
        if (h_) h_.destroy();
    }

    bool done() const { return !h_ || h_.done(); }
    // Runs the next step; returns the error it raised, if any.
    std::exception_ptr resume() {
        h_.promise().error = nullptr;
        h_.resume();
        return h_.promise().error;
    }
    Wake wake() const { return h_.promise().wake; }
    float seconds() const { return h_.promise().seconds; }

private:
    Handle h_;
};

}  // namespace engine
