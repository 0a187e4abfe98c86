/*
 * Samples curves and finds parameters and states by linear search, where the first match wins and
 * -1 means none. Curve keys must be in ascending time order.
 */
#include "Engine/Animation/AnimatorController.h"

namespace Engine {

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0.f;
    if (time <= keys.front().time) return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        const CurveKey& a = keys[i - 1];
        const CurveKey& b = keys[i];
        if (time <= b.time) {
            float span = b.time - a.time;
            // Keys (0, 1) and (0.5, 3) give 2 at time 0.25.
            return span <= 0.f ? b.value : Mathf::LerpUnclamped(a.value, b.value, (time - a.time) / span);
        }
    }
    // Past the last key its value holds.
    return keys.back().value;
}

int AnimatorController::FindParameter(int id) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].id == id) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindState(const std::string& stateName) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

}  // namespace Engine
