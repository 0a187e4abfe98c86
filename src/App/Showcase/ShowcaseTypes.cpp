// The demo components the showcase scene names.
#include "App/Showcase/ShowcaseTypes.h"

#include "App/Showcase/ShowcaseAnimatorBool.h"
#include "App/Showcase/ShowcaseBurstButton.h"
#include "App/Showcase/ShowcaseShake.h"
#include "App/Showcase/ShowcaseTweenLoop.h"
#include "App/Showcase/ShowcaseWalker.h"
#include "Engine/Content/TypeRegistry.h"

namespace App {

// The ShowcaseWalker registered here is the one from its own header, with reflected fields, not
// the class of the same name local to ShowcaseScene.cpp, which is added to its hero directly in
// code.
void RegisterShowcaseTypes(Engine::TypeRegistry& types) {
    types.AddComponent<ShowcaseWalker>();
    types.AddComponent<ShowcaseTweenLoop>();
    types.AddComponent<ShowcaseShake>();
    types.AddComponent<ShowcaseBurstButton>();
    types.AddComponent<ShowcaseAnimatorBool>();
}

}  // namespace App
