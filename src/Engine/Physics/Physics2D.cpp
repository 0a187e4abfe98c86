/*
 * Static front for physics: casts and overlaps are forwarded to the current world's PhysicsWorld,
 * while layer rules live in a matrix in that world's catalogs. Each matrix change raises a version
 * number, which the fixed step compares with its own copy to decide whether existing contacts need
 * filtering again.
 */
#include "Engine/Physics/Physics2D.h"

#include "Engine/Core/World.h"
#include "Engine/Physics/PhysicsWorld.h"

namespace Engine {

namespace {
bool ValidLayer(int l) { return l >= 0 && l < Layers::Count; }
// Looked up on every call, so a switch of the current world switches the matrix too.
LayerCollisionMatrix& TheMatrix() { return World::Current().Catalogs().Get<LayerCollisionMatrix>(); }
}  // namespace

void LayerCollisionMatrix::Ignore(int a, int b, bool ignore) {
    if (!ValidLayer(a) || !ValidLayer(b)) return;
    if (ignore) {
        // Both rows change together to keep the matrix symmetric: ignoring 3 and 5 clears bit 5 of
        // masks[3] and bit 3 of masks[5]. Ignores reads just one row and relies on this.
        masks[static_cast<size_t>(a)] &= ~(1u << b);
        masks[static_cast<size_t>(b)] &= ~(1u << a);
    } else {
        masks[static_cast<size_t>(a)] |= 1u << b;
        masks[static_cast<size_t>(b)] |= 1u << a;
    }
    // Raised even if the bits were already so; the cost is one extra refilter.
    ++version;
}

bool LayerCollisionMatrix::Ignores(int a, int b) const {
    if (!ValidLayer(a) || !ValidLayer(b)) return false;
    return (masks[static_cast<size_t>(a)] & (1u << b)) == 0;
}

void LayerCollisionMatrix::Reset() {
    masks.fill(~0u);
    ++version;
}

RaycastHit2D Physics2D::CircleCast(Vector2 origin, float radius, Vector2 direction, float distance, LayerMask layerMask,
                                   const Component* ignore) {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w ? w->CircleCast(origin, radius, direction, distance, layerMask, ignore) : RaycastHit2D{};
}

int Physics2D::OverlapBoxNonAlloc(Vector2 center, Vector2 size, float angle, LayerMask layerMask,
                                  std::span<Collider2D*> results) {
    PhysicsWorld* w = PhysicsWorld::Current();
    // With no world the count is 0 and the buffer is left untouched.
    return w ? w->OverlapBoxNonAlloc(center, size, angle, layerMask, results) : 0;
}

int Physics2D::OverlapCircleNonAlloc(Vector2 center, float radius, LayerMask layerMask,
                                     std::span<Collider2D*> results) {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w ? w->OverlapCircleNonAlloc(center, radius, layerMask, results) : 0;
}

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) { TheMatrix().Ignore(a, b, ignore); }

bool Physics2D::GetIgnoreLayerCollision(int a, int b) { return TheMatrix().Ignores(a, b); }

LayerMask Physics2D::GetLayerCollisionMask(int layer) {
    return ValidLayer(layer) ? LayerMask(static_cast<int>(TheMatrix().masks[static_cast<size_t>(layer)])) : LayerMask();
}

void Physics2D::ResetLayerCollisions() { TheMatrix().Reset(); }

std::uint32_t Physics2D::MatrixVersion() { return TheMatrix().version; }

}  // namespace Engine
