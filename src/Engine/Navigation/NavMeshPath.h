#pragma once
// A computed path over the navigation mesh: its status and corner points. It also keeps the
// polygon corridor so an agent given the path follows exactly it (NavMeshAgent::SetPath).
#include <cstdint>
#include <vector>

#include "Engine/Core/Enum.h"
#include "Engine/Core/Math.h"

namespace Engine {

CANNERY_ENUM(ENavMeshPathStatus, PathComplete, PathPartial, PathInvalid)

class NavMeshPath {
public:
    const std::vector<Vector3>& Corners() const { return _corners; }
    ENavMeshPathStatus Status() const { return _status; }
    void ClearCorners() {
        _corners.clear();
        _polys.clear();
        _status = ENavMeshPathStatus::PathInvalid;
        _meshVersion = 0;
    }
    // Length along the corners.
    float Length() const {
        float sum = 0.f;
        for (size_t i = 1; i < _corners.size(); ++i) sum += Vector2::Distance(_corners[i - 1], _corners[i]);
        return sum;
    }

private:
    friend class NavigationWorld;
    friend class NavMeshAgent;
    std::vector<Vector3> _corners;
    std::vector<std::uint64_t> _polys;
    ENavMeshPathStatus _status = ENavMeshPathStatus::PathInvalid;
    std::uint64_t _meshVersion = 0;  // paths from an older mesh are refused
};

// The answer of a nearest-point query.
struct NavMeshHit {
    Vector3 position;
    float distance = 0.f;
    int mask = 0;
    bool hit = false;
};

}  // namespace Engine
