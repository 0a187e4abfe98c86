#pragma once
// Sits on the stage's main camera: glides after the player (where the player is drawn, between
// its fixed steps) once every frame's updates are done, jolts briefly on request (monster
// kills) and offers two scripted moves that take the camera to a point, optionally zooming in,
// and call back on arrival.
//
// With framing on (the stages' cameras), it keeps what the player works with in view instead
// of centring the player: the player a little below the middle of the screen that the heads-up
// display leaves free, with the building they work at (a kitchen and the panel over its roof,
// the desk) in that free part; and the next pad of the stage's unlock list, once the gold
// covers it, there too (zooming out as far as the framing allows). On an upgrade pad the
// building is kept above the upgrade panel instead, and no pad is framed. A pad that comes on offer, or into reach of the gold, is
// framed if it fits from where the player is then; walked away from beyond the limit, it is let
// go until the next one.
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Reflect.h"
#include "Engine/Routines/Routine.h"
#include "Modules/DesignPatterns/Singletons/IRegisterReference.h"
#include "Stages/CameraFraming.h"

namespace Engine {
class Camera;
class Transform;
}  // namespace Engine
class StageController;
class UnlockZoneModule;
class UpgradeZone;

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

    // Content: framing on or off, and how (see CameraFraming).
    bool Framing() const { return _framing; }
    void SetFraming(bool on) { _framing = on; }
    CameraFraming& FramingSettings() { return _frame; }
    // The pad being kept in view; null when none is.
    const UnlockZoneModule* FramedPad() const { return _framedPadEngaged ? _framedPad.Get() : nullptr; }

    bool IsShaking() const { return _isShaking; }
    bool SpecificCameraOnline() const { return _specificCameraOnline; }
    Engine::Vector3 ShakeOffset() const { return _shakeOffset; }
    float OriginalCameraSize() const { return _originalCameraSize; }

    void Reflect(Engine::FieldVisitor& v) override;

protected:
    void LateUpdate() override;

private:
    struct PadOnOffer {
        UnlockZoneModule* zone = nullptr;
        Engine::Vector2 position;
    };
    Engine::Camera* FramedCamera();
    void FollowFramed(Engine::Vector2 player);
    // The first pad of the unlock list not yet open, when it is shown and the gold covers what
    // it still asks; none otherwise.
    PadOnOffer NextPayablePad();
    // Where the building the player works at is drawn; none away from every building.
    std::optional<Engine::Rect> WorkedAt(Engine::Vector2 player);
    bool OnUpgradePad() const;
    // The player is in a hunting ground (its weapon out).
    bool Hunting() const;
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

    bool _framing = false;
    CameraFraming _frame;
    float _baseSize = 0.f;  // the stage's own size, or what a scripted zoom left
    float _sizeVelocity = 0.f;
    bool _framedOnce = false;
    Engine::Ref<StageController> _stage;
    std::vector<Engine::Ref<UnlockZoneModule>> _unlockZones;  // the stage's unlock list, in order
    struct BuildingLook {
        Engine::Rect rect;                   // where the building is drawn, once open
        Engine::Ref<UnlockZoneModule> lock;  // its unlock pad; none for the desk, always open
        bool lockable = false;
    };
    std::vector<BuildingLook> _buildingLooks;
    std::vector<Engine::Ref<UpgradeZone>> _upgradePads;
    Engine::Ref<UnlockZoneModule> _framedPad;
    bool _framedPadEngaged = false;
};
