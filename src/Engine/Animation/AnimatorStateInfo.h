#pragma once
// A snapshot of the state an animator is in, as GetCurrentAnimatorStateInfo returns it.
#include <string_view>

#include "Engine/Core/Hash.h"

namespace Engine {

struct AnimatorStateInfo {
    int shortNameHash = 0;
    int tagHash = 0;
    // Passes through the clip: 0.5 is half way through the first pass, 2.25 a quarter into the
    // third (looping states keep counting; a finished one-shot state stays at or above 1).
    float normalizedTime = 0.f;
    float length = 0.f;
    bool loop = false;
    bool valid = false;  // false when the animator has no controller

    bool IsName(std::string_view name) const { return valid && shortNameHash == StringToHash(name); }
    bool IsTag(std::string_view tag) const { return valid && tagHash == StringToHash(tag); }
};

}  // namespace Engine
