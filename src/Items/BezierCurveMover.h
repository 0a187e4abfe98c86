#pragma once
// Flies one item along a quadratic Bezier arc: from the start, bulging 2 units up above the
// middle of the chord, to the end, which may follow a moving holder. The whole flight takes
// the straight 2D distance / speed, however far the holder walks meanwhile.
#include <cstdint>
#include <functional>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Transform.h"
#include "Items/IBezierCurveMover.h"

class IItem;

class BezierCurveMover final : public IBezierCurveMover {
public:
    // How high the arc bulges above the chord, and how far a flight that starts at its own
    // end pops up first.
    static constexpr float CurveHeight = 2.f;

    BezierCurveMover(IItem* item, float baseSpeed);

    void Transfer(Engine::Vector3 pointA, Engine::Vector3 pointB, std::function<void()> onArrived) override;
    void Transfer(Engine::Vector3 pointA, Engine::Transform* pointB, std::function<void()> onArrived) override;
    // One frame of the flight; nothing happens while no flight runs.
    void Transfer();
    // Drops a flight without landing it: no callback, the item stays where it is.
    void Stop();

    static Engine::Vector2 CalculateQuadraticBezierPoint(float t, Engine::Vector2 a, Engine::Vector2 p,
                                                         Engine::Vector2 b);

    bool IsRunning() const { return _isRunning; }
    // True while the landing callback runs.
    bool IsLanding() const { return _landing; }
    float MoveDuration() const { return _moveDuration; }
    Engine::Vector3 ControlPoint() const { return _controlPoint; }
    Engine::Vector3 PointA() const { return _pointA; }
    Engine::Vector3 PointB() const { return _pointB; }

private:
    void InitializeCommon(Engine::Vector3 pointA, Engine::Vector3 pointB, Engine::Transform* pointBTransform,
                          std::function<void()> onArrived);
    void Reset();

    const float _baseSpeed;
    // The item owns its mover, so its transform outlives it.
    Engine::Transform* const _itemTransform;
    Engine::Vector3 _controlPoint;
    bool _isRunning = false;
    float _moveDuration = 0.f;
    Engine::Vector3 _pointA;
    Engine::Vector3 _pointB;
    // The holder followed; once it is destroyed the flight lands on the last place read.
    Engine::Ref<Engine::Transform> _pointBTransform;
    float _timeElapsed = 0.f;
    std::function<void()> OnArrived;
    // Bumped by every start and stop, so a landing can tell whether its callback began a new
    // flight (or sent the item back and out again) before the snap.
    std::uint64_t _flight = 0;
    bool _landing = false;
};
