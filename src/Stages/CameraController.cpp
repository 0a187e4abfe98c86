#include "Stages/CameraController.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Reflect.h"
#include "Engine/Core/Time.h"
#include "Engine/Physics/DrawnPosition.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Routines/RoutineScheduler.h"
#include "Buildings/Unlock/UnlockZoneModule.h"
#include "Buildings/Upgrade/UpgradeZone.h"
#include "Engine/Core/SceneManager.h"
#include "Creatures/Battle/PlayerBattleModule.h"
#include "Creatures/Player.h"
#include "Managers/CurrencyManager.h"
#include "Managers/VolatileDataManager.h"
#include "Stages/BuildingController.h"
#include "Stages/SmoothDamp.h"
#include "Stages/StageController.h"

namespace {
constexpr float arrivalDistance = 0.1f;
constexpr float sizeTolerance = 0.01f;
constexpr float zoomAcceleration = 0.1f;  // zoom speed gained per second
// Frame deltas summed in floats drift by a few ulps: three 1/60 frames are 0.05 seconds, and
// nine of them use up a 0.15 second shake.
constexpr float timeTolerance = 1e-5f;
// The size glides a little slower than the position, so a zoom reads as a breath, not a jump.
constexpr float sizeSmoothTime = 0.6f;
// A framed pad is let go a little past the limit, so standing at the edge does not flicker.
constexpr float letGoAbove = 1.05f;
}  // namespace

void CameraController::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "framing", _framing);
    Engine::Field(v, "frame", _frame);
}

void CameraController::RegisterReference(Engine::Transform* playerTransform) {
    _playerTransform = playerTransform;
    if (Engine::Camera* main = Engine::Camera::Main()) {
        _camera = main;
        _originalCameraSize = main->OrthographicSize();
        _currentCameraPosition = main->Transform()->Position();
    }
    _baseSize = _originalCameraSize;
    _framedOnce = false;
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
    if (_framing && FramedCamera())
        FollowFramed({player.x, player.y});
    else
        MoveToward({player.x, player.y, CameraTransform()->Position().z}, defaultSmoothTime);
    if (_isShaking) ShakeStep(Engine::Time::DeltaTime());
}

Engine::Camera* CameraController::FramedCamera() {
    // The stage registers the camera before the scene's cameras are live; the one this
    // controller sits on is the stage's.
    if (!_camera) _camera = GetComponent<Engine::Camera>();
    if (_camera && _baseSize <= 0.f) _baseSize = _camera->OrthographicSize();
    return _camera;
}

void CameraController::FollowFramed(Engine::Vector2 player) {
    if (!_stage) {
        _stage = Engine::FindObjectOfType<StageController>();
        _unlockZones.clear();
        _buildingLooks.clear();
        _upgradePads.clear();
    }
    const Engine::Rect keep = _frame.Surroundings(player, WorkedAt(player));
    // The upgrade panel covers the foot of the screen while it is up: the building is kept
    // above it, and no pad is shown meanwhile. A player hunting wants the ground around them,
    // not a pad across the village at the screen's edge.
    const bool upgrading = OnUpgradePad();
    CameraFraming frame = _frame;
    if (upgrading) frame.bottomInset = std::max(frame.bottomInset, frame.upgradePanelInset);
    const PadOnOffer pad = upgrading || Hunting() ? PadOnOffer{} : NextPayablePad();
    if (pad.zone != _framedPad.Get()) {
        // A new pad on offer (or newly covered by the gold): framed if it fits from here.
        _framedPad = pad.zone;
        _framedPadEngaged = pad.zone && frame.Reaches(keep, pad.position, _baseSize);
    } else if (_framedPadEngaged && pad.zone &&
               frame.SizeFor(keep, pad.position, _baseSize) > _baseSize * frame.maxZoomOut * letGoAbove) {
        _framedPadEngaged = false;
    }
    const bool framed = _framedPadEngaged && pad.zone;
    const float size =
        framed ? std::min(frame.SizeFor(keep, pad.position, _baseSize), _baseSize * frame.maxZoomOut) : _baseSize;
    const CameraFraming::Shot shot =
        frame.Frame(player, keep, framed ? std::optional<Engine::Vector2>(pad.position) : std::nullopt, size);
    Engine::Transform* t = CameraTransform();
    const Engine::Vector3 goal{shot.position.x, shot.position.y, t->Position().z};
    if (!_framedOnce) {
        // The first frame of a stage starts framed rather than gliding in from the scene's place.
        _framedOnce = true;
        _velocity = Engine::Vector3::Zero();
        _sizeVelocity = 0.f;
        t->SetPosition(goal);
        _camera->SetOrthographicSize(shot.size);
        return;
    }
    MoveToward(goal, defaultSmoothTime);
    _camera->SetOrthographicSize(
        SmoothDamp(_camera->OrthographicSize(), shot.size, _sizeVelocity, sizeSmoothTime, Engine::Time::DeltaTime()));
}

