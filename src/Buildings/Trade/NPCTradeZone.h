#pragma once
// A trade zone non-player characters use. The template lists the kinds that may give here
// (input) and the kinds that may take here (output); other kinds ignore the zone.
#include <vector>

#include "Buildings/Trade/INPCTradeZone.h"
#include "Buildings/Trade/TradeZone.h"
#include "Creatures/ENPCType.h"
#include "Engine/Core/Reflect.h"

class NPCTradeZone : public TradeZone, public INPCTradeZone {
public:
    bool CheckInputAccessorNPC(ENPCType npcType) const override;
    bool CheckOutputAccessorNPC(ENPCType npcType) const override;
    bool CheckAccessorNPC(ENPCType npcType) const override;

    void SetAccess(std::vector<ENPCType> inputAccessNPCTypes, std::vector<ENPCType> outAccessNPCTypes) {
        _inputAccessNPCTypes = std::move(inputAccessNPCTypes);
        _outAccessNPCTypes = std::move(outAccessNPCTypes);
    }

    void Reflect(Engine::FieldVisitor& v) override;

private:
    std::vector<ENPCType> _inputAccessNPCTypes;
    std::vector<ENPCType> _outAccessNPCTypes;
};
