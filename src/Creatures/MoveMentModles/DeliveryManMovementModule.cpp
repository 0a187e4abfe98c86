/*
 * Steers a delivery man's navigation agent towards one stored destination. SetDestination snaps
 * the requested point to the mesh and plans a path, or keeps the request pending when no mesh is
 * near. Tick retries pending requests, plans again while the man is too far away, and derives the
 * run or idle state and the facing from the agent's velocity. FixedTick refreshes the path of an
 * agent that is already walking.
 */
#include "Creatures/MoveMentModles/DeliveryManMovementModule.h"

#include "Creatures/Creature.h"
#include "Creatures/CreatureStateMachine.h"
#include "Creatures/IDeliveryManStatsModule.h"
#include "Creatures/MoveMentModles/SpriteFacing.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Navigation/NavMesh.h"
#include "Engine/Navigation/NavMeshAgent.h"

namespace MoveMentModles {

DeliveryManMovementModule::DeliveryManMovementModule(Creature* deliveryMan,
                                                     const IDeliveryManStatsModule* deliveryManStatModule,
                                                     CreatureStateMachine* creatureStateMachine,
                                                     Engine::Transform* spriteTransform)
    : _creatureStateMachine(creatureStateMachine),
      _deliveryManStatModule(deliveryManStatModule),
      _deliveryManTransform(deliveryMan ? deliveryMan->Transform() : nullptr),
      _spriteTransform(spriteTransform) {
    // Both the man and his agent may be missing; the later methods check the agent before they use
    // it.
    Engine::NavMeshAgent* agent = deliveryMan ? deliveryMan->GetComponent<Engine::NavMeshAgent>() : nullptr;
    _navMeshAgent = agent;
    if (agent) {
        agent->SetStoppingDistance(StoppingDistance);
        agent->SetAcceleration(Acceleration);
        agent->SetUpdateRotation(false);
        agent->SetUpdateUpAxis(false);
        agent->SetAutoTraverseOffMeshLink(false);
        agent->SetAutoBraking(false);
    }
    // Facing follows the sprite as the template sets it (a positive scale faces right), so the
    // first turn to either side shows.
    if (spriteTransform) _isFacingRight = spriteTransform->LocalScale().x >= 0.f;
}

void DeliveryManMovementModule::Initialize(Engine::Vector3 startPosition) {
    Engine::NavMeshAgent* agent = _navMeshAgent.Get();
    if (agent && _deliveryManStatModule) agent->SetSpeed(_deliveryManStatModule->MovementSpeed());
    Engine::NavMeshHit hit;
    // When no mesh point is near, the man stays where he stands, but the agent is still stopped
    // below.
    if (Engine::NavMesh::SamplePosition(startPosition, hit, SampleRadius, Engine::NavMesh::AllAreas)) {
        if (Engine::Transform* self = _deliveryManTransform.Get()) self->SetPosition(hit.position);
        if (agent && agent->IsActiveAndEnabled()) agent->Warp(hit.position);
    }
    if (agent) agent->SetIsStopped(true);
}

void DeliveryManMovementModule::SetDestination(Engine::Vector3 destination) {
    Engine::NavMeshHit hit;
    if (!Engine::NavMesh::SamplePosition(destination, hit, SampleRadius, Engine::NavMesh::AllAreas)) {
        // The old destination stays in force, and Tick asks for this point again.
        _pendingDestination = destination;
        return;
    }
    _pendingDestination.reset();
    _destination = hit.position;
    _hasDestination = true;
    Engine::NavMeshAgent* agent = _navMeshAgent.Get();
    Engine::Transform* self = _deliveryManTransform.Get();
    // The destination is already stored, so an agent that is not on the mesh yet gets its path
    // from a later Tick, as long as the man is more than 0.5 away.
    if (!agent || !self || !agent->IsOnNavMesh()) return;
    // The old path is dropped first, so a failed plan does not leave the agent following it.
    agent->ResetPath();
    // Planned to the point asked for; the path's end is the walkable point nearest it.
    if (Engine::NavMesh::CalculatePath(self->Position(), destination, Engine::NavMesh::AllAreas, _path) &&
        agent->SetPath(_path))
        agent->SetIsStopped(false);
}

void DeliveryManMovementModule::ActivateNavMeshAgent(bool value) {
    if (Engine::NavMeshAgent* agent = _navMeshAgent.Get()) agent->SetIsStopped(!value);
}

void DeliveryManMovementModule::Tick() {
    // Passed by value, so SetDestination can clear the pending value while using its own copy.
    if (_pendingDestination) SetDestination(*_pendingDestination);
    Engine::Transform* self = _deliveryManTransform.Get();
    // The distance is measured in the plane, so a difference in z does not trigger a new plan.
    if (_hasDestination && self && Engine::Vector2::Distance(self->Position(), _destination) > ReplanDistance)
        SetDestination(_destination);
    const Engine::NavMeshAgent* agent = _navMeshAgent.Get();
    const Engine::Vector3 velocity = agent ? agent->Velocity() : Engine::Vector3{};
    // The speed is compared squared, which saves a root: 0.3 along x gives 0.09 and counts as
    // standing, 0.4 gives 0.16 and counts as moving.
    _isMoving = velocity.x * velocity.x + velocity.y * velocity.y > MovingSqrSpeed;
    if (_creatureStateMachine) {
        if (_isMoving)
            _creatureStateMachine->ChangeState(_creatureStateMachine->CreatureRunState());
        else
            _creatureStateMachine->ChangeState(_creatureStateMachine->CreatureIdleState());
    }
    Face(velocity.x);
}

void DeliveryManMovementModule::Face(float horizontalVelocity) {
    FaceSideOf(horizontalVelocity, _isFacingRight, _spriteTransform.Get());
}

void DeliveryManMovementModule::FixedTick() {
    Engine::NavMeshAgent* agent = _navMeshAgent.Get();
    Engine::Transform* self = _deliveryManTransform.Get();
    // A stopped agent is left alone here; only SetDestination or ActivateNavMeshAgent starts it
    // again.
    if (!agent || !self || !_hasDestination || agent->IsStopped() || !agent->IsActiveAndEnabled() ||
        !agent->IsOnNavMesh())
        return;
    // Nothing is reset beforehand, unlike in SetDestination, so when planning fails no new path is
    // set.
    if (Engine::NavMesh::CalculatePath(self->Position(), _destination, Engine::NavMesh::AllAreas, _path))
        agent->SetPath(_path);
}

}  // namespace MoveMentModles
