#pragma once
// Marks the classes that make the stage's pooled objects (items, players, NPCs, monsters).
// The stage root keeps its factories and the controllers, creatures and zones borrow them;
// as an Object a factory carries the liveness token their handles read, so a borrower that
// outlives its stage finds the factory gone instead of dangling.
#include "Engine/Core/Object.h"

class Factory : public Engine::Object {
public:
    ~Factory() override = default;
};
