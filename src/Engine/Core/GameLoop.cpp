#include "Engine/Core/GameLoop.h"

#include <algorithm>

#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"

namespace Engine {

GameLoop::GameLoop(SceneManager& scenes) : _scenes(scenes) {}

void GameLoop::AddSystem(EngineSystem* system, int order) {
    _systems.push_back({system, order});
    std::stable_sort(_systems.begin(), _systems.end(), [](const Slot& a, const Slot& b) { return a.order < b.order; });
}

void GameLoop::RemoveSystem(EngineSystem* system) {
    std::erase_if(_systems, [system](const Slot& s) { return s.system == system; });
}

void GameLoop::RunFrame(float unscaledDelta) {
    Time::BeginFrame(unscaledDelta);
    _scenes._inFrame = true;
    auto systems = _systems;  // a system may remove itself

    for (auto& s : systems) s.system->OnInput();

    // Fixed steps on the scaled clock; the frame delta is already capped by Time, so a slow
    // frame costs at most maximumDeltaTime / fixedDeltaTime steps.
    _scenes.RunPendingStarts();
    _accumulator += Time::DeltaTime();
    const double fixed = Time::FixedDeltaTime();
    _fixedStepsLastFrame = 0;
    while (fixed > 0 && _accumulator + 1e-9 >= fixed) {
        Time::SetInFixedStep(true);
        _scenes.RunFixedUpdate();
        for (auto& s : systems) s.system->OnFixedStep(static_cast<float>(fixed));
        Time::SetInFixedStep(false);
        _accumulator -= fixed;
        ++_fixedStepsLastFrame;
    }
    if (_accumulator < 0) _accumulator = 0;

    _scenes.RunPendingStarts();
    _scenes.RunUpdate();
    for (auto& s : systems) s.system->OnAfterUpdate(Time::DeltaTime());
    _scenes.Routines().Tick();
    _scenes.RunLateUpdate();
    for (auto& s : systems) s.system->OnAdvance(Time::DeltaTime());
    for (auto& s : systems) s.system->OnRender();

    _scenes._inFrame = false;
    _scenes.EndOfFrame();
    for (auto& s : systems) s.system->OnEndOfFrame();
}

}  // namespace Engine
