/*
 * Drives a monster that patrols, flees and slows down. Tick chooses what to do next: it handles a
 * hit first, then looks for the player, then changes the patrol. FixedTick carries the body along
 * `_moveDirection`, which walls may reflect for the steps after. Flight, pause and slow-down end
 * in RunDueTimers, called from a routine the constructor starts, and not in Tick. Initialize
 * clears the flags of the previous life and picks the first direction.
 */
#include "Creatures/MoveMentModles/MonsterMovementModule.h"

#include "Creatures/CreatureStateMachine.h"
#include "Creatures/IMonsterStatsModule.h"
#include "Creatures/Monster.h"
#include "Creatures/MoveMentModles/SpriteFacing.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Layers.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/BoxCollider2D.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Modules/DesignPatterns/Keys/LayerMaskParserModule.h"
#include "Modules/DesignPatterns/Singletons/CoroutineManager.h"

using Modules::DesignPatterns::Singletons::CoroutineManager;

namespace MoveMentModles {

namespace {
const int JumpTrigger = Engine::Animator::StringToHash("Jump");
constexpr const char* PlayerTag = "Player";

// Scales to length 1, so (3, 4) becomes (0.6, 0.8). A vector no longer than the epsilon gives
// zero, which avoids dividing by nearly nothing; callers then get no direction.
Engine::Vector2 Normalised(Engine::Vector2 v) {
    const float length = v.Magnitude();
    return length > MonsterMovementModule::DirectionEpsilon ? v / length : Engine::Vector2{0.f, 0.f};
}

// The grounds' gates keep a barrier on this layer once they open: it stops monsters and no
// one else, so the player walks in and out while the monsters stay inside.
int MonsterFenceMask() {
    const int layer = Engine::Layers::NameToLayer(MonsterMovementModule::MonsterFenceLayerName);
    // Layer 9 would give 1 << 9 = 512. A negative index must not be shifted, and 0 adds nothing to
    // the caller's mask.
    return layer >= 0 ? 1 << layer : 0;
}

// NoDeadline is negative, so the first test keeps an unset deadline from counting as long past.
bool Due(double deadline, double now) { return deadline >= 0.0 && now >= deadline; }
}  // namespace

MonsterMovementModule::MonsterMovementModule(Monster* monster, const IMonsterStatsModule* monsterStatModule,
                                             CreatureStateMachine* creatureStateMachine,
                                             Engine::Transform* spriteTransform)
    : _creatureStateMachine(creatureStateMachine),
      _monsterStatModule(monsterStatModule),
      _spriteTransform(spriteTransform),
      _monster(monster) {
    if (monster) _rigidbody2D = monster->GetComponent<Engine::Rigidbody2D>();
    if (Engine::Rigidbody2D* body = _rigidbody2D.Get()) _boxCollider2D = body->GetComponent<Engine::BoxCollider2D>();
    SetCollisionLayerMask(
        (LayerMaskParserModule::CollisionLayerMask() | LayerMaskParserModule::MonsterCollisionLayerMask()).value |
        MonsterFenceMask());
    // The routine holds `this` as a plain pointer, so it also gets `_alive`, which it watches
    // through a weak pointer to learn whether the module still exists.
    CoroutineManager::Instance()->StartManagedCoroutine(RunTimers(_alive, this));
}

// Destroying `_alive` here makes the routine's weak pointer expire, and the routine returns when
// it next wakes.
MonsterMovementModule::~MonsterMovementModule() = default;

void MonsterMovementModule::Initialize() {
    _target = nullptr;
    hitTrigger = false;
    _encounterTrigger = false;
    _isSlowed = false;
    _isMoving = false;
    SetRandomDirection();
    UpdateState();
}

void MonsterMovementModule::Tick() {
    if (hitTrigger) {
        // The frame of the hit decides nothing else.
        hitTrigger = false;
        StartSlowEffect();
        UpdateState();
    } else if (!_encounterTrigger) {
        // Detection also runs during a pause, so a standing monster can be startled into flight.
        // Once fleeing, it does not look again until the flight ends.
        if (DetectPlayer()) {
            StartEncounter();
        } else if (_isPatrolling && Engine::Time::Now() >= _nextDirectionChangeTime) {
            // A roll of 0.2 starts a pause, one of 0.5 a new direction.
            if (Engine::Random::Value() < IdleProbability)
                StartWaiting();
            else
                SetRandomDirection();
        }
    }
    UpdateFacing();
}

void MonsterMovementModule::FixedTick() {
    // A flight goes on even while the hit flag is up; only patrol steps wait for Tick to lower it.
    const bool moves = _encounterTrigger || (_isPatrolling && !hitTrigger);
    if (!moves) return;
    // The step is computed before the call, so a reflection written into `_moveDirection` turns
    // the next step, not this one.
    MoveWithCollision(_rigidbody2D.Get(), _moveDirection * (CurrentSpeed() * Engine::Time::FixedDeltaTime()),
                      _moveDirection);
    UpdateState();
}

float MonsterMovementModule::CurrentSpeed() const {
    const float speed = _monsterStatModule ? _monsterStatModule->MovementSpeed() : 0.f;
    // The slow-down wins over the flight, and the factors do not multiply: at speed 5 a slowed
    // monster moves at 1, a fleeing one at 10, a slowed and fleeing one at 1.
    if (_isSlowed) return speed * SlowedSpeedFactor;
    if (_encounterTrigger) return speed * FleeingSpeedFactor;
    return speed;
}

Engine::Vector2 MonsterMovementModule::DetectionDirection() const {
    // The monster looks where it is heading; standing, where it faces.
    if (_moveDirection.SqrMagnitude() > DirectionEpsilon * DirectionEpsilon) return Normalised(_moveDirection);
    return {_isFacingRight ? 1.f : -1.f, 0.f};
}

float MonsterMovementModule::DetectionRadius() const {
    const Engine::BoxCollider2D* box = _boxCollider2D.Get();
    // The full height is twice the half extent: 0.25 gives 4 * 2 * 0.25 = 2.
    return box ? DetectionRadiusInBoxHeights * 2.f * box->Shape().halfExtents.y : 0.f;
}

bool MonsterMovementModule::DetectPlayer() {
    const Engine::Rigidbody2D* body = _rigidbody2D.Get();
    if (!body) return false;
    const Engine::RaycastHit2D hit =
        Engine::Physics2D::CircleCast(body->Position(), DetectionRadius(), DetectionDirection(), DetectionRange,
                                      LayerMaskParserModule::UnitLayerMask(), body);
    // Only the first unit counts: a guest in front hides the player behind it.
    if (!hit || !hit.collider->CompareTag(PlayerTag)) return false;
    _target = hit.collider->Transform();
    return true;
}

void MonsterMovementModule::StartEncounter() {
    _encounterTrigger = true;
    if (Monster* monster = _monster.Get())
        if (Engine::Animator* animator = monster->Animator()) animator->SetTrigger(JumpTrigger);
    const Engine::Transform* player = _target.Get();
    const Engine::Rigidbody2D* body = _rigidbody2D.Get();
    if (player && body) {
        const Engine::Vector3 from = player->Position();
        // Points from the player to the monster: with the player at (1, 0) and the monster at (3,
        // 0) the flight runs along (1, 0).
        _moveDirection = Normalised(body->Position() - Engine::Vector2{from.x, from.y});
    }
    _isMoving = true;
    UpdateState();
    // A new flight replaces one still running.
    _encounterEndsAt = Engine::Time::Now() + FlightDuration;
}

void MonsterMovementModule::StartWaiting() {
    _isMoving = false;
    // With patrolling off, neither Tick's direction change nor FixedTick's patrol step runs until
    // the pause ends. `_moveDirection` is kept, so detection still looks the way it last walked.
    _isPatrolling = false;
    UpdateState();
    _waitEndsAt = Engine::Time::Now() + Engine::Random::Range(MinimumPause, MaximumPause);
}

void MonsterMovementModule::StartSlowEffect() {
    // A hit while slowed does not lengthen the slow-down.
    if (_isSlowed) return;
    _isSlowed = true;
    _slowEndsAt = Engine::Time::Now() + SlowDuration;
}

void MonsterMovementModule::SetRandomDirection() {
    // The random point may lie anywhere in the circle; normalising it keeps the patrol speed
    // independent of its distance from the centre.
    _moveDirection = Normalised(Engine::Random::InsideUnitCircle());
    _nextDirectionChangeTime = Engine::Time::Now() + DirectionChangeInterval;
    _isMoving = true;
    _isPatrolling = true;
    UpdateState();
}

void MonsterMovementModule::UpdateState() {
    if (!_creatureStateMachine) return;
    if (_isMoving)
        _creatureStateMachine->ChangeState(_creatureStateMachine->CreatureRunState());
    else
        _creatureStateMachine->ChangeState(_creatureStateMachine->CreatureIdleState());
}

void MonsterMovementModule::UpdateFacing() {
    FaceSideOf(_moveDirection.x, _isFacingRight, _spriteTransform.Get());
}

void MonsterMovementModule::RunDueTimers() {
    const double now = Engine::Time::Now();
    // Each deadline is cleared as it falls due, so its ending runs once and not on every later
    // frame.
    if (Due(_slowEndsAt, now)) {
        _slowEndsAt = NoDeadline;
        _isSlowed = false;
    }
    if (Due(_encounterEndsAt, now)) {
        _encounterEndsAt = NoDeadline;
        // Lowering the flag lets Tick detect the player again, and SetRandomDirection puts the
        // monster back on patrol even if it was startled during a pause.
        _encounterTrigger = false;
        SetRandomDirection();
    }
    if (Due(_waitEndsAt, now)) {
        _waitEndsAt = NoDeadline;
        SetRandomDirection();
    }
}

Engine::Routine MonsterMovementModule::RunTimers(std::weak_ptr<char> alive, MonsterMovementModule* self) {
    while (true) {
        co_await Engine::NextFrame{};
        // This test must follow each wait and come before `self` is used, since the module can be
        // destroyed while the routine is suspended.
        if (alive.expired()) co_return;
        self->RunDueTimers();
    }
}

}  // namespace MoveMentModles
