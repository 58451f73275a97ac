#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace engine {

// co_await Wait(seconds) in a routine. A wait of 0 resumes in the next frame.
struct Wait {
    explicit Wait(double seconds) : seconds(seconds) {}
    double seconds;
    bool realTime = false;
};

struct WaitReal : Wait {
    explicit WaitReal(double seconds) : Wait(seconds) { realTime = true; }
};

// A coroutine for Component::Start. It can co_await a Wait, or another routine, which then runs as part of it.
// Parameters must be taken by value, and a capturing lambda must not be a routine: both would dangle after a wait.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    // Runs up to the next wait and returns it, or null at the routine's end.
    const Wait* Resume();

    struct promise_type {
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }
        std::suspend_always await_transform(const Wait& asked) {
            wait = asked;
            return {};
        }
        std::suspend_always await_transform(Routine&& routine) {
            inner = &routine;  // a temporary of the co_await expression, so it lasts until we resume
            return {};
        }

        Wait wait{0};
        Routine* inner = nullptr;
        std::exception_ptr failure;
    };

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

}  // namespace engine
