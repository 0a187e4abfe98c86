#pragma once
// Walks a delivery man over the navigation mesh to the point of its order. It keeps walking
// until it is within half a unit of that point: every frame it plans again while farther,
// which also releases an agent that touching a zone had held, and every fixed step it
// refreshes the path while the agent walks. It turns the sprite to the way it walks and keeps
// the idle/run state in step with its speed.
#include <optional>

#include "Creatures/MoveMentModles/IDeliveryManMovementModule.h"
#include "Creatures/MoveMentModles/MovementModuleWithNavMeshAgent.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Object.h"
#include "Engine/Navigation/NavMeshPath.h"

class CreatureStateMachine;
class IDeliveryManStatsModule;
class Creature;
namespace Engine {
class NavMeshAgent;
class Transform;
}  // namespace Engine

namespace MoveMentModles {

class DeliveryManMovementModule : public MovementModuleWithNavMeshAgent, public IDeliveryManMovementModule {
public:
    static constexpr float StoppingDistance = 0.5f;
    static constexpr float Acceleration = 120.f;
    // How far from a point the mesh is searched for the start and for destinations.
    static constexpr float SampleRadius = 5.f;
    // Farther than this from its point, it plans again.
    static constexpr float ReplanDistance = 0.5f;
    static constexpr float MovingSqrSpeed = 0.1f;

    // The agent is the one on the delivery man's own object; its settings are made here.
    DeliveryManMovementModule(Creature* deliveryMan, const IDeliveryManStatsModule* deliveryManStatModule,
                              CreatureStateMachine* creatureStateMachine, Engine::Transform* spriteTransform);

    // Takes the speed from the stats, stands on the mesh point nearest the start (within 5),
    // and holds the agent there.
    void Initialize(Engine::Vector3 startPosition) override;
    void Tick() override;
    void FixedTick() override;
    // With no mesh point within 5 of `destination` the walk goes on to the point chosen before,
    // and the new one is asked for again each frame until the mesh answers (the stage's mesh
    // may be built after the first order).
    void SetDestination(Engine::Vector3 destination) override;
    void ActivateNavMeshAgent(bool value) override;

    // The mesh point last chosen.
    Engine::Vector3 Destination() const { return _destination; }
    bool IsFacingRight() const { return _isFacingRight; }
    bool IsMoving() const { return _isMoving; }
    Engine::NavMeshAgent* Agent() const { return _navMeshAgent.Get(); }

private:
    void Face(float horizontalVelocity);

    CreatureStateMachine* _creatureStateMachine;
    const IDeliveryManStatsModule* _deliveryManStatModule;
    Engine::Ref<Engine::Transform> _deliveryManTransform;
    Engine::Ref<Engine::NavMeshAgent> _navMeshAgent;
    Engine::Ref<Engine::Transform> _spriteTransform;
    Engine::Vector3 _destination{};
    bool _hasDestination = false;
    std::optional<Engine::Vector3> _pendingDestination;
    bool _isFacingRight = false;
    bool _isMoving = false;
    // Reused for every plan, so walking allocates nothing once it has a path.
    Engine::NavMeshPath _path;
};

}  // namespace MoveMentModles
