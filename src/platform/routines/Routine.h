#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

// Timed routines are C++20 coroutines returning Routine and owned by a component:
//
//     Routine Blink() {
//         co_await WaitSeconds(0.5f);   // game time: slowed by slow motion, stopped at 0
//         co_await NextFrame();
//     }
//     StartRoutine(Blink());
//
// A routine runs at once until its first wait. Write routines as member functions or free
// functions taking their arguments by value: a lambda's captures die with the lambda object.

using RoutineHandle = std::uint64_t;  // 0 means none

struct RoutineWait {
    enum class Kind { none, next_frame, end_of_frame, game_time, real_time, play_time, until };
    Kind kind = Kind::none;
    double wakeAt = 0;  // for game_time / real_time / play_time, in seconds of that clock
    std::function<bool()> condition;  // for until
    std::uint64_t setInPass = 0;      // scheduler pass in which the wait began
    int setInFrame = 0;
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    // Hands the coroutine frame over to the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

// Marks the current wait of the routine being suspended; the scheduler fills in when.
void BeginRoutineWait(RoutineWait& wait, RoutineWait::Kind kind);

struct RoutineAwaiter {
    explicit RoutineAwaiter(RoutineWait::Kind k, double s = 0, std::function<bool()> c = {})
        : kind(k), seconds(s), condition(std::move(c)) {}
    RoutineWait::Kind kind;
    double seconds = 0;
    std::function<bool()> condition;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle);
    void await_resume() const noexcept {}
};

// Resumes on the next frame, after Update.
inline RoutineAwaiter NextFrame() { return RoutineAwaiter(RoutineWait::Kind::next_frame); }
// Resumes after the frame has been drawn.
inline RoutineAwaiter EndOfFrame() { return RoutineAwaiter(RoutineWait::Kind::end_of_frame); }
// Resumes once `seconds` of scaled game time have passed (never while the time scale is 0).
inline RoutineAwaiter WaitSeconds(float seconds) {
    return RoutineAwaiter(RoutineWait::Kind::game_time, seconds);
}
// Resumes once `seconds` of real time have passed, whatever the time scale.
inline RoutineAwaiter WaitSecondsRealtime(float seconds) {
    return RoutineAwaiter(RoutineWait::Kind::real_time, seconds);
}
// Resumes once `seconds` of play time have passed: unscaled, but not while paused.
inline RoutineAwaiter WaitSecondsPlaying(float seconds) {
    return RoutineAwaiter(RoutineWait::Kind::play_time, seconds);
}
// Resumes on the first frame (after Update) on which `condition` is true.
inline RoutineAwaiter WaitUntil(std::function<bool()> condition) {
    return RoutineAwaiter(RoutineWait::Kind::until, 0, std::move(condition));
}
