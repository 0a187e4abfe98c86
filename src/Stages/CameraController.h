#pragma once
// Sits on the stage's main camera: glides after the player (where the player is drawn, between
// its fixed steps) once every frame's updates are done, jolts briefly on request (monster
// kills) and offers two scripted moves that take the camera to a point, optionally zooming in,
// and call back on arrival.
#include <array>
#include <functional>

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Routines/Routine.h"
#include "Modules/DesignPatterns/Singletons/IRegisterReference.h"

namespace Engine {
class Camera;
class Transform;
}  // namespace Engine

class CameraController : public Engine::Component,
                         public Modules::DesignPatterns::Singletons::IRegisterReference<Engine::Transform*> {
public:
    static constexpr float defaultSmoothTime = 0.3f;
    static constexpr float specificSmoothTime = 1.3f;
    static constexpr float specificZoomInDepth = 3.0f;

    void RegisterReference(Engine::Transform* playerTransform) override;

    // Starts the shake, or starts it over from the first offset.
    void ShakeCameraEffect();
    // Glides from where the camera is to the target, zooming in by specificZoomInDepth if asked.
    void ActivateFollowCamera(Engine::Vector3 targetPosition, bool zoomIn, std::function<void()> onArrived);
    // Jumps to the start point, then glides to the target.
    void ActivateFollowCamera(Engine::Vector3 startPosition, Engine::Vector3 targetPosition,
                              std::function<void()> onArrived);

    bool IsShaking() const { return _isShaking; }
    bool SpecificCameraOnline() const { return _specificCameraOnline; }
    Engine::Vector3 ShakeOffset() const { return _shakeOffset; }
    float OriginalCameraSize() const { return _originalCameraSize; }

protected:
    void LateUpdate() override;

private:
    Engine::Transform* CameraTransform() const;
    void ShakeStep(float deltaTime);
    void MoveToward(Engine::Vector3 goal, float smoothTime);
    Engine::Routine FollowSpecificTarget(Engine::Vector3 targetPosition, bool zoomIn, std::function<void()> onArrived);
    Engine::Routine FollowFromTo(Engine::Vector3 startPosition, Engine::Vector3 targetPosition,
                                 std::function<void()> onArrived);

    Engine::Transform* _playerTransform = nullptr;
    Engine::Vector3 _velocity{};
    bool _specificCameraOnline = false;
    float _originalCameraSize = 0.f;
    Engine::Camera* _camera = nullptr;
    Engine::Vector3 _currentCameraPosition{};

    bool _isShaking = false;
    Engine::Vector3 _shakeOffset{};
    float _shakeTimeRemaining = 0.f;
    std::array<float, 3> _shakePattern{-0.04f, 0.06f, -0.02f};
    int _currentShakeIndex = 0;
    float _shakeStepDuration = 0.05f;
    float _timeSinceLastShake = 0.f;
};
