#pragma once
// A looping shake of a transform: a position shake and a rotation shake about z played together,
// through a fixed list of random points that fade out over the duration and end on the origin.
// Starts paused. Stop and Kill put the transform back exactly where it was at creation.
#include <vector>

#include "Engine/Core/Math.h"
#include "Engine/Tween/TweenCore.h"

namespace Engine {

class Transform;

struct ShakeSettings {
    float duration = 0.5f;
    float strength = 0.1f;         // world units of the position shake
    int vibrato = 10;              // shakes per second
    float randomness = 90.f;       // degrees each new direction may stray from the opposite of the last
    float rotationStrength = 5.f;  // degrees about z
    bool fadeOut = true;
    bool loop = true;
};

class ShakeTween : public TweenCore {
public:
    ShakeTween(Transform* target, const ShakeSettings& settings);

    void Advance(float dt) override;
    void Play() { playing = !finished; }
    void Pause() { playing = false; }
    void Stop();
    void Kill();

    Vector3 OriginPosition() const { return _originPosition; }
    Quaternion OriginRotation() const { return _originRotation; }

private:
    void ApplyAt(float seconds);
    void RestoreOrigin();

    Transform* _target;
    ShakeSettings _settings;
    Vector3 _originPosition;
    Quaternion _originRotation;
    std::vector<Vector2> _points;  // position offsets at the end of each segment; the last is zero
    std::vector<float> _angles;    // rotation offsets in degrees, same timing
    float _elapsed = 0.f;
};

}  // namespace Engine
