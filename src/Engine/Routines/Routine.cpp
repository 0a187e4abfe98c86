#include "Engine/Routines/Routine.h"

#include "Engine/Core/Time.h"

namespace Engine {

using P = Routine::promise_type;

std::suspend_always P::await_transform(WaitForSeconds w) {
    wait = WaitKind::Seconds;
    resumeAt = Time::Now() + w.seconds;
    return {};
}
std::suspend_always P::await_transform(WaitForSecondsRealtime w) {
    wait = WaitKind::RealSeconds;
    resumeAt = Time::UnscaledTime() + w.seconds;
    return {};
}
std::suspend_always P::await_transform(NextFrame) {
    wait = WaitKind::Frame;
    yieldFrame = Time::FrameCount();
    return {};
}
std::suspend_always P::await_transform(WaitUntil w) {
    wait = WaitKind::Until;
    condition = std::move(w.condition);
    return {};
}
std::suspend_always P::await_transform(Routine&& sub) {
    // The sub-routine runs at once up to its first wait, as a started routine would.
    wait = WaitKind::Child;
    child = std::exchange(sub._handle, {});
    return {};
}

void Routine::Destroy() {
    if (!_handle) return;
    // Awaited sub-routines are owned by their parent frame.
    for (Handle h = _handle; h;) {
        Handle next = h.promise().child;
        h.promise().child = {};
        h.destroy();
        h = next;
    }
    _handle = {};
}

// Wait lengths arrive as floats and the clock adds float frame deltas, so 0.3 s at 0.1 s
// frames lands a few 1e-8 short of 0.3f. A microsecond of slack keeps such waits on the
// frame they are meant for.
constexpr double kWaitSlack = 1e-6;

bool Routine::Ready(promise_type& p, double gameTime, double realTime, unsigned long long frame) {
    switch (p.wait) {
        case WaitKind::None:
            return true;
        case WaitKind::Frame:
            return frame > p.yieldFrame;
        case WaitKind::Seconds:
            return gameTime >= p.resumeAt - kWaitSlack;
        case WaitKind::RealSeconds:
            return realTime >= p.resumeAt - kWaitSlack;
        case WaitKind::Until:
            return p.condition && p.condition();
        case WaitKind::Child:
            return false;  // handled by the caller
    }
    return true;
}

bool Routine::Step(double gameTime, double realTime, unsigned long long frame) {
    if (Done()) return false;
    auto& p = _handle.promise();
    if (p.wait == WaitKind::Child) {
        Routine sub(p.child);
        p.child = {};
        bool alive = sub.Step(gameTime, realTime, frame);
        if (alive) {
            p.child = std::exchange(sub._handle, {});
            return true;
        }
        // Sub-routine finished (its handle is destroyed with `sub`): carry on in this frame.
        p.wait = WaitKind::None;
    } else if (!Ready(p, gameTime, realTime, frame)) {
        return true;
    }
    p.wait = WaitKind::None;
    p.condition = nullptr;
    _handle.resume();
    if (p.error) {
        auto e = std::exchange(p.error, nullptr);
        std::rethrow_exception(e);
    }
    // A freshly awaited child runs straight away, up to its own first wait.
    if (!_handle.done() && p.wait == WaitKind::Child) return Step(gameTime, realTime, frame);
    return !_handle.done();
}

}  // namespace Engine
