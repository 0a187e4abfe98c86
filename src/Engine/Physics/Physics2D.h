#pragma once
// Queries against the running physics world and the layer collision matrix. Queries see
// triggers too; with no world running they find nothing.
#include <array>
#include <cstdint>
#include <span>

#include "Engine/Core/Layers.h"
#include "Engine/Core/Math.h"
#include "Engine/Physics/RaycastHit2D.h"

namespace Engine {

class Collider2D;
class Component;

// Which layer pairs may touch at all; part of a content set's physics settings (its catalogs).
struct LayerCollisionMatrix {
    std::array<std::uint32_t, Layers::Count> masks;
    std::uint32_t version = 0;  // bumped on every change so worlds can refilter their contacts
    LayerCollisionMatrix() { masks.fill(~0u); }
    void Ignore(int layer1, int layer2, bool ignore);
    bool Ignores(int layer1, int layer2) const;
    void Reset();
};

// The queries and the matrix go to the current world.
class Physics2D {
public:
    // Sweeps a circle from `origin` along `direction` for `distance` and returns the first
    // collider on `layerMask` it meets. Colliders are taken at their exact shapes, with no skin:
    // a circle 2 mm clear of a box passes it. `ignore` (a collider or a Rigidbody2D) leaves out
    // the caster: every collider on the same body. A hit at the start (fraction 0) counts only
    // when the motion heads into the collider, so a body resting against a wall can slide along
    // it or leave it. A cast with no direction reports what the circle overlaps at the start.
    static RaycastHit2D CircleCast(Vector2 origin, float radius, Vector2 direction, float distance,
                                   LayerMask layerMask = LayerMask::Everything(), const Component* ignore = nullptr);
    // Colliders on `layerMask` that overlap the box (angle in degrees), written to `results`;
    // returns how many, never more than the buffer holds.
    static int OverlapBoxNonAlloc(Vector2 center, Vector2 size, float angle, LayerMask layerMask,
                                  std::span<Collider2D*> results);
    static int OverlapCircleNonAlloc(Vector2 center, float radius, LayerMask layerMask, std::span<Collider2D*> results);

    // Layer collision matrix: which layer pairs may touch at all. All pairs touch by default.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    // The layers that `layer` touches, as a mask.
    static LayerMask GetLayerCollisionMask(int layer);
    static void ResetLayerCollisions();
    // Bumped on every matrix change so the world can refilter its contacts.
    static std::uint32_t MatrixVersion();
};

}  // namespace Engine
