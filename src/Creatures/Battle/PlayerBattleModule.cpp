/*
 * Aims the weapon by turning the joystick's direction into a rotation and a mirrored scale. The
 * constructor records the weapon's resting rotation, and Initialize puts it back and hides the
 * weapon. HandleOnTriggerHuntingZone then sets the flag without which Tick does nothing.
 */
#include "Creatures/Battle/PlayerBattleModule.h"

#include <cmath>

#include "Creatures/Battle/Weapon.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Input/Joystick.h"

PlayerBattleModule::PlayerBattleModule(Engine::Joystick* joystick, Engine::Transform* playerTransform, Weapon* weapon)
    : _joystick(joystick), _playerTransform(playerTransform), _weapon(weapon) {
    if (weapon) {
        // Taken before Tick first turns the weapon, since the aim angle is offset by this resting
        // angle.
        _initialRotation = weapon->Transform()->LocalRotation();
        _initialAngleOffset = _initialRotation.EulerAngles().z;
    }
}

void PlayerBattleModule::Initialize() {
    Weapon* weapon = _weapon.Get();
    if (!weapon) return;
    Engine::Transform* t = weapon->Transform();
    t->SetLocalRotation(_initialRotation);
    // Only the depth axis turns in this game, so the offset is the whole rotation.
    t->SetLocalRotation(Engine::Quaternion::Euler(0.f, 0.f, _initialAngleOffset));
    weapon->GameObject()->SetActive(false);
}

void PlayerBattleModule::HandleOnTriggerHuntingZone(bool value) {
    _isInHuntingZone = value;
    if (Weapon* weapon = _weapon.Get()) weapon->ActivateWeapon(value);
}

void PlayerBattleModule::Tick() {
    if (!_isInHuntingZone) return;
    Weapon* weapon = _weapon.Get();
    const Engine::Joystick* joystick = _joystick.Get();
    if (!weapon || !joystick) return;
    const Engine::Vector2 d = joystick->Direction();
    // With the stick at rest atan2 would give 0 and swing the weapon to the right.
    if (d.SqrMagnitude() < ReleasedSqrMagnitude) return;
    float angle = std::atan2(d.y, d.x) * RadiansToDegrees + _initialAngleOffset;
    // The mirrored scale below already points the weapon left, so the angle gets half a turn to
    // match. With no offset, a stick at (-1, 1) gives 135 + 180 = 315 degrees, which mirrored
    // points up and left.
    if (d.x < 0.f) angle += 180.f;
    Engine::Transform* t = weapon->Transform();
    const Engine::Quaternion player = _playerTransform ? _playerTransform->Rotation() : Engine::Quaternion::Identity();
    t->SetRotation(player * Engine::Quaternion::AngleAxisZ(angle));
    Engine::Vector3 scale = t->LocalScale();
    // Built from the absolute value, so holding left does not flip the weapon back every frame.
    scale.x = d.x < 0.f ? -std::fabs(scale.x) : std::fabs(scale.x);
    t->SetLocalScale(scale);
}
