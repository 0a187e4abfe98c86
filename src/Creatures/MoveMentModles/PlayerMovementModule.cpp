/*
 * Moves the player by the joystick. FixedTick reads the stick, moves the body through the base
 * class's collision casts and then sets the run or idle state, while Tick only turns the sprite.
 * HandleOnHit starts a timed routine that raises a slow flag, which FixedTick reads for its speed.
 * The flag is shared with that routine, so it stays valid for whichever of the two lasts longer.
 */
#include "Creatures/MoveMentModles/PlayerMovementModule.h"

#include "Creatures/CreatureStateMachine.h"
#include "Creatures/IPlayerStatsModule.h"
#include "Creatures/MoveMentModles/SpriteFacing.h"
#include "Creatures/Player.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Input/Joystick.h"
#include "Engine/Physics/BoxCollider2D.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Modules/DesignPatterns/Keys/LayerMaskParserModule.h"
#include "Modules/DesignPatterns/Singletons/CoroutineManager.h"

using Modules::DesignPatterns::Singletons::CoroutineManager;

namespace MoveMentModles {

PlayerMovementModule::PlayerMovementModule(Player* player, IPlayerStatsModule* playerStatsModule,
                                           CreatureStateMachine* creatureStateMachine, Engine::Joystick* joystick,
                                           Engine::Transform* spriteTransform)
    : _creatureStateMachine(creatureStateMachine),
      _joystick(joystick),
      _playerStatsModule(playerStatsModule),
      _spriteTransform(spriteTransform) {
    if (player) _rigidbody2D = player->GetComponent<Engine::Rigidbody2D>();
    if (_rigidbody2D) _boxCollider2D = _rigidbody2D->GetComponent<Engine::BoxCollider2D>();
    SetCollisionLayerMask(LayerMaskParserModule::CollisionLayerMask().value);
}

Engine::Vector2 PlayerMovementModule::JoystickDirection() const {
    // Without a joystick the player behaves as if the stick were released.
    return _joystick ? _joystick->Direction() : Engine::Vector2{0.f, 0.f};
}

void PlayerMovementModule::Initialize() {
    RefreshMoving();
    UpdateState();
}

void PlayerMovementModule::FixedTick() {
    Engine::Vector2 d = JoystickDirection();
    const float length = d.Magnitude();
    // Only the direction counts, not how far the stick is pushed.
    d = length > DirectionEpsilon ? d / length : Engine::Vector2{0.f, 0.f};
    float speed = _playerStatsModule ? _playerStatsModule->MovementSpeed() : 0.f;
    // At speed 5 a slowed player moves at 1.
    if (*_isSlowed) speed *= SlowedSpeedFactor;
    // The player has no use for the reflected direction; it passes a copy.
    Engine::Vector2 direction = d;
    MoveWithCollision(_rigidbody2D, d * (speed * Engine::Time::FixedDeltaTime()), direction);
    // The state follows the stick and not the distance covered, so a player pushing against a wall
    // still runs.
    RefreshMoving();
    UpdateState();
}

void PlayerMovementModule::Tick() {
    const float x = JoystickDirection().x;
    FaceSideOf(x, _isFacingRight, _spriteTransform);
}

void PlayerMovementModule::HandleOnHit() {
    CoroutineManager* host = CoroutineManager::Instance();
    // A new hit restarts the slow-down: hit at 0 and again at 0.3 seconds, the player is slow
    // until about 0.8. Left running, the first routine would clear the flag at 0.5.
    if (_slowRoutine.Valid()) host->StopManagedCoroutine(_slowRoutine);
    _slowRoutine = host->StartManagedCoroutine(SlowDown(_isSlowed));
}

// The limit is the square of DirectionEpsilon, matching the squared length, so it agrees with the
// length at which FixedTick drops the direction.
void PlayerMovementModule::RefreshMoving() { _isMoving = JoystickDirection().SqrMagnitude() >= ReleasedSqrMagnitude; }

void PlayerMovementModule::UpdateState() {
    if (!_creatureStateMachine) return;
    if (_isMoving)
        _creatureStateMachine->ChangeState(_creatureStateMachine->CreatureRunState());
    else
        _creatureStateMachine->ChangeState(_creatureStateMachine->CreatureIdleState());
}

// Taking the pointer by value keeps the flag alive inside the suspended routine.
Engine::Routine PlayerMovementModule::SlowDown(std::shared_ptr<bool> isSlowed) {
    *isSlowed = true;
    co_await Engine::WaitForSeconds{SlowDownSeconds};
    *isSlowed = false;
}

}  // namespace MoveMentModles