std::optional<Engine::Rect> CameraController::WorkedAt(Engine::Vector2 player) {
    const ::BuildingController* buildings = _stage ? _stage->BuildingController() : nullptr;
    if (!buildings) return std::nullopt;
    if (_buildingLooks.size() != buildings->Buildings().size()) {
        // Taken once the buildings stand: their sprites above the ground (body, cook, counter,
        // roof panel; not the pads and lots on it) do not move, bought or not.
        _buildingLooks.clear();
        _upgradePads.clear();
        for (const auto& [key, building] : buildings->Buildings()) {
            if (building)
                for (UpgradeZone* pad : building->GameObject()->GetComponentsInChildren<UpgradeZone>(true))
                    _upgradePads.emplace_back(pad);
            std::optional<Engine::Rect> look;
            if (building)
                for (const Engine::SpriteRenderer* sprite :
                     building->GameObject()->GetComponentsInChildren<Engine::SpriteRenderer>(true)) {
                    if (sprite->SortingLayerName() == "Ground") continue;
                    const Engine::Rect r = sprite->WorldRect();
                    if (!look) {
                        look = r;
                        continue;
                    }
                    const float x0 = std::min(look->x, r.x), y0 = std::min(look->y, r.y);
                    look = Engine::Rect{x0, y0, std::max(look->x + look->width, r.x + r.width) - x0,
                                        std::max(look->y + look->height, r.y + r.height) - y0};
                }
            UnlockZoneModule* lock = building ? building->GameObject()->GetComponent<UnlockZoneModule>() : nullptr;
            _buildingLooks.push_back({look.value_or(Engine::Rect{}), lock, lock != nullptr});
        }
    }
    // The nearest of those within reach (stands stand in a row).
    std::optional<Engine::Rect> nearest;
    float nearestDistance = 0.f;
    for (const BuildingLook& look : _buildingLooks) {
        // A building not bought yet is only its lot and pad: nothing of it to keep in view.
        const bool open = !look.lockable || (look.lock && look.lock->ActiveStatus() == EActiveStatus::Active);
        if (!open || look.rect.width <= 0.f || !_frame.WorksAt(player, look.rect)) continue;
        const float d = Engine::Vector2::Distance(player, look.rect.Center());
        if (!nearest || d < nearestDistance) {
            nearest = look.rect;
            nearestDistance = d;
        }
    }
    return nearest;
}

bool CameraController::OnUpgradePad() const {
    return std::any_of(_upgradePads.begin(), _upgradePads.end(),
                       [](const auto& pad) { return pad && pad->PlayerOnPad(); });
}

bool CameraController::Hunting() const {
    const Player* player = VolatileDataManager::Instance().Player.Get();
    const PlayerBattleModule* battle = player ? player->BattleModule() : nullptr;
    return battle && battle->IsInHuntingZone();
}

CameraController::PadOnOffer CameraController::NextPayablePad() {
    StageController* stage = _stage.Get();
    if (!stage) return {};
    const auto& entries = stage->CustomSettings().activeStatusSettings;
    // The zones stand once the controllers have placed them; looked up again if one went.
    const bool stale = _unlockZones.size() != entries.size() ||
                       std::any_of(_unlockZones.begin(), _unlockZones.end(), [](const auto& z) { return !z; });
    if (stale) {
        _unlockZones.clear();
        for (const ActiveStatusSettings& entry : entries) {
            Engine::GameObject* zoneObject = entry.ZoneObject.Get();
            _unlockZones.emplace_back(zoneObject ? zoneObject->GetComponentInChildren<UnlockZoneModule>(true) : nullptr);
        }
    }
    for (const auto& ref : _unlockZones) {
        UnlockZoneModule* zone = ref.Get();
        if (!zone || zone->ActiveStatus() == EActiveStatus::Active) continue;
        const Engine::GameObject* padObject = zone->PlayerCollision();
        if (!padObject || !padObject->ActiveInHierarchy()) return {};
        const int asks = zone->RequiredGoldForUnlock() - zone->CurrentGoldForUnlock();
        if (CurrencyManager::Instance().Gold() < asks) return {};
        const Engine::Vector3 at = padObject->Transform()->Position();
        return {zone, {at.x, at.y}};
    }
    return {};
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
            if (distance <= 0.6f * startDistance) {
                zoomStarted = true;
            } else if (distance > zoomThreshold) {
                co_await Engine::NextFrame{};
                continue;
            }
        }
        const float dt = Engine::Time::DeltaTime();
        zoomSpeed += dt * zoomAcceleration;
        _camera->SetOrthographicSize(
            Engine::Mathf::MoveTowards(_camera->OrthographicSize(), targetSize, zoomSpeed * dt));
        if (std::fabs(_camera->OrthographicSize() - targetSize) <= sizeTolerance) break;
        co_await Engine::NextFrame{};
    }
    if (zooming && std::fabs(_camera->OrthographicSize() - targetSize) > sizeTolerance)
        _camera->SetOrthographicSize(targetSize);
    // The zoom of a scripted move stays: framing goes on from the size it left.
    if (_camera) _baseSize = _camera->OrthographicSize();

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
