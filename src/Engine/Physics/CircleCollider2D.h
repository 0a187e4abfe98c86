/*
 * A round collider described by one unscaled radius, where a changed radius flags the shape for
 * rebuilding.
 */
#pragma once
#include "Engine/Physics/Collider2D.h"

namespace Engine {

class CircleCollider2D : public Collider2D {
public:
    float Radius() const { return _radius; }
    void SetRadius(float value);

    ColliderShape Shape() const override;
    void Reflect(FieldVisitor& v) override;

private:
    float _radius = 0.5f;
};

}  // namespace Engine
