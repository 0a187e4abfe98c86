#pragma once
// The game clock. Scaled time drives everything that is timed; a time scale of 0 stops it.
// Each world has its own clock, which its frame loop advances; Time reads the clock of the
// world that is current (see World), and everything but the loop only reads it.
namespace Engine {

struct ClockState {
    double time = 0.0, unscaledTime = 0.0;
    float deltaTime = 0.f, unscaledDeltaTime = 0.f;
    float fixedDeltaTime = 0.02f, timeScale = 1.f, maximumDeltaTime = 0.25f;
    unsigned long long frameCount = 0;
    bool inFixedStep = false;

    // Starts a frame that lasted `unscaledDelta` real seconds; the scaled delta is capped.
    void BeginFrame(float unscaledDelta);
};

class Time {
public:
    static double Now();  // scaled seconds since start
    static float DeltaTime();
    static float FixedDeltaTime();
    static double UnscaledTime();
    static float UnscaledDeltaTime();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static unsigned long long FrameCount();
    static bool InFixedTimeStep();
    // Largest scaled frame delta the loop accepts, so one slow frame cannot spiral.
    static float MaximumDeltaTime();

    // For tests that drive frames by hand.
    static void SetFixedDeltaTime(float v);
    static void SetMaximumDeltaTime(float v);
};

}  // namespace Engine
