#pragma once
// Timed routines: C++20 coroutines owned by a behaviour, resumed by the engine at fixed points
// of the frame. A routine waits in game time, in real time, for the next frame or for the end
// of the frame.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <utility>

namespace hw {

class Engine;

struct Wait {
    enum Kind { None, GameTime, RealTime, NextFrame, EndOfFrame } kind = None;
    double until = 0;         // game or real time at which the wait is over
    double seconds = 0;       // how long it was asked to be
    std::uint64_t frame = 0;  // frame in which the routine suspended
};

// Durations come from 32-bit game values (0.1f is a little above 0.1) and the clocks are sums of
// frame deltas, so neither lands exactly on the other: a timed wait or delayed call of `seconds`
// is over once the clock is within this of its end. Then a wait of N frame-times ends on the Nth
// frame, and never a frame early (the slack is a millionth of the wait).
inline double timedWaitSlack(double seconds) { return 1e-9 + (seconds > 0 ? seconds : -seconds) * 1e-6; }

class Routine {
public:
    struct promise_type {
        Engine* engine = nullptr;
        Wait wait;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }

    Handle release() { return std::exchange(h_, {}); }

private:
    Handle h_;
};

// The awaitables. They read the clock of the engine that runs the routine.
struct WaitAwaiter {
    Wait::Kind kind;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

inline WaitAwaiter waitSeconds(double seconds) { return {Wait::GameTime, seconds}; }
inline WaitAwaiter waitRealSeconds(double seconds) { return {Wait::RealTime, seconds}; }
inline WaitAwaiter nextFrame() { return {Wait::NextFrame, 0}; }
inline WaitAwaiter endOfFrame() { return {Wait::EndOfFrame, 0}; }

}  // namespace hw
