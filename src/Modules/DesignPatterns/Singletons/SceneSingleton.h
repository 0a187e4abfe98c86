#pragma once
// Singleton base for managers that belong to one scene: found or created like
// SingletonMono, but the scene object goes away with its scene and the next scene's
// Instance() finds or makes a fresh one.
#include "Modules/DesignPatterns/Singletons/FoundOrMadeSingleton.h"

namespace Modules::DesignPatterns::Singletons {

template <class T>
class SceneSingleton : public FoundOrMadeSingleton<T, false> {};

}  // namespace Modules::DesignPatterns::Singletons
