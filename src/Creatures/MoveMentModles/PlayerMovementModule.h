#pragma once
// Turns the joystick into the player's motion (each fixed step), facing (each frame) and the
// idle/run state, and slows the player for a moment whenever a monster survives a strike.
#include <memory>

#include "Creatures/MoveMentModles/IPlayerMovementModule.h"
#include "Creatures/MoveMentModles/MovementModuleWithoutNavMeshAgent.h"
#include "Engine/Routines/Routine.h"
#include "Engine/Routines/RoutineScheduler.h"
#include "Modules/DesignPatterns/Singletons/IInitializable.h"

class Player;
class IPlayerStatsModule;
class IMovementProperty;
class CreatureStateMachine;
namespace Engine {
class Joystick;
class Transform;
}  // namespace Engine

namespace MoveMentModles {

class PlayerMovementModule : public MovementModuleWithoutNavMeshAgent,
                             public IPlayerMovementModule,
                             public Modules::DesignPatterns::Singletons::IInitializable<> {
public:
    static constexpr float SlowedSpeedFactor = 0.2f;
    static constexpr float SlowDownSeconds = 0.5f;
    static constexpr float DirectionEpsilon = 1e-5f;
    static constexpr float ReleasedSqrMagnitude = 1e-10f;

    PlayerMovementModule(Player* player, IPlayerStatsModule* playerStatsModule,
                         CreatureStateMachine* creatureStateMachine, Engine::Joystick* joystick,
                         Engine::Transform* spriteTransform);

    void Initialize() override;
    void Tick() override;
    void FixedTick() override;
    void HandleOnHit() override;

    bool IsFacingRight() const { return _isFacingRight; }
    bool IsMoving() const { return _isMoving; }
    bool IsSlowed() const { return *_isSlowed; }
    Engine::RoutineHandle SlowRoutine() const { return _slowRoutine; }

protected:
    Engine::BoxCollider2D* BoxCollider2D() const override { return _boxCollider2D; }

private:
    Engine::Vector2 JoystickDirection() const;
    void RefreshMoving();
    void UpdateState();
    // Shares the flag with the module so a routine outliving its player writes nowhere harmful.
    static Engine::Routine SlowDown(std::shared_ptr<bool> isSlowed);

    CreatureStateMachine* _creatureStateMachine;
    Engine::Joystick* _joystick;
    const IMovementProperty* _playerStatsModule;
    Engine::Rigidbody2D* _rigidbody2D = nullptr;
    Engine::Transform* _spriteTransform;
    bool _isFacingRight = true;
    bool _isMoving = false;
    std::shared_ptr<bool> _isSlowed = std::make_shared<bool>(false);
    Engine::RoutineHandle _slowRoutine;
    Engine::BoxCollider2D* _boxCollider2D = nullptr;
};

}  // namespace MoveMentModles
