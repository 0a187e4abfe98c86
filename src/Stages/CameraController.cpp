/*
 * Moves the camera from one of two sources at a time: LateUpdate glides it after the player, or a
 * scripted routine glides it to a fixed point while _specificCameraOnline holds LateUpdate off.
 * Both go through MoveToward and share _velocity. The shake is added only while following, so its
 * timers stand still during a scripted move. RegisterReference has to run first, as following
 * needs the player and zooming needs the camera found there.
 */
#include "Stages/CameraController.h"

#include <cmath>
#include <utility>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Reflect.h"
#include "Engine/Core/Time.h"
#include "Engine/Physics/DrawnPosition.h"
#include "Engine/Render/Camera.h"
#include "Engine/Routines/RoutineScheduler.h"
#include "Stages/SmoothDamp.h"

namespace {
// A glide slows down as it nears its goal, so the scripted moves count as arrived within this
// distance instead of waiting for an exact match.
constexpr float arrivalDistance = 0.1f;
constexpr float sizeTolerance = 0.01f;
constexpr float zoomAcceleration = 0.1f;  // zoom speed gained per second
// Frame deltas summed in floats drift by a few ulps: three 1/60 frames are 0.05 seconds, and
// nine of them use up a 0.15 second shake.
constexpr float timeTolerance = 1e-5f;
}  // namespace

// The player is stored even when there is no main camera; with _camera still null, CameraTransform
// falls back to this object's own transform.
void CameraController::RegisterReference(Engine::Transform* playerTransform) {
    _playerTransform = playerTransform;
    if (Engine::Camera* main = Engine::Camera::Main()) {
        _camera = main;
        _originalCameraSize = main->OrthographicSize();
        _currentCameraPosition = main->Transform()->Position();
    }
}

Engine::Transform* CameraController::CameraTransform() const {
    // The controller normally sits on the camera itself; a camera elsewhere is moved the same way.
    return _camera ? _camera->Transform() : Transform();
}

void CameraController::LateUpdate() {
    if (_specificCameraOnline || !_playerTransform) return;
    // Where the player is drawn, not where its last fixed step left it: following the stepped
    // place would glide the camera evenly past a player that moves five frames in six.
    const Engine::Vector3 player = Engine::DrawnPosition(_playerTransform);
    MoveToward({player.x, player.y, CameraTransform()->Position().z}, defaultSmoothTime);
    // Runs after the glide, so the offset lands on this frame's new position and the next glide
    // starts from the shaken place.
    if (_isShaking) ShakeStep(Engine::Time::DeltaTime());
}

void CameraController::MoveToward(Engine::Vector3 goal, float smoothTime) {
    Engine::Transform* t = CameraTransform();
    t->SetPosition(SmoothDamp(t->Position(), goal, _velocity, smoothTime, Engine::Time::DeltaTime()));
}

void CameraController::ShakeCameraEffect() {
    _isShaking = true;
    _currentShakeIndex = 0;
    _timeSinceLastShake = 0.f;
    _shakeTimeRemaining = _shakeStepDuration * static_cast<float>(_shakePattern.size());
    _shakeOffset = Engine::Vector3::Zero();
}

void CameraController::ShakeStep(float deltaTime) {
    // Tested before time is taken off, so the frame that uses up the last of it still moves the
    // camera and the shake ends on the next call.
    if (_shakeTimeRemaining <= timeTolerance) {
        _isShaking = false;
        _shakeOffset = Engine::Vector3::Zero();
        return;
    }
    _shakeTimeRemaining -= deltaTime;
    _timeSinceLastShake += deltaTime;
    // At 60 frames a second the third call picks -0.04, the sixth 0.06 and the ninth -0.02. The
    // first two calls shift nothing, and an offset is applied again each frame until the next one
    // replaces it.
    if (_timeSinceLastShake + timeTolerance >= _shakeStepDuration &&
        _currentShakeIndex < static_cast<int>(_shakePattern.size())) {
        const float p = _shakePattern[static_cast<size_t>(_currentShakeIndex)];
        _shakeOffset = {p, p, 0.f};
        ++_currentShakeIndex;
        _timeSinceLastShake = 0.f;
    }
    CameraTransform()->Translate(_shakeOffset);
}

