#pragma once
// Singleton base for scene managers that live for the whole run (GameManager, DataManager,
// UIManager, CoroutineManager):
//
//   class GameManager : public SingletonMono<GameManager> {
//   protected:
//       void Awake() override { SingletonMono::Awake(); ... }
//   };
//
// Instance() finds the component in the loaded scene or makes a scene object named after T
// for it; either way it survives scene changes. A second copy that arrives with a later
// scene removes its own scene object when it wakes: the first one always stays.
#include "Modules/DesignPatterns/Singletons/FoundOrMadeSingleton.h"

namespace Modules::DesignPatterns::Singletons {

template <class T>
class SingletonMono : public FoundOrMadeSingleton<T, true> {};

}  // namespace Modules::DesignPatterns::Singletons
