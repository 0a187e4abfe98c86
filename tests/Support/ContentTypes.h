#pragma once
// The types the shipped content names, as the game's tests link them: the Engine's and the
// game's (the showcase's demo components are the app's, so the showcase scene reports them as
// unknown here; the app tests and the content check cover it).
#include <string>
#include <vector>

#include "Engine/Content/EngineTypes.h"
#include "Engine/Content/TypeRegistry.h"
#include "Managers/GameTypes.h"

namespace TestSupport {

inline const Engine::TypeRegistry& GameContentTypes() {
    static const Engine::TypeRegistry types = [] {
        Engine::TypeRegistry t;
        Engine::RegisterEngineTypes(t);
        RegisterGameTypes(t);
        return t;
    }();
    return types;
}

// A load's errors without the showcase's unknown demo components, which only the app knows.
inline std::vector<std::string> WithoutShowcase(const std::vector<std::string>& errors) {
    std::vector<std::string> out;
    for (const auto& e : errors)
        if (e.find("/scenes/showcase") == std::string::npos) out.push_back(e);
    return out;
}

}  // namespace TestSupport
