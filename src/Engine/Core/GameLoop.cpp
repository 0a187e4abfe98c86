#include "Engine/Core/GameLoop.h"

#include <algorithm>

#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/World.h"

namespace Engine {

GameLoop::GameLoop(World& world) : _world(world) {}

void GameLoop::AddSystem(EngineSystem* system, int order) {
    _systems.push_back({system, order});
    std::stable_sort(_systems.begin(), _systems.end(), [](const Slot& a, const Slot& b) { return a.order < b.order; });
}

void GameLoop::RemoveSystem(EngineSystem* system) {
    std::erase_if(_systems, [system](const Slot& s) { return s.system == system; });
}

void GameLoop::RunFrame(float unscaledDelta) {
    World::Scope current(_world);
    SceneManager& scenes = _world.Scenes();
    ClockState& clock = _world.Clock();
    clock.BeginFrame(unscaledDelta);
    scenes._inFrame = true;
    auto systems = _systems;  // a system may remove itself

    for (auto& s : systems) s.system->OnInput();

    // Fixed steps on the scaled clock; the frame delta is already capped by Time, so a slow
    // frame costs at most maximumDeltaTime / fixedDeltaTime steps.
    scenes.RunPendingStarts();
    _accumulator += Time::DeltaTime();
    const double fixed = Time::FixedDeltaTime();
    _fixedStepsLastFrame = 0;
    while (fixed > 0 && _accumulator + 1e-9 >= fixed) {
        clock.inFixedStep = true;
        scenes.RunFixedUpdate();
        for (auto& s : systems) s.system->OnFixedStep(static_cast<float>(fixed));
        clock.inFixedStep = false;
        _accumulator -= fixed;
        ++_fixedStepsLastFrame;
    }
    if (_accumulator < 0) _accumulator = 0;

    scenes.RunPendingStarts();
    scenes.RunUpdate();
    for (auto& s : systems) s.system->OnAfterUpdate(Time::DeltaTime());
    scenes.Routines().Tick();
    scenes.RunLateUpdate();
    for (auto& s : systems) s.system->OnAdvance(Time::DeltaTime());
    for (auto& s : systems) s.system->OnRender();

    scenes._inFrame = false;
    scenes.EndOfFrame();
    for (auto& s : systems) s.system->OnEndOfFrame();
}

}  // namespace Engine
