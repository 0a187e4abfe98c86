#pragma once
// The game clock. Scaled time drives everything that is timed; a time scale of 0 stops it.
// The frame loop owns the clock; everything else only reads it.
namespace Engine {

struct ClockState {
    double time = 0.0, unscaledTime = 0.0;
    float deltaTime = 0.f, unscaledDeltaTime = 0.f;
    float fixedDeltaTime = 0.02f, timeScale = 1.f, maximumDeltaTime = 0.25f;
    unsigned long long frameCount = 0;
    bool inFixedStep = false;
};

class Time {
public:
    static double Now() { return s.time; }  // scaled seconds since start
    static float DeltaTime() { return s.inFixedStep ? s.fixedDeltaTime : s.deltaTime; }
    static float FixedDeltaTime() { return s.fixedDeltaTime; }
    static double UnscaledTime() { return s.unscaledTime; }
    static float UnscaledDeltaTime() { return s.unscaledDeltaTime; }
    static float TimeScale() { return s.timeScale; }
    static void SetTimeScale(float scale) { s.timeScale = scale < 0.f ? 0.f : scale; }
    static unsigned long long FrameCount() { return s.frameCount; }
    static bool InFixedTimeStep() { return s.inFixedStep; }
    // Largest scaled frame delta the loop accepts, so one slow frame cannot spiral.
    static float MaximumDeltaTime() { return s.maximumDeltaTime; }

    // For the frame loop and for tests that drive frames by hand.
    static void Reset();
    static void BeginFrame(float unscaledDelta);
    static void SetInFixedStep(bool v) { s.inFixedStep = v; }
    static void SetFixedDeltaTime(float v) { s.fixedDeltaTime = v; }
    static void SetMaximumDeltaTime(float v) { s.maximumDeltaTime = v; }

private:
    static inline ClockState s{};
};

}  // namespace Engine
