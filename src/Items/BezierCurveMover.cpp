#include "Items/BezierCurveMover.h"

#include "Engine/Core/Time.h"
#include "Items/IItem.h"

using Engine::Vector2;
using Engine::Vector3;

namespace {
// Squared length under which two points count as the same point (0.00001 squared).
constexpr float SamePointSqr = 9.9999994e-11f;
}  // namespace

BezierCurveMover::BezierCurveMover(IItem* item, float baseSpeed)
    : _baseSpeed(baseSpeed), _itemTransform(item->Transform()) {
    Reset();
}

void BezierCurveMover::Transfer(Vector3 pointA, Vector3 pointB, std::function<void()> onArrived) {
    InitializeCommon(pointA, pointB, nullptr, std::move(onArrived));
}

void BezierCurveMover::Transfer(Vector3 pointA, Engine::Transform* pointB, std::function<void()> onArrived) {
    // Without a holder the item has nowhere else to go: it pops up and lands where it is.
    const Vector3 end = pointB ? pointB->Position() : pointA;
    InitializeCommon(pointA, end, pointB, std::move(onArrived));
}

void BezierCurveMover::InitializeCommon(Vector3 pointA, Vector3 pointB, Engine::Transform* pointBTransform,
                                        std::function<void()> onArrived) {
    _pointB = pointB;
    _isRunning = true;
    if ((pointA - pointB).SqrMagnitude() < SamePointSqr) pointA.y += CurveHeight;
    _pointA = pointA;
    _pointBTransform = pointBTransform;
    OnArrived = std::move(onArrived);
    _controlPoint = Vector3((_pointA.x + _pointB.x) * 0.5f, (_pointA.y + _pointB.y) * 0.5f + CurveHeight, 0.f);
    const Vector2 chord(_pointB.x - _pointA.x, _pointB.y - _pointA.y);
    _moveDuration = chord.Magnitude() / _baseSpeed;
    ++_flight;
}

void BezierCurveMover::Transfer() {
    if (!_isRunning) return;
    _timeElapsed += Engine::Time::DeltaTime();
    if (const Engine::Transform* holder = _pointBTransform.Get()) _pointB = holder->Position();
    const float t = _timeElapsed / _moveDuration;
    const Vector2 p = CalculateQuadraticBezierPoint(
        t, Vector2(_pointA.x, _pointA.y), Vector2(_controlPoint.x, _controlPoint.y), Vector2(_pointB.x, _pointB.y));
    _itemTransform->SetPosition(Vector3(p.x, p.y, 0.f));
    if (t < 1.f) return;
    const std::uint64_t landing = _flight;
    _timeElapsed = 0.f;  // this flight is over; one the callback starts begins at its own start
    if (OnArrived) {
        // Taken out first: the callback may start the next flight, which brings its own.
        std::function<void()> onArrived = std::move(OnArrived);
        OnArrived = nullptr;
        _landing = true;
        onArrived();
        _landing = false;
    }
    if (_flight == landing) Reset();
}

void BezierCurveMover::Stop() {
    OnArrived = nullptr;
    _isRunning = false;
    _timeElapsed = 0.f;
    _pointA = Vector3::Zero();
    _pointB = Vector3::Zero();
    _pointBTransform = nullptr;
    ++_flight;
}

void BezierCurveMover::Reset() {
    _itemTransform->SetPosition(_pointB);
    OnArrived = nullptr;
    _isRunning = false;
    _timeElapsed = 0.f;
    _pointA = Vector3::Zero();
    _pointB = Vector3::Zero();
    _pointBTransform = nullptr;
}

Vector2 BezierCurveMover::CalculateQuadraticBezierPoint(float t, Vector2 a, Vector2 p, Vector2 b) {
    const float u = 1.f - t;
    return a * (u * u) + p * (2.f * u * t) + b * (t * t);
}
