#pragma once
// Routines: C++20 coroutines that wait game seconds, one frame, a condition or another
// routine. A Routine is a value until it is started on a host component (or on the shared
// routine host), which hands back a RoutineHandle that can stop it.
//
//   Engine::Routine Blink(Sprite* s) {
//       while (true) { s->Toggle(); co_await Engine::WaitForSeconds(0.5f); }
//   }
#include <coroutine>
#include <exception>
#include <functional>
#include <stdexcept>
#include <utility>

namespace Engine {

// Raised by operations a routine does not offer (rewinding it, for instance).
class NotSupportedException : public std::logic_error {
public:
    explicit NotSupportedException(const std::string& what) : std::logic_error(what) {}
};

struct WaitForSeconds {
    float seconds;
};  // scaled game time
struct WaitForSecondsRealtime {
    float seconds;
};                    // unscaled time
struct NextFrame {};  // resume in the next frame's routine step
struct WaitUntil {
    std::function<bool()> condition;
};

class Routine {
public:
    enum class WaitKind { None, Frame, Seconds, RealSeconds, Until, Child };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        double resumeAt = 0.0;  // for Seconds / RealSeconds
        unsigned long long yieldFrame = 0;
        std::function<bool()> condition;
        std::coroutine_handle<promise_type> child;  // awaited sub-routine, owned by its Routine below
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always await_transform(WaitForSeconds w);
        std::suspend_always await_transform(WaitForSecondsRealtime w);
        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(WaitUntil w);
        std::suspend_always await_transform(Routine&& sub);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _handle(h) {}
    Routine(Routine&& o) noexcept : _handle(std::exchange(o._handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Destroy();
            _handle = std::exchange(o._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    bool Valid() const { return static_cast<bool>(_handle); }
    bool Done() const { return !_handle || _handle.done(); }
    // Routines run forwards only.
    [[noreturn]] void Reset() { throw NotSupportedException("Specified method is not supported."); }

    // Advances the routine if its wait is over. Returns true while it still has work to do.
    // Errors thrown inside the routine pass on to the caller here.
    bool Step(double gameTime, double realTime, unsigned long long frame);

private:
    friend class RoutineScheduler;
    void Destroy();
    static bool Ready(promise_type& p, double gameTime, double realTime, unsigned long long frame);
    Handle _handle{};
};

}  // namespace Engine
