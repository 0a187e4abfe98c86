#pragma once
// How a monster moves. It patrols in random straight lines, taking a new direction every three
// seconds or (three times in ten) stopping for one to three seconds; walls reflect its way.
// When the player comes into its detection sweep it hops and runs straight away at double
// speed for three seconds. A hit it survives holds it still for one frame and then slows it to
// a fifth of its speed for half a second.
//
// The timed parts (flight, pause, slow-down) are deadlines that one routine of the module's
// own checks on the shared routine host each frame, as separate routines would wake then; a
// deadline set in an earlier life of a pooled monster still runs out in the next one.
#include <memory>

#include "Creatures/MoveMentModles/IMonsterMovementModule.h"
#include "Creatures/MoveMentModles/MovementModuleWithoutNavMeshAgent.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Object.h"
#include "Engine/Routines/Routine.h"

class Monster;
class IMonsterStatsModule;
class CreatureStateMachine;
namespace Engine {
class Transform;
}

namespace MoveMentModles {

class MonsterMovementModule : public MovementModuleWithoutNavMeshAgent, public IMonsterMovementModule {
public:
    static constexpr float SlowDuration = 0.5f;
    static constexpr float DirectionChangeInterval = 3.0f;
    static constexpr float DetectionRange = 2.0f;
    static constexpr float IdleProbability = 0.3f;
    static constexpr float SlowedSpeedFactor = 0.2f;
    static constexpr float FleeingSpeedFactor = 2.f;
    static constexpr float MinimumPause = 1.f;
    static constexpr float MaximumPause = 3.f;
    static constexpr float FlightDuration = 3.f;
    // The detection circle's radius, in box heights.
    static constexpr float DetectionRadiusInBoxHeights = 4.f;
    static constexpr float DirectionEpsilon = 1e-5f;
    // Besides "Collision" and "Monster", its moves are blocked by this layer: the barrier a
    // ground's open gate keeps for monsters alone.
    static constexpr const char* MonsterFenceLayerName = "MonsterFence";

    MonsterMovementModule(Monster* monster, const IMonsterStatsModule* monsterStatModule,
                          CreatureStateMachine* creatureStateMachine, Engine::Transform* spriteTransform);
    ~MonsterMovementModule() override;
    MonsterMovementModule(const MonsterMovementModule&) = delete;
    MonsterMovementModule& operator=(const MonsterMovementModule&) = delete;

    void Initialize() override;
    void Tick() override;
    void FixedTick() override;
    bool HitTrigger() const override { return hitTrigger; }
    void SetHitTrigger(bool value) override { hitTrigger = value; }

    bool IsFleeing() const { return _encounterTrigger; }
    bool IsPatrolling() const { return _isPatrolling; }
    bool IsMoving() const { return _isMoving; }
    bool IsSlowed() const { return _isSlowed; }
    bool IsFacingRight() const { return _isFacingRight; }
    Engine::Vector2 MoveDirection() const { return _moveDirection; }
    // The speed the next fixed step moves at.
    float CurrentSpeed() const;
    // The player it last detected, or null.
    Engine::Transform* Target() const { return _target.Get(); }
    // Where and how far the detection circle sweeps from the body's current place.
    Engine::Vector2 DetectionDirection() const;
    float DetectionRadius() const;

protected:
    Engine::BoxCollider2D* BoxCollider2D() const override { return _boxCollider2D.Get(); }

private:
    // True when the first unit the sweep meets is the player; it becomes the target.
    bool DetectPlayer();
    void StartEncounter();
    void StartWaiting();
    void StartSlowEffect();
    void SetRandomDirection();
    void UpdateState();
    void UpdateFacing();
    // Ends the flight, pause and slow-down whose time has come.
    void RunDueTimers();
    static Engine::Routine RunTimers(std::weak_ptr<char> alive, MonsterMovementModule* self);

    static constexpr double NoDeadline = -1.0;

    CreatureStateMachine* _creatureStateMachine;
    Engine::Ref<Engine::Rigidbody2D> _rigidbody2D;
    const IMonsterStatsModule* _monsterStatModule;
    Engine::Ref<Engine::Transform> _spriteTransform;
    Engine::Ref<Monster> _monster;
    double _encounterEndsAt = NoDeadline;
    double _waitEndsAt = NoDeadline;
    double _slowEndsAt = NoDeadline;
    bool _encounterTrigger = false;
    bool _isFacingRight = true;
    bool _isMoving = false;
    bool _isPatrolling = true;
    bool _isSlowed = false;
    Engine::Vector2 _moveDirection;
    double _nextDirectionChangeTime = 0.0;
    Engine::Ref<Engine::Transform> _target;
    bool hitTrigger = false;
    Engine::Ref<Engine::BoxCollider2D> _boxCollider2D;
    // Read by the timer routine, so it stops once the module is gone.
    std::shared_ptr<char> _alive = std::make_shared<char>(0);
};

}  // namespace MoveMentModles
