#pragma once
// Marks the classes that make the stage's pooled objects (items, players, NPCs, monsters).
class Factory {
public:
    virtual ~Factory() = default;
};
