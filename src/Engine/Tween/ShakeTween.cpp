/*
 * Shakes a transform by walking a list of offsets drawn once at construction, so each loop repeats
 * the same path. Every step writes origin plus offset rather than adding to the current pose, so
 * nothing drifts, but other changes to the local position or rotation are overwritten while it
 * plays. Both lists have one entry per segment and end on zero, which makes the loop seam
 * continuous.
 */
#include "Engine/Tween/ShakeTween.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Transform.h"

namespace Engine {

ShakeTween::ShakeTween(Transform* target, const ShakeSettings& settings) : _target(target), _settings(settings) {
    owner = target->GameObject()->AliveToken();
    hasOwner = true;
    this->target = target;
    playing = false;
    // Keeps the later divisions and fmod away from a zero or negative duration.
    _settings.duration = std::max(_settings.duration, 0.01f);
    _originPosition = target->LocalPosition();
    _originRotation = target->LocalRotation();

    // With vibrato 10 and duration 0.5 this gives 5 segments of 0.1 s: four random points, then
    // the zero one.
    const int segments = std::max(
        2, static_cast<int>(std::lround(static_cast<float>(std::max(1, _settings.vibrato)) * _settings.duration)));
    float moveAngle = Random::Range(0.f, 360.f);
    float turnAngle = Random::Range(0.f, 360.f);
    for (int i = 0; i < segments - 1; ++i) {
        // For 5 segments the fade runs 1, 0.8, 0.6, 0.4 before the final zero.
        float fade = _settings.fadeOut ? 1.f - static_cast<float>(i) / static_cast<float>(segments) : 1.f;
        if (i > 0) {
            // Swing back roughly the way we came, strayed by up to `randomness` degrees.
            moveAngle += 180.f + Random::Range(-_settings.randomness, _settings.randomness);
            turnAngle += 180.f + Random::Range(-_settings.randomness, _settings.randomness);
        }
        float r = moveAngle * Mathf::Deg2Rad;
        _points.push_back(Vector2{std::cos(r), std::sin(r)} * (_settings.strength * fade));
        _angles.push_back(std::cos(turnAngle * Mathf::Deg2Rad) * _settings.rotationStrength * fade);
    }
    _points.push_back({});
    _angles.push_back(0.f);
}

void ShakeTween::Advance(float dt) {
    _elapsed += dt;
    if (_elapsed >= _settings.duration) {
        if (!_settings.loop) {
            RestoreOrigin();
            finished = true;
            return;
        }
        _elapsed = std::fmod(_elapsed, _settings.duration);
    }
    ApplyAt(_elapsed);
}

void ShakeTween::ApplyAt(float seconds) {
    const int n = static_cast<int>(_points.size());
    const float segment = _settings.duration / static_cast<float>(n);
    // At 0.25 s with 0.1 s segments, i is 2 and t is 0.5, halfway from point 1 to point 2. The min
    // guards against rounding past the last segment.
    int i = std::min(n - 1, static_cast<int>(seconds / segment));
    float t = (seconds - static_cast<float>(i) * segment) / segment;
    Vector2 fromPoint = i == 0 ? Vector2{} : _points[static_cast<size_t>(i - 1)];
    float fromAngle = i == 0 ? 0.f : _angles[static_cast<size_t>(i - 1)];
    Vector2 p = Vector2::Lerp(fromPoint, _points[static_cast<size_t>(i)], t);
    float a = Mathf::Lerp(fromAngle, _angles[static_cast<size_t>(i)], t);
    _target->SetLocalPosition(_originPosition + Vector3(p));
    _target->SetLocalRotation(Quaternion{_originRotation.zDegrees + a});
}

void ShakeTween::RestoreOrigin() {
    if (TargetGone()) return;
    _target->SetLocalPosition(_originPosition);
    _target->SetLocalRotation(_originRotation);
}

void ShakeTween::Stop() {
    playing = false;
    _elapsed = 0.f;
    RestoreOrigin();
}

void ShakeTween::Kill() {
    // A finished shake must not restore again, or it would undo later moves of the transform.
    if (finished) return;
    Stop();
    finished = true;
}

}  // namespace Engine
