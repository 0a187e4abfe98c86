#pragma once
// A guest's walking. Each stop is planned on the navigation mesh (a complete path to the
// walkable point near it, or else whatever the agent finds to a point a little farther off);
// a walking guest plans again on every fixed step, so it goes round whoever stands in its
// way. Once its remaining way is within the stopping distance the agent stops and the stop's
// arrival action runs, once. Each frame the idle/run state follows the agent's speed and the
// sprite child is mirrored to face the way it walks.
#include "Creatures/MoveMentModles/IGuestMovementModule.h"
#include "Creatures/MoveMentModles/MovementModuleWithNavMeshAgent.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Object.h"
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Navigation/NavMeshPath.h"

class CreatureStateMachine;
class Guest;
class IGuestStatModule;

namespace MoveMentModles {

class GuestMovementModule : public MovementModuleWithNavMeshAgent, public IGuestMovementModule {
public:
    static constexpr float StoppingDistance = 1.f;
    static constexpr float Acceleration = 120.f;
    // How far from a point a walkable one is looked for: for the start and for stops, and
    // for the fallback when no complete path leads to a stop.
    static constexpr float SearchRadius = 2.f;
    static constexpr float FallbackSearchRadius = 5.f;
    // Squared speed above which the guest counts as moving.
    static constexpr float MovingThreshold = 0.1f;

    // The guest, its stats, its state machine and its sprite child outlive this module.
    GuestMovementModule(Guest* guest, IGuestStatModule* guestStatModule, CreatureStateMachine* creatureStateMachine,
                        Engine::Transform* spriteTransform);

    // Stops the agent, gives it the guest's speed and puts the guest on the walkable point
    // nearest `startPosition` (where it was when there is none).
    void Initialize(Engine::Vector3 startPosition) override;
    void SetDestination(const GuestDestination& destination) override;
    // Moves the current stop to `position` and walks there, keeping the stop's arrival action
    // (none once it has run): the guest's place in the desk's line. `stoppingDistance` is how
    // close it must come; the next SetDestination restores the usual one.
    void MoveDestination(Engine::Vector3 position, float stoppingDistance);
    void ActivateNavMeshAgent(bool value) override;
    void Tick() override;
    void FixedTick() override;

    Engine::Vector3 Destination() const { return _destination; }
    bool IsMoving() const { return _isMoving; }
    bool IsFacingRight() const { return _isFacingRight; }
    Engine::NavMeshAgent* NavMeshAgent() const { return _navMeshAgent.Get(); }

private:
    bool TryCalculateAndSetPath(Engine::Vector3 position);
    bool HandlePathFailure(Engine::Vector3 position);
    void UpdateFacing();

    CreatureStateMachine* const _creatureStateMachine;
    IGuestStatModule* const _guestStatModule;
    Engine::Ref<Engine::Transform> _guestTransform;
    Engine::Ref<Engine::NavMeshAgent> _navMeshAgent;
    Engine::Ref<Engine::Transform> _spriteTransform;
    Engine::Vector3 _destination{};
    bool _isFacingRight = false;
    bool _isMoving = false;
    std::function<void()> _onArrived;
    // Planned into again and again, so walking allocates nothing once it has grown.
    Engine::NavMeshPath _path;
};

}  // namespace MoveMentModles
