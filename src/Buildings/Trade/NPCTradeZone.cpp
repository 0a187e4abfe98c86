/*
 * Decides which kinds of NPC may give or take at a zone by searching two lists filled from the
 * template or by SetAccess. An empty list admits nobody, and a kind found in either list passes
 * the general check.
 */
#include "Buildings/Trade/NPCTradeZone.h"

#include <algorithm>

void NPCTradeZone::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "_inputAccessNPCTypes", _inputAccessNPCTypes);
    Engine::Field(v, "_outAccessNPCTypes", _outAccessNPCTypes);
}

bool NPCTradeZone::CheckInputAccessorNPC(ENPCType npcType) const {
    return std::ranges::find(_inputAccessNPCTypes, npcType) != _inputAccessNPCTypes.end();
}

bool NPCTradeZone::CheckOutputAccessorNPC(ENPCType npcType) const {
    return std::ranges::find(_outAccessNPCTypes, npcType) != _outAccessNPCTypes.end();
}

bool NPCTradeZone::CheckAccessorNPC(ENPCType npcType) const {
    return CheckInputAccessorNPC(npcType) || CheckOutputAccessorNPC(npcType);
}
