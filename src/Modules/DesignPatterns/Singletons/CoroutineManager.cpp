/*
 * Passes routines to the component's own scheduler calls; the handle from a start is what a later
 * stop needs.
 */
#include "Modules/DesignPatterns/Singletons/CoroutineManager.h"

namespace Modules::DesignPatterns::Singletons {

Engine::RoutineHandle CoroutineManager::StartManagedCoroutine(Engine::Routine routine) {
    return StartCoroutine(std::move(routine));
}

void CoroutineManager::StopManagedCoroutine(const Engine::RoutineHandle& handle) { StopCoroutine(handle); }

// Parameters are taken by value, so the suspended routine keeps its own copies.
Engine::Routine CoroutineManager::Timer(float seconds, std::function<void(bool)> callback) {
    co_await Engine::WaitForSeconds{seconds};
    if (callback) callback(true);
}

}  // namespace Modules::DesignPatterns::Singletons