void CameraController::ActivateFollowCamera(Engine::Vector3 targetPosition, bool zoomIn,
                                            std::function<void()> onArrived) {
    StartCoroutine(FollowSpecificTarget(targetPosition, zoomIn, std::move(onArrived)));
}

void CameraController::ActivateFollowCamera(Engine::Vector3 startPosition, Engine::Vector3 targetPosition,
                                            std::function<void()> onArrived) {
    StartCoroutine(FollowFromTo(startPosition, targetPosition, std::move(onArrived)));
}

Engine::Routine CameraController::FollowSpecificTarget(Engine::Vector3 targetPosition, bool zoomIn,
                                                       std::function<void()> onArrived) {
    _specificCameraOnline = true;
    // Without a camera there is no size to zoom; the move itself still runs.
    const bool zooming = zoomIn && _camera;
    const float currentSize = _camera ? _camera->OrthographicSize() : 0.f;
    const float targetSize = zooming ? currentSize - specificZoomInDepth : currentSize;
    // The goal takes the camera's own z; with another depth the distance might never fall to
    // arrivalDistance and the loop would not end.
    const Engine::Vector3 goal{targetPosition.x, targetPosition.y, CameraTransform()->Position().z};
    const float startDistance = Engine::Vector3::Distance(CameraTransform()->Position(), goal);
    const float zoomThreshold = 0.9f * startDistance;
    float zoomSpeed = 0.f;
    bool zoomStarted = false;

    while (Engine::Vector3::Distance(CameraTransform()->Position(), goal) > arrivalDistance) {
        MoveToward(goal, specificSmoothTime);
        if (!zooming) {
            co_await Engine::NextFrame{};
            continue;
        }
        const float distance = Engine::Vector3::Distance(CameraTransform()->Position(), goal);
        if (!zoomStarted) {
            // With a start distance of 10 the camera only glides while more than 9 away. From 9
            // down to 6 it zooms but is tested again each frame; at 6 or less the zoom is latched
            // on.
            if (distance <= 0.6f * startDistance) {
                zoomStarted = true;
            } else if (distance > zoomThreshold) {
                co_await Engine::NextFrame{};
                continue;
            }
        }
        const float dt = Engine::Time::DeltaTime();
        // The zoom gathers pace: one second in, its speed is 0.1 and the size has shrunk by only
        // about 0.05.
        zoomSpeed += dt * zoomAcceleration;
        _camera->SetOrthographicSize(
            Engine::Mathf::MoveTowards(_camera->OrthographicSize(), targetSize, zoomSpeed * dt));
        // Reaching the target size ends the move as well; arriving first leaves the rest of the
        // zoom to be set in one step after the loop.
        if (std::fabs(_camera->OrthographicSize() - targetSize) <= sizeTolerance) break;
        co_await Engine::NextFrame{};
    }
    if (zooming && std::fabs(_camera->OrthographicSize() - targetSize) > sizeTolerance)
        _camera->SetOrthographicSize(targetSize);

    // Following stays off until the callback has returned.
    if (onArrived) onArrived();
    _specificCameraOnline = false;
}

Engine::Routine CameraController::FollowFromTo(Engine::Vector3 startPosition, Engine::Vector3 targetPosition,
                                               std::function<void()> onArrived) {
    _specificCameraOnline = true;
    const float z = CameraTransform()->Position().z;
    // Only x and y jump; z was read beforehand and is reused for the goal, so the glide stays at
    // one depth.
    CameraTransform()->SetPosition({startPosition.x, startPosition.y, z});
    const Engine::Vector3 goal{targetPosition.x, targetPosition.y, z};
    while (Engine::Vector3::Distance(CameraTransform()->Position(), goal) > arrivalDistance) {
        MoveToward(goal, specificSmoothTime);
        co_await Engine::NextFrame{};
    }
    if (onArrived) onArrived();
    _specificCameraOnline = false;
}
