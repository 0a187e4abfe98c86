/*
 * Drives one frame of a world by alternating calls into its SceneManager with callbacks on the
 * registered systems. While _running is set, the system list keeps its length: additions wait in
 * _joining and removals only blank their slot, so a loop over _systems stays valid even when a
 * callback adds or removes a system. SettleSystems applies both kinds of change after the flag
 * drops.
 */
#include "Engine/Core/GameLoop.h"

#include <algorithm>
#include <utility>

#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/World.h"

namespace Engine {

GameLoop::GameLoop(World& world) : _world(world) {}

void GameLoop::AddSystem(EngineSystem* system, int order) {
    if (_running) {  // joins after this frame
        _joining.push_back({system, order});
        return;
    }
    _systems.push_back({system, order});
    std::stable_sort(_systems.begin(), _systems.end(), [](const Slot& a, const Slot& b) { return a.order < b.order; });
}

void GameLoop::RemoveSystem(EngineSystem* system) {
    std::erase_if(_joining, [system](const Slot& s) { return s.system == system; });
    for (Slot& s : _systems)
        if (s.system == system) s.system = nullptr;  // a system may remove itself mid-frame
    if (!_running) std::erase_if(_systems, [](const Slot& s) { return !s.system; });
}

template <class F>
void GameLoop::EachSystem(F&& call) {
    for (const Slot& s : _systems)
        if (s.system) call(*s.system);
}

void GameLoop::SettleSystems() {
    std::erase_if(_systems, [](const Slot& s) { return !s.system; });
    // Needs _running to be false already, or AddSystem would put each slot straight back into
    // _joining.
    for (const Slot& s : std::exchange(_joining, {})) AddSystem(s.system, s.order);
}

void GameLoop::RunFrame(float unscaledDelta) {
    World::Scope current(_world);
    SceneManager& scenes = _world.Scenes();
    ClockState& clock = _world.Clock();
    clock.BeginFrame(unscaledDelta);
    scenes._inFrame = true;
    _running = true;

    EachSystem([](EngineSystem& s) { s.OnInput(); });

    // Fixed steps on the scaled clock; the frame delta is already capped by Time, so a slow
    // frame costs at most maximumDeltaTime / fixedDeltaTime steps.
    scenes.RunPendingStarts();
    _accumulator += Time::DeltaTime();
    const double fixed = Time::FixedDeltaTime();
    _fixedStepsLastFrame = 0;
    // The 1e-9 slack lets a step run when rounding leaves the sum a hair short. With fixed at 0.02
    // and 0.05 accumulated, two steps run and about 0.01 carries over. A zero step length skips
    // the loop, which would otherwise never end.
    while (fixed > 0 && _accumulator + 1e-9 >= fixed) {
        clock.inFixedStep = true;
        scenes.RunFixedUpdate();
        EachSystem([fixed](EngineSystem& s) { s.OnFixedStep(static_cast<float>(fixed)); });
        clock.inFixedStep = false;
        _accumulator -= fixed;
        ++_fixedStepsLastFrame;
    }
    // A step taken on the slack can leave a tiny negative remainder.
    if (_accumulator < 0) _accumulator = 0;

    // A second pass, so starts queued during the fixed steps run before Update.
    scenes.RunPendingStarts();
    scenes.RunUpdate();
    const float dt = Time::DeltaTime();
    EachSystem([dt](EngineSystem& s) { s.OnAfterUpdate(dt); });
    scenes.Routines().Tick();
    scenes.RunLateUpdate();
    EachSystem([dt](EngineSystem& s) { s.OnAdvance(dt); });
    EachSystem([](EngineSystem& s) { s.OnRender(); });

    scenes._inFrame = false;
    scenes.EndOfFrame();
    EachSystem([](EngineSystem& s) { s.OnEndOfFrame(); });
    _running = false;
    SettleSystems();
}

}  // namespace Engine
