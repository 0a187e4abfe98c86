#pragma once
// The shared routine host. Plain modules have no component of their own to run routines
// on, so they start them here and keep the handle to stop them:
//
//   _slowDown = CoroutineManager::Instance()->StartManagedCoroutine(SlowDown());
#include <functional>

#include "Engine/Routines/Routine.h"
#include "Engine/Routines/RoutineScheduler.h"
#include "Modules/DesignPatterns/Singletons/SingletonMono.h"

namespace Modules::DesignPatterns::Singletons {

class CoroutineManager : public SingletonMono<CoroutineManager> {
public:
    Engine::RoutineHandle StartManagedCoroutine(Engine::Routine routine);
    void StopManagedCoroutine(const Engine::RoutineHandle& handle);

    // Waits `seconds` of game time, then calls `callback(true)` if one was given.
    static Engine::Routine Timer(float seconds, std::function<void(bool)> callback);
};

}  // namespace Modules::DesignPatterns::Singletons
