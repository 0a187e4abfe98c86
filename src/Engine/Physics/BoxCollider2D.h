/*
 * Adds a size to the common collider and supplies the box shape computed from it on request.
 */
#pragma once
#include "Engine/Physics/Collider2D.h"

namespace Engine {

class BoxCollider2D : public Collider2D {
public:
    Vector2 Size() const { return _size; }
    void SetSize(Vector2 value);

    ColliderShape Shape() const override;
    void Reflect(FieldVisitor& v) override;

private:
    Vector2 _size{1.f, 1.f};
};

}  // namespace Engine
