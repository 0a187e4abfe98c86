/*
 * Walks a guest to its stops over the navigation mesh and reports each arrival. SetDestination
 * stores a target with an arrival action, while MoveDestination changes only the point and the
 * stopping distance. Both plan through TryCalculateAndSetPath, which falls back to the agent's own
 * planning when no complete path is found. Tick detects arrival, runs the action once and keeps
 * the animation state and facing in step with the velocity, while FixedTick plans again as the
 * guest walks.
 */
#include "Creatures/MoveMentModles/GuestMovementModule.h"

#include <cmath>
#include <utility>

#include "Creatures/CreatureStateMachine.h"
#include "Creatures/Guest.h"
#include "Creatures/IGuestStatModule.h"
#include "Creatures/MoveMentModles/SpriteFacing.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Navigation/NavMesh.h"

namespace MoveMentModles {

// The guest must not be null: its transform and agent are read straight away. An object without an
// agent is accepted.
GuestMovementModule::GuestMovementModule(Guest* guest, IGuestStatModule* guestStatModule,
                                         CreatureStateMachine* creatureStateMachine,
                                         Engine::Transform* spriteTransform)
    : _creatureStateMachine(creatureStateMachine),
      _guestStatModule(guestStatModule),
      _guestTransform(guest->Transform()),
      _navMeshAgent(guest->GetComponent<Engine::NavMeshAgent>()),
      _spriteTransform(spriteTransform) {
    if (Engine::NavMeshAgent* agent = _navMeshAgent.Get()) {
        agent->SetStoppingDistance(StoppingDistance);
        agent->SetAcceleration(Acceleration);
        // A flat world: the object never turns, and there are no links to jump.
        agent->SetUpdateRotation(false);
        agent->SetUpdateUpAxis(false);
        agent->SetAutoTraverseOffMeshLink(false);
        agent->SetAutoBraking(false);
    }
    // A new guest counts as facing left; its sprite says so from the start.
    if (Engine::Transform* sprite = _spriteTransform.Get()) {
        Engine::Vector3 scale = sprite->LocalScale();
        // Taking the absolute value first makes the result negative whichever way the template
        // faced: 1 and -1 both become -1.
        scale.x = -std::fabs(scale.x);
        sprite->SetLocalScale(scale);
    }
}

void GuestMovementModule::Initialize(Engine::Vector3 startPosition) {
    Engine::NavMeshAgent* agent = _navMeshAgent.Get();
    if (!agent) return;
    // Held until a destination is set, so a guest does not walk off on a path from before.
    agent->SetIsStopped(true);
    agent->SetSpeed(_guestStatModule ? _guestStatModule->MovementSpeed() : 0.f);
    // MoveDestination may have left another stopping distance behind, so the default is restored.
    agent->SetStoppingDistance(StoppingDistance);
    Engine::NavMeshHit hit;
    if (Engine::NavMesh::SamplePosition(startPosition, hit, SearchRadius, Engine::NavMesh::AllAreas))
        agent->Warp(hit.position);
}

void GuestMovementModule::SetDestination(const GuestDestination& destination) {
    const Engine::Transform* target = destination.Target.Get();
    // If the target is gone, the guest keeps its previous destination, yet the new arrival action
    // still replaces the old one.
    _destination = target ? target->Position() : _destination;
    _onArrived = destination.OnArrived;
    Engine::NavMeshAgent* agent = _navMeshAgent.Get();
    if (agent) agent->SetStoppingDistance(StoppingDistance);
    if (TryCalculateAndSetPath(_destination)) ActivateNavMeshAgent(true);
}

// The arrival action is left as it is, so one that is still waiting runs when the guest reaches
// the new position.
void GuestMovementModule::MoveDestination(Engine::Vector3 position, float stoppingDistance) {
    _destination = position;
    if (Engine::NavMeshAgent* agent = _navMeshAgent.Get()) agent->SetStoppingDistance(stoppingDistance);
    // The agent is released only when a path was accepted; otherwise it stays stopped or moving as
    // it was.
    if (TryCalculateAndSetPath(_destination)) ActivateNavMeshAgent(true);
}

void GuestMovementModule::ActivateNavMeshAgent(bool value) {
    if (Engine::NavMeshAgent* agent = _navMeshAgent.Get()) agent->SetIsStopped(!value);
}

bool GuestMovementModule::TryCalculateAndSetPath(Engine::Vector3 position) {
    Engine::NavMeshAgent* agent = _navMeshAgent.Get();
    const Engine::Transform* self = _guestTransform.Get();
    if (!agent || !self) return false;
    Engine::NavMeshHit hit;
    // Each step needs the one before it. A partial path is refused here even though planning
    // succeeded, and goes to the fallback instead.
    if (Engine::NavMesh::SamplePosition(position, hit, SearchRadius, Engine::NavMesh::AllAreas) &&
        Engine::NavMesh::CalculatePath(self->Position(), hit.position, Engine::NavMesh::AllAreas, _path) &&
        _path.Status() == Engine::ENavMeshPathStatus::PathComplete && agent->SetPath(_path))
        return true;
    return HandlePathFailure(position);
}

// Returns false when there is no agent, when no mesh point lies within the fallback radius, or
// when the agent refuses the point.
bool GuestMovementModule::HandlePathFailure(Engine::Vector3 position) {
    Engine::NavMeshAgent* agent = _navMeshAgent.Get();
    Engine::NavMeshHit hit;
    if (!agent || !Engine::NavMesh::SamplePosition(position, hit, FallbackSearchRadius, Engine::NavMesh::AllAreas))
        return false;
    // The agent plans by itself from here, a partial path if that is all there is.
    return agent->SetDestination(hit.position);
}

void GuestMovementModule::Tick() {
    Engine::NavMeshAgent* agent = _navMeshAgent.Get();
    if (!agent) return;
    // While a path is still pending, the remaining distance does not yet describe the new trip, so
    // it must not count as an arrival.
    if (agent->RemainingDistance() <= agent->StoppingDistance() && !agent->PathPending()) {
        // Stopped before the action runs, because the action may set a new destination and release
        // the agent; stopping afterwards would cancel that. This branch repeats on each tick while
        // the guest stands there, but the action is emptied the first time.
        agent->SetIsStopped(true);
        // Taken before it runs: the action may send the guest on to its next stop.
        std::function<void()> arrived = std::exchange(_onArrived, nullptr);
        if (arrived) arrived();
    }
    const bool moving = agent->Velocity().SqrMagnitude() > MovingThreshold;
    // The state changes only when moving starts or stops. The second test gives a guest that has
    // no state yet its first one, even if it is standing still.
    if (moving != _isMoving || !_creatureStateMachine->CurrentState()) {
        _isMoving = moving;
        if (_isMoving)
            _creatureStateMachine->ChangeState(_creatureStateMachine->CreatureRunState());
        else
            _creatureStateMachine->ChangeState(_creatureStateMachine->CreatureIdleState());
    }
    UpdateFacing();
}

void GuestMovementModule::UpdateFacing() {
    const float x = _navMeshAgent ? _navMeshAgent->Velocity().x : 0.f;
    FaceSideOf(x, _isFacingRight, _spriteTransform.Get());
}

void GuestMovementModule::FixedTick() {
    Engine::NavMeshAgent* agent = _navMeshAgent.Get();
    if (!agent || !agent->IsActiveAndEnabled() || agent->IsStopped() || !agent->IsOnNavMesh()) return;
    // Close enough already, so no new plan is made and Tick can register the arrival. An agent
    // without a path passes this test and gets one planned.
    if (agent->HasPath() && agent->RemainingDistance() <= agent->StoppingDistance()) return;
    TryCalculateAndSetPath(_destination);
}

}  // namespace MoveMentModles
