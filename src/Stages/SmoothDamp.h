#pragma once
// Critically damped spring toward a target, the way engines' SmoothDamp works: the caller keeps
// the velocity between frames; no speed limit. Landing past the target snaps onto it.
#include <algorithm>

#include "Engine/Core/Math.h"

inline Engine::Vector3 SmoothDamp(Engine::Vector3 current, Engine::Vector3 target, Engine::Vector3& velocity,
                                  float smoothTime, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    const Engine::Vector3 change = current - target;
    const Engine::Vector3 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * decay;
    Engine::Vector3 output = target + (change + temp) * decay;

    const Engine::Vector3 toTarget = target - current;
    const Engine::Vector3 beyond = output - target;
    if (toTarget.x * beyond.x + toTarget.y * beyond.y + toTarget.z * beyond.z > 0.f) {
        output = target;
        velocity = Engine::Vector3::Zero();
    }
    return output;
}

// The same spring on one number (the camera's size).
inline float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    Engine::Vector3 v{velocity, 0.f, 0.f};
    const float out = SmoothDamp(Engine::Vector3{current, 0.f, 0.f}, Engine::Vector3{target, 0.f, 0.f}, v, smoothTime,
                                 deltaTime)
                          .x;
    velocity = v.x;
    return out;
}
