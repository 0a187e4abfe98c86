#pragma once
// The player's side of combat: inside a hunting zone the weapon is on and points where the
// joystick points (a weapon pointing left is mirrored rather than turned upside down); with
// the stick released it keeps its last pose. Leaving the zone switches the weapon off.
#include "Creatures/Battle/BattleModule.h"
#include "Creatures/Battle/IPlayerBattleModule.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Object.h"

class Weapon;
namespace Engine {
class Joystick;
class Transform;
}  // namespace Engine

class PlayerBattleModule : public BattleModule, public IPlayerBattleModule {
public:
    static constexpr float RadiansToDegrees = 57.29578f;
    static constexpr float ReleasedSqrMagnitude = 1e-10f;

    PlayerBattleModule(Engine::Joystick* joystick, Engine::Transform* playerTransform, Weapon* weapon);

    void Initialize() override;
    void Tick() override;
    void HandleOnTriggerHuntingZone(bool value) override;

    bool IsInHuntingZone() const { return _isInHuntingZone; }

private:
    float _initialAngleOffset = 0.f;
    Engine::Quaternion _initialRotation;
    Engine::Ref<Engine::Joystick> _joystick;
    Engine::Ref<Engine::Transform> _playerTransform;
    Engine::Ref<Weapon> _weapon;
    bool _isInHuntingZone = false;
};
