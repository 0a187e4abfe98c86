#pragma once
#include "Engine/Core/Hash.h"

namespace Modules::DesignPatterns::FSMs::Modules {

// Animator parameter ids, turned from names once so states never pass names at run time.
class AnimationParameterData {
public:
    static constexpr int IdleParameterHash = Engine::StringToHash("Idle");
    static constexpr int RunParameterHash = Engine::StringToHash("Run");
    static constexpr int HitParameterHash = Engine::StringToHash("Hit");
    static constexpr int DieParameterHash = Engine::StringToHash("Die");

    AnimationParameterData() = delete;
};

}  // namespace Modules::DesignPatterns::FSMs::Modules
