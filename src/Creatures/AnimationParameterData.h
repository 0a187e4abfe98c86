#pragma once
// The creature animators' parameter ids, turned from names once; the creature states read
// them so a state change costs two writes by id.
#include "Engine/Core/Hash.h"

class AnimationParameterData {
public:
    static constexpr int IdleParameterHash = Engine::StringToHash("Idle");
    static constexpr int RunParameterHash = Engine::StringToHash("Run");

    AnimationParameterData() = delete;
};
