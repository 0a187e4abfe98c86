/*
 * Passes one registry through three registration functions, so game runs and content checks know
 * the same types.
 */
#include "App/ContentTypes.h"

#include "App/Showcase/ShowcaseTypes.h"
#include "Engine/Content/EngineTypes.h"
#include "Engine/Content/TypeRegistry.h"
#include "Managers/GameTypes.h"

namespace App {

void RegisterContentTypes(Engine::TypeRegistry& types) {
    Engine::RegisterEngineTypes(types);
    RegisterGameTypes(types);
    RegisterShowcaseTypes(types);
}

}  // namespace App
