#pragma once
#include "Buildings/Trade/ITradeZone.h"
#include "Creatures/ENPCType.h"

// A trade zone non-player characters use; which kinds may give or take is set on the template.
class INPCTradeZone : public virtual ITradeZone {
public:
    virtual bool CheckInputAccessorNPC(ENPCType npcType) const = 0;
    virtual bool CheckOutputAccessorNPC(ENPCType npcType) const = 0;
    virtual bool CheckAccessorNPC(ENPCType npcType) const = 0;
};
