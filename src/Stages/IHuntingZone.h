#pragma once
// A hunting zone as the creatures see it: the player's collision module recognises one by
// this contract on a hunting-zone collider's object or one of its parents.
class IHuntingZone {
public:
    virtual ~IHuntingZone() = default;
};
