#pragma once
// A kitchen, stand or hunting zone as the owner of an unlock pad: it counts the gold that
// lands on the pad and opens once it is enough.
class IUnlockZoneOwner {
public:
    virtual ~IUnlockZoneOwner() = default;
    // Takes `gold` as already paid in (the part of the price an earlier run paid), shows it on
    // the pad, and opens at once if that is the whole price.
    virtual void RestorePaidGold(int gold) = 0;
};
