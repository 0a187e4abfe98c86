#pragma once
// An object that walks the navigation mesh. The crowd of the current NavigationWorld moves
// it (agents keep apart from each other) and its GameObject follows. Created before the mesh
// exists, it joins the crowd when the mesh is built. Moving the object's transform by hand
// places the agent there, as if warped, and keeps its destination.
#include <cstdint>
#include <limits>

#include "Engine/Core/Component.h"
#include "Engine/Core/Enum.h"
#include "Engine/Core/Math.h"
#include "Engine/Navigation/NavMeshPath.h"

namespace Engine {

class NavigationWorld;

CANNERY_ENUM(EObstacleAvoidanceType, NoObstacleAvoidance, LowQualityObstacleAvoidance, MedQualityObstacleAvoidance,
             GoodQualityObstacleAvoidance, HighQualityObstacleAvoidance)

class NavMeshAgent : public Component {
public:
    NavMeshAgent() = default;
    ~NavMeshAgent() override;

    void Reflect(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // --- settings ----------------------------------------------------------------------
    float Speed() const { return _speed; }
    void SetSpeed(float value) { _speed = value; }
    float Acceleration() const { return _acceleration; }
    void SetAcceleration(float value) { _acceleration = value; }
    // The agent stops once its remaining distance is at most this (at least 1 cm).
    float StoppingDistance() const { return _stoppingDistance; }
    void SetStoppingDistance(float value) { _stoppingDistance = value; }
    float Radius() const { return _radius; }
    void SetRadius(float value) { _radius = value; }
    // With auto braking the agent slows into its stop; without it, it arrives at full speed
    // and brakes as hard as its acceleration allows.
    bool AutoBraking() const { return _autoBraking; }
    void SetAutoBraking(bool value) { _autoBraking = value; }
    // Turns the object to face its velocity (about z).
    bool UpdateRotation() const { return _updateRotation; }
    void SetUpdateRotation(bool value) { _updateRotation = value; }
    // Kept for content; the plane has one up axis and the mesh has no off-mesh links.
    bool UpdateUpAxis() const { return _updateUpAxis; }
    void SetUpdateUpAxis(bool value) { _updateUpAxis = value; }
    bool AutoTraverseOffMeshLink() const { return _autoTraverseOffMeshLink; }
    void SetAutoTraverseOffMeshLink(bool value) { _autoTraverseOffMeshLink = value; }
    EObstacleAvoidanceType ObstacleAvoidanceType() const { return _obstacleAvoidanceType; }
    void SetObstacleAvoidanceType(EObstacleAvoidanceType value) { _obstacleAvoidanceType = value; }

    // A stopped agent keeps its path and brakes; releasing it walks on.
    bool IsStopped() const { return _isStopped; }
    void SetIsStopped(bool value) { _isStopped = value; }

    // --- paths ---------------------------------------------------------------------------
    // Plans to the walkable point nearest `target`. False when the agent is not on the mesh or
    // the target has no walkable point near it; the old path then stays.
    bool SetDestination(Vector3 target);
    // Follows a path from NavMesh::CalculatePath. False for an invalid or stale path.
    bool SetPath(const NavMeshPath& path);
    void ResetPath();
    // Places the agent at the walkable point nearest `position` and drops its path.
    bool Warp(Vector3 position);

    Vector3 Destination() const { return _destination; }
    // Along the path, from the agent to its end; 0 without a path.
    float RemainingDistance() const { return _remainingDistance; }
    Vector3 Velocity() const { return _velocity; }
    // Paths are planned at once, so this is true only while the crowd re-plans a broken path.
    bool PathPending() const;
    bool HasPath() const;
    ENavMeshPathStatus PathStatus() const { return _pathStatus; }
    bool IsOnNavMesh() const { return _crowdIndex >= 0; }
    // The corners ahead of the agent, from its position to the end of its path.
    NavMeshPath Path() const;

private:
    friend class NavigationWorld;
    NavigationWorld* EnsureWorld();
    bool Join(Vector3 position);  // into the crowd at the walkable point nearest `position`
    void Leave();
    void ForgetWorld();  // the world went away
    void SyncWithTransform();
    void BeforeCrowdUpdate();
    void AfterCrowdUpdate();
    void ApplyParams();
    bool PlanTo(Vector3 target);
    void UpdateRemaining();
    bool ShouldHold() const;
    void FollowCorridor(const float endPos[3], const std::uint32_t* polys, int count, bool partial);

    float _speed = 3.5f;
    float _acceleration = 8.f;
    float _stoppingDistance = 0.f;
    float _radius = 0.4f;
    bool _autoBraking = true;
    bool _updateRotation = true;
    bool _updateUpAxis = true;
    bool _autoTraverseOffMeshLink = true;
    EObstacleAvoidanceType _obstacleAvoidanceType = EObstacleAvoidanceType::MedQualityObstacleAvoidance;

    NavigationWorld* _world = nullptr;
    int _crowdIndex = -1;
    bool _isStopped = false;
    bool _hasPath = false;
    bool _arrived = false;
    ENavMeshPathStatus _pathStatus = ENavMeshPathStatus::PathInvalid;
    Vector3 _destination{};
    Vector3 _velocity{};
    float _remainingDistance = 0.f;
    Vector2 _lastWritten{std::numeric_limits<float>::quiet_NaN(), 0.f};
};

}  // namespace Engine
