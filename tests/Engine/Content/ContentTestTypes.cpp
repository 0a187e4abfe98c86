/*
 * Builds the registry once, on the first call, with the Engine's types registered before the test
 * types; later calls return the same object.
 */
#include "ContentTestTypes.h"

#include "Engine/Content/EngineTypes.h"
#include "Engine/Content/TypeRegistry.h"

const Engine::TypeRegistry& ContentTestTypes() {
    static const Engine::TypeRegistry types = [] {
        Engine::TypeRegistry t;
        Engine::RegisterEngineTypes(t);
        t.AddComponent<ContentTestMover>();
        t.AddComponent<ContentTestPartner>();
        t.AddDataAsset<ContentTestDataSO>();
        t.AddDataAsset<ContentTestOtherSO>();
        return t;
    }();
    return types;
}
