#pragma once
#include "Buildings/Trade/ITradeZone.h"

// A trade zone the player uses: may it give here, take here, either.
class IPlayerTradeZone : public virtual ITradeZone {
public:
    virtual bool CheckInputAccessorPlayer() const = 0;
    virtual bool CheckOutputAccessorPlayer() const = 0;
    virtual bool CheckAccessorPlayer() const = 0;
};
