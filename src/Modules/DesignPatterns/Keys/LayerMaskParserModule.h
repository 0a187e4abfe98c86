#pragma once
// The collision masks that movement and detection use, each read once, at first use, from
// the named layers of the physics settings.
#include "Engine/Core/Layers.h"

class LayerMaskParserModule {
public:
    // "Collision": what the player's movement treats as obstacles.
    static Engine::LayerMask CollisionLayerMask();
    // "Monster": what monsters' movement avoids, together with CollisionLayerMask.
    static Engine::LayerMask MonsterCollisionLayerMask();
    // "Unit": what monsters detect the player by.
    static Engine::LayerMask UnitLayerMask();
};
